/*
 * Turns the paths a user gives into the stored paths of the list, keeps their display names, and
 * makes the texts and chooser settings that go with them. FileListAddPaths and FileListRemovePaths
 * change the map and then have FileListDisplayNamesSet redo every name, because a name depends on
 * the other paths. A row number is a position in the map's order, so rows taken before a change
 * can mean other files after it. The balloon reads balloonList, which adding and removing leave as
 * it is.
 */
#include "analysis/file_list/file_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <set>

#include "base/line_break.h"
#include "base/text_case.h"
#include "project/fortran_sources.h"
#include "util/constants.h"
#include "util/path.h"

namespace {

bool HasWhiteSpace(std::string_view s) {
  // The cast matters for bytes above 127: std::isspace is undefined for a negative char.
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// Position and length of the first "X:\Program Files" or "X:\Program Files (x86)" that ends
// at a separator or at the end of the path; npos when there is none.
std::pair<std::size_t, std::size_t> ProgramFilesFind(std::string_view lowered) {
  static constexpr std::string_view kForms[] = {":\\program files (x86)", ":\\program files"};
  for (std::size_t i = 0; i + 1 < lowered.size(); ++i) {
    if (!std::isalpha(static_cast<unsigned char>(lowered[i]))) continue;
    for (std::string_view form : kForms) {
      if (lowered.substr(i + 1, form.size()) != form) continue;
      std::size_t end = i + 1 + form.size();
      // The character after the match decides between the forms: in "c:\program files (x86)\a" the
      // shorter one is followed by a blank and fails. "c:\program files\a" gives position 0 and
      // length 16.
      if (end == lowered.size() || lowered[end] == '\\') return {i, end - i};
    }
  }
  return {std::string_view::npos, 0};
}

bool DefaultExists(const std::string& path) {
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as missing.
  return std::filesystem::exists(path, ec);
}

}  // namespace

std::string FileListPathWindowsForm(std::string_view path, std::string_view pf) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '/', '\\');
  // The position is found in a lowered copy but used on p, which relies on lowering to keep the
  // length.
  auto [pos, len] = ProgramFilesFind(TextLowerCopy(p));
  if (pos != std::string_view::npos) p.replace(pos, len, pf);
  // Lowering comes last so that pf is lowered too: "C:/Program Files/A.f90" with pf "C:\PROGRA~1"
  // becomes "c:\progra~1\a.f90".
  return TextLowerCopy(p);
}

std::string FileListDisplayName(std::string_view stored) {
  const std::size_t max = MAXFNLEN;
  if (stored.size() <= max) return std::string(stored);
  return "..." + std::string(stored.substr(stored.size() - max));
}

void FileListDisplayNamesSet(FileList& fl) {
  const std::size_t max = MAXFNLEN;
  const bool windows = fl.platform == Platform::Windows;
  // Paths whose clipped names are the same, grouped by that name.
  std::map<std::string_view, std::vector<std::string_view>> clipped;
  for (auto& [path, display] : fl.entries) {
    // Starts afresh from the plain clipped name, so a name that was lengthened for a path since
    // removed gets short again.
    display = FileListDisplayName(path);
    if (path.size() > max) clipped[std::string_view(path).substr(path.size() - max)].push_back(path);
  }
  for (const auto& [tail, paths] : clipped) {
    if (paths.size() < 2) continue;
    for (std::string_view p : paths) {
      // One more character than the longest end that p shares with another path of the group.
      std::size_t keep = max;
      for (std::string_view q : paths) {
        if (q == p) continue;
        std::size_t same = 0;
        while (same < p.size() && same < q.size() && p[p.size() - 1 - same] == q[q.size() - 1 - same]) ++same;
        // With a limit of 5, "/a/one/t.f90" and "/b/one/t.f90" share their last 10 characters, so
        // 11 are kept and the first shows as "...a/one/t.f90".
        keep = std::max(keep, same + 1);
      }
      // ... and the rest of that part of the path, for a name that reads as a path.
      while (keep < p.size() && p[p.size() - keep - 1] != '/' && !(windows && p[p.size() - keep - 1] == '\\')) ++keep;
      // keep passes the length by one when p is itself the end of another path; the whole path is
      // then shown. The key exists already, so only its value changes.
      fl.entries[std::string(p)] = keep >= p.size() ? std::string(p) : "..." + std::string(p.substr(p.size() - keep));
    }
  }
}

std::string FileListMirror(const FileList& fl) {
  std::string out;
  for (const auto& [path, name] : fl.entries) {
    // Testing out for the first item works because FileListAddPaths stores no empty path.
    if (!out.empty()) out += kFileListSeparator;
    out += path;
  }
  return out;
}

std::vector<std::string> FileListPaths(const FileList& fl) {
  std::vector<std::string> paths;
  paths.reserve(fl.entries.size());
  for (const auto& [path, name] : fl.entries) paths.push_back(path);
  return paths;
}

// Keeps the order and the repeats of the given rows, unlike FileListPathsToRows, whose rows ascend
// without repeats.
std::vector<std::string> FileListRowsToPaths(const FileList& fl, const std::vector<int>& rows) {
  const std::vector<std::string> byRow = FileListPaths(fl);
  std::vector<std::string> out;
  for (int r : rows)
    if (r >= 0 && static_cast<std::size_t>(r) < byRow.size()) out.push_back(byRow[r]);
  return out;
}

std::vector<int> FileListPathsToRows(const FileList& fl, const std::vector<std::string>& paths) {
  // One walk over the list, so that selecting the thousands of files one command added costs
  // no more than the list's length.
  const std::set<std::string_view> wanted(paths.begin(), paths.end());
  std::vector<int> rows;
  int row = 0;
  for (const auto& [path, name] : fl.entries) {
    if (wanted.count(path)) rows.push_back(row);
    ++row;
  }
  return rows;
}

std::string FileListBalloonText(const FileList& fl, int nearestRow, int rowTop, int rowHeight,
                                int pointerY) {
  if (nearestRow < 0 || static_cast<std::size_t>(nearestRow) >= fl.balloonList.size())
    return {};
  // The nearest row may lie away from the pointer. The range is half open: a top of 40 and a
  // height of 16 cover 40 to 55.
  if (pointerY < rowTop || pointerY >= rowTop + rowHeight) return {};
  return fl.balloonList[nearestRow];
}

std::string FileListSkipQuestion(std::string_view problem, std::string_view path) {
  const std::size_t blank = problem.find(' ');
  const std::string_view head = problem.substr(0, blank);
  // Without a blank the whole problem is the head. The case needs its own test, as npos + 1 wraps
  // to 0 and would repeat the problem.
  const std::string_view rest = blank == std::string_view::npos ? std::string_view() : problem.substr(blank + 1);
  return "Skipping " + std::string(head) + ":\n" + std::string(path) + "\n" + std::string(rest) + ".\nContinue?";
}

std::string FileListAddedStatus(std::size_t n) {
  return "Added " + std::to_string(n) + (n == 1 ? " file" : " files");
}

std::string FileListRemovedStatus(std::string_view projectName, std::size_t n) {
  std::string tail = n == 1 ? "one file removed" : std::to_string(n) + " files removed";
  return std::string(projectName) + " - " + tail;
}

void FileListChooserRemember(FileList& fl, const std::string& firstChosen,
                             const std::string& cwd) {
  std::string base = firstChosen.substr(firstChosen.find_last_of('/') + 1);
  // Looks in the base name only, so "/a.b/makefile" gives "*.f90"; of several dots the last
  // counts.
  auto dot = base.rfind('.');
  fl.lastFilter = dot == std::string::npos ? "*.f90" : "*." + base.substr(dot + 1);
  auto slash = firstChosen.find_last_of('/');
  // The root keeps its slash (substr, not an assignment of "/", which GCC 12 at -O3 takes
  // for an overlapping copy).
  std::string dir = slash == std::string::npos ? "" : firstChosen.substr(0, std::max<std::size_t>(slash, 1));
  std::error_code ec;
  // A directory that cannot be examined also falls back to cwd.
  fl.lastDir = !dir.empty() && std::filesystem::is_directory(dir, ec) ? dir : cwd;
}

std::string FileListChooserFilter(const FileList& fl, const std::string& settingsFilter) {
  if (!fl.lastFilter.empty()) return fl.lastFilter;
  if (!settingsFilter.empty()) return settingsFilter;
  return "*.f90";
}

std::string FileListChooserDir(const FileList& fl, const std::string& cwd) {
  return fl.lastDir.empty() ? cwd : fl.lastDir;
}

std::vector<std::pair<std::string, std::string>> FileListChooserTypes(const std::string& filter) {
  std::vector<std::pair<std::string, std::string>> types;
  const auto add = [&types](const std::string& description, const std::vector<std::string>& extensions) {
    for (const std::string& pattern : FortranSourcePatterns(extensions)) types.emplace_back(description, pattern);
  };
  add("Fortran sources", FortranSourceExtensions());
  add("Free form", FortranFreeFormExtensions());
  add("Fixed form", FortranFixedFormExtensions());
  const std::vector<std::string> fortran = FortranSourcePatterns(FortranSourceExtensions());
  // An empty filter would match nothing useful and "*" is added below anyway, so neither gets a
  // type of its own.
  if (!filter.empty() && filter != "*" && std::find(fortran.begin(), fortran.end(), filter) == fortran.end())
    types.emplace_back(filter, filter);
  types.emplace_back("All Files", "*");
  return types;
}

std::string FileListFolderAddedStatus(std::size_t added, std::size_t known, std::size_t unreadable) {
  std::string t = FileListAddedStatus(added);
  // Zero counts are left out. With 2, 3 and 1: "Added 2 files, skipped 3 already in the project; 1
  // folder could not be read".
  if (known) t += ", skipped " + std::to_string(known) + " already in the project";
  if (unreadable) t += "; " + std::to_string(unreadable) + (unreadable == 1 ? " folder" : " folders") + " could not be read";
  return t;
}

std::string FileListChooserStartDir(std::string_view defdir) {
  std::string d(defdir);
  std::replace(d.begin(), d.end(), '\\', '/');
  // Runs after the backslashes are turned, so a trailing one is dropped as well.
  if (d.size() > 1 && d.back() == '/') d.pop_back();
  return d;
}

std::size_t AppFileListLengthGet(const FileList& fl) { return fl.entries.size(); }

// Empties the entries only; the balloon's rows and the chooser's memory stay.
void AppFileListReset(FileList& fl) { fl.entries.clear(); }

std::vector<std::string> FileListAddPaths(FileList& fl, const std::vector<std::string>& paths,
                                          const FileListReport& report) {
  std::vector<std::string> added;
  const bool windows = fl.platform == Platform::Windows;
  auto exists = fl.sys.exists ? fl.sys.exists : DefaultExists;
  for (const std::string& given : paths) {
    if (TextLineBreakQuery(given)) {
      report("File name not allowed", TextLineBreakMessage("The file name", given) + ".  Skipping.");
      continue;
    }
    std::string path = windows ? FileListPathWindowsForm(given, fl.PF) : given;
    // The order keeps the file system from being asked about an empty or relative path.
    bool usable = !path.empty() && UtilPathAbsoluteQuery(path, fl.platform) && exists(path);
    if (!usable) {
      // On Windows the slashes are turned by now, so a path given as "//host/share" gets this
      // message too.
      if (path.rfind("\\\\", 0) == 0)
        report("Network paths not allowed",
               "Use 'subst' or 'net use' commands to assign a drive letter to the UNC "
               "network path.");
      else
        report("File not found", "File '" + path +
                                     "' does not exist\nor was manually entered as a relative "
                                     "path.  Skipping.");
      continue;
    }
    if (windows && HasWhiteSpace(path)) {
      // With no shortName slot set, a path with blanks is reported and skipped, just as when the
      // tool prints nothing.
      path = fl.sys.shortName ? fl.sys.shortName(path) : std::string();
      // A short-name tool that prints nothing must not create an entry with an empty path.
      if (path.empty()) {
        report("File not found", "File '" + given + "' has no short name.  Skipping.");
        continue;
      }
    }
    // Inserts the path with an empty name, or leaves a known entry alone; the name follows after
    // the loop.
    fl.entries[path];
    // Known and repeated paths are listed too, so the size of the result can exceed the number of
    // new entries.
    added.push_back(path);
  }
  FileListDisplayNamesSet(fl);
  return added;
}

void FileListRemovePaths(FileList& fl, const std::vector<std::string>& paths) {
  // The paths must be in stored form, as FileListPaths gives them; others are ignored.
  for (const std::string& p : paths) fl.entries.erase(p);
  FileListDisplayNamesSet(fl);
}
