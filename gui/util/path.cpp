/*
 * Works out path forms mostly as plain text, with a few checks against the file system. The
 * platform is a parameter, so the Windows rules can be run on a Unix host. Building an absolute
 * path and searching PATH take the same course: separators become '/', the text is joined and
 * collapsed, and the platform's separator comes back only in the returned value. The helpers that
 * look for '/' alone depend on that conversion having run first. Broken arguments end in
 * UtilPanic, while the directory and search lookups answer an empty string when nothing fits.
 */
#include "path.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/text_case.h"
#include "base/text_lines.h"
#include "diag.h"
#include "sys.h"
#include "text.h"

namespace fs = std::filesystem;

namespace {

// On Unix a backslash is an ordinary file name character, so it separates only under the Windows
// rules.
bool IsSep(char c, Platform p) { return c == '/' || (p == Platform::Windows && c == '\\'); }

// The cast is needed because isalpha is undefined for a negative char, which a non-ASCII byte can
// be.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// "X:" at the start.
bool HasDrive(std::string_view s) { return s.size() >= 2 && IsLetter(s[0]) && s[1] == ':'; }

// "X:" followed by a separator at the start: the Windows form of a rooted path with a drive.
bool HasDriveRoot(std::string_view s) { return HasDrive(s) && s.size() >= 3 && IsSep(s[2], Platform::Windows); }

std::string SepsToSlash(std::string_view s, Platform p) {
  std::string out(s);
  for (char& c : out) {
    if (IsSep(c, p)) c = '/';
  }
  return out;
}

std::string SlashToPlatform(std::string s, Platform p) {
  for (char& c : s) {
    if (c == '/') c = PlatformSlash(p);
  }
  return s;
}

// True when a component can be dropped together with a following "..": it begins with a
// letter, digit or underscore and has at least two characters.
bool Collapsible(std::string_view comp) {
  if (comp.size() < 2) return false;
  const unsigned char c = static_cast<unsigned char>(comp[0]);
  return std::isalnum(c) || c == '_';
}

// Repeatedly replaces "/" + component + "/../" by "/".
std::string CollapseDotDot(std::string s) {
  // "/aa/bb/../../c" becomes "/aa/../c" and then "/c". The search resumes at prev because the
  // slash kept there may itself begin the next "/../". A component that must stay, such as another
  // "..", is stepped over by one character, so the loop still ends.
  for (std::size_t at = s.find("/../"); at != std::string::npos;) {
    const std::size_t prev = at == 0 ? std::string::npos : s.rfind('/', at - 1);
    if (prev != std::string::npos && Collapsible(std::string_view(s).substr(prev + 1, at - prev - 1))) {
      // Rebuilt rather than replaced in place: GCC 12 at -O3 reports a false overlap
      // (-Wrestrict) for an in-place replace with a string literal.
      s = s.substr(0, prev + 1) + s.substr(at + 4);
      at = s.find("/../", prev);
    } else {
      at = s.find("/../", at + 1);
    }
  }
  return s;
}

std::string CurrentDir() {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ec ? std::string() : cwd.string();
}

// Unix: begins with '/'; Windows: a drive followed by a separator.
bool RootedForSearch(std::string_view s, Platform p) {
  return p == Platform::Windows ? HasDriveRoot(s) : (!s.empty() && s[0] == '/');
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace

bool UtilPathAbsoluteQuery(std::string_view path, Platform p) {
  if (path.empty()) UtilPanic("UtilPathAbsoluteQuery");
  if (p == Platform::Unix) return path[0] == '/';
  // Windows: "C:/x" and "/x" are absolute and "C:x" is not. Without letters followed by a colon, i
  // returns to 0 and the first character alone decides.
  std::size_t i = 0;
  while (i < path.size() && IsLetter(path[i])) ++i;
  if (i > 0 && i < path.size() && path[i] == ':') ++i;
  else i = 0;
  return i < path.size() && IsSep(path[i], p);
}

std::string UtilPathAbsoluteCreate(const PathAbsoluteCreateOpts& o) {
  const Platform p = o.platform;
  const bool win = p == Platform::Windows;
  // Ruling out a bare "C:" here also guarantees that the index 2 read in the next check exists.
  if (o.path.empty() || (win && o.path.size() == 2 && HasDrive(o.path))) {
    UtilPanic("UtilPathAbsoluteCreate: Invalid -path setting");
  }
  if (win && HasDrive(o.path) && !IsSep(o.path[2], p)) {
    UtilFatalError("Unsupported pathname format:\n" + o.path);
  }

  std::string dir;
  if (o.cwd) {
    if (o.cwd->empty() || !UtilPathAbsoluteQuery(*o.cwd, p)) UtilPanic("UtilPathAbsoluteCreate: Invalid -cwd setting");
    dir = *o.cwd;
  } else {
    dir = CurrentDir();
    if (dir.empty() || !UtilPathAbsoluteQuery(dir, p)) UtilPanic("UtilPathAbsoluteCreate: getcwd failed");
  }

  // Ends the directory in exactly one '/', also for the root: "/" is stripped to nothing and then
  // becomes "/" again.
  dir = SepsToSlash(dir, p);
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  dir += '/';
  std::string drive;
  if (win) {
    // A Windows directory such as "\work" passes the absolute test without naming a drive, yet a
    // rooted path borrows its drive from here: "\x" with "D:\w" gives "D:\x".
    if (!HasDrive(dir)) UtilPanic("UtilPathAbsoluteCreate [drive letter]");
    drive = dir.substr(0, 2);
  }

  std::string path = SepsToSlash(o.path, p);
  if (path.starts_with("./")) path.erase(0, 2);
  if (win && path.starts_with('/')) path = drive + path;

  // Only a relative path is joined and collapsed; an absolute one keeps its "..". With
  // "/work/src", "../lib/" becomes "/work/lib/". The empty test comes first because "./" has been
  // cut to nothing and the query panics on that.
  if (path.empty() || !UtilPathAbsoluteQuery(path, p)) path = CollapseDotDot(dir + path);

  // "C:/" keeps its slash, since "C:" alone would no longer be a rooted path.
  const bool driveRoot = win && path.size() == 3 && HasDriveRoot(path);
  while (!driveRoot && path.size() > 1 && path.back() == '/') path.pop_back();
  return SlashToPlatform(path, p);
}

std::string UtilFileDirGet(std::string_view path, const FileDirGetOpts& o) {
  const Platform p = o.platform;
  // A path that ends in a separator names no file, so it has no directory part here.
  if (path.empty() || !RootedForSearch(path, p) || IsSep(path.back(), p)) return "";
  const std::string file(path);
  if (o.mustexist && !IsRegularFile(file)) return "";
  std::size_t last = path.size();
  while (last > 0 && !IsSep(path[last - 1], p)) --last;
  std::string dir(path.substr(0, last));
  return IsDirectory(dir) ? dir : "";
}

std::string UtilFileBasenameGet(std::string_view path, const FileBasenameGetOpts& o) {
  const Platform p = o.platform;
  std::string_view rest = path;
  if (p == Platform::Windows && HasDrive(rest)) rest.remove_prefix(2);
  std::size_t start = rest.size();
  while (start > 0 && !IsSep(rest[start - 1], p)) --start;
  std::string name(rest.substr(start));
  if (name.empty()) UtilPanic("UtilFileBasenameGet-1");
  if (!o.extension) {
    // The search starts at index 1, so ".profile" stays whole. It takes the first dot: "a.tar.gz"
    // gives "a", whereas UtilFileExtGet cuts at the last one and gives "gz".
    if (std::size_t dot = name.find('.', 1); dot != std::string::npos) name.erase(dot);
  }
  for (char c : name) {
    if (IsSep(c, p)) UtilPanic("UtilFileBasenameGet-2");
  }
  return UtilAdjustSpace(name);
}

std::string UtilFileExtGet(std::string_view path, Platform p) {
  const std::size_t dot = path.rfind('.');
  if (path.empty() || dot == std::string_view::npos || dot == 0) return "NONE";
  std::string ext = UtilAdjustSpace(path.substr(dot + 1));
  return p == Platform::Windows ? TextUpperCopy(ext) : ext;
}

std::string UtilPathSearch(std::string_view name, const PathSearchOpts& o) {
  if (name.empty()) UtilPanic("UtilPathSearch");
  const Platform p = o.platform;
  std::string list;
  if (o.pathEnv) {
    list = *o.pathEnv;
  } else if (std::optional<std::string> env = SysHost().envGet("PATH")) {
    list = *env;
  }
  const char sep = PlatformDirSepEnv(p);
  for (const std::string_view piece : TextSplit(list, sep)) {
    const std::string entry = TextTrim(piece, " ");
    if (entry.empty()) continue;
    const bool relative = !RootedForSearch(entry, p);
    if (relative && !o.relative) continue;

    std::string candidate = SepsToSlash(entry + "/" + std::string(name), p);
    std::string squeezed;
    // Joining adds a slash even when the entry already ends in one; runs are squeezed here, so
    // "/usr/bin//ls" becomes "/usr/bin/ls".
    for (char c : candidate) {
      if (!(c == '/' && !squeezed.empty() && squeezed.back() == '/')) squeezed += c;
    }
    candidate = squeezed;
    if (!IsRegularFile(candidate)) continue;
    if (relative) {
      std::string cwd = o.cwd ? *o.cwd : CurrentDir();
      cwd = SepsToSlash(cwd, p);
      while (!cwd.empty() && cwd.back() == '/') cwd.pop_back();
      candidate = CollapseDotDot(cwd + "/" + candidate);
    }
    return SlashToPlatform(candidate, p);
  }
  return "";
}

std::string UtilPathTempWindowsClean(std::string_view answer) {
  std::string path(answer.substr(0, answer.find('\0')));
  const bool driveRoot = path.size() == 3 && HasDrive(path) && path[2] == '\\';
  while (!driveRoot && !path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

std::string UtilPathTempGet(Sys& sys) {
  if (sys.platform() == Platform::Unix) return "/tmp";
  const auto temp = sys.envGet("TEMP"), tmp = sys.envGet("TMP");
  const bool unset = (!temp || temp->empty()) && (!tmp || tmp->empty());
  // The system is not asked in this case: the drive root is the answer, and TMP is set to it as
  // well.
  if (sys.isWin9x() && unset) {
    sys.envSet("TMP", "C:\\");
    return "C:\\";
  }
  const auto answer = sys.tempPathQuery();
  const std::string path = answer ? UtilPathTempWindowsClean(*answer) : std::string();
  if (path.empty() || !sys.dirUsable(path)) UtilFatalError("Error: GetTempPath failed");
  return path;
}
