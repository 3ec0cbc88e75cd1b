/*
 * Collects the Fortran sources below a folder and words the counts for display. FolderWalk checks
 * the root, then Walker's Folder and Entry call each other down the tree, sharing one result and
 * one set of entered folders. Exclude patterns are tested on the path relative to the root.
 * Afterwards the files are sorted and those with the same device and inode reduced to one, with
 * the counts corrected to match.
 */
#include "project/folder_walk.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "base/text_case.h"
#include "project/fortran_sources.h"

std::vector<std::string> FolderExcludePatterns(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The "<=" lets the text after the last line break be read too; start then becomes size + 1 and
  // the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(TextTrimView(text.substr(start, end - start), kTextLineSpace));
    if (!line.empty()) out.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

std::string FolderExcludeDefaultText() { return "build*\n.git\nCMakeFiles"; }

namespace {

bool Match(const std::string& pattern, const std::string& text) {
  return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
}

}  // namespace

// For "src/build1/x.f90" the pattern "build*" fails on the whole path but matches the name
// "build1". The pattern "src/old" matches just that path; what lies below is left out because the
// walk does not enter the folder.
bool FolderExcludeQuery(std::string_view relative, const std::vector<std::string>& patterns) {
  const std::string whole(relative);
  std::vector<std::string> names;
  for (std::size_t start = 0; start <= whole.size();) {
    std::size_t end = whole.find('/', start);
    if (end == std::string::npos) end = whole.size();
    if (end > start) names.push_back(whole.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string& p : patterns) {
    if (Match(p, whole)) return true;
    if (p.find('/') != std::string::npos) continue;  // a pattern with a folder matches the path only
    for (const std::string& n : names)
      if (Match(p, n)) return true;
  }
  return false;
}

namespace {

struct Walker {
  const std::vector<std::string>& patterns;
  FolderWalkResult result;
  std::set<std::pair<dev_t, ino_t>> seen;  // folders entered, by device and inode

  void Folder(const std::string& path, const std::string& relative) {
    // The root folder is walked as "" so that its entries read "/name".
    DIR* dir = opendir(path.empty() ? "/" : path.c_str());
    if (!dir) {
      if (relative.empty()) result.error = "The folder \"" + path + "\" cannot be read.";
      else result.unreadable.push_back(path);
      return;
    }
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(std::move(name));
    }
    // Closed before going deeper, so the recursion does not hold one open directory per level.
    closedir(dir);
    // readdir gives no fixed order. Sorting makes it predictable which of two links to one folder
    // is entered.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) Entry(path + "/" + name, relative.empty() ? name : relative + "/" + name);
  }

  void Entry(const std::string& path, const std::string& relative) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return;  // a dangling link
    if (S_ISDIR(st.st_mode)) {
      // Tested before the folder is recorded in seen, so a folder excluded under one name can
      // still be entered through a link with another name.
      if (FolderExcludeQuery(relative, patterns)) {
        ++result.excluded;
        return;
      }
      if (!seen.insert({st.st_dev, st.st_ino}).second) return;
      Folder(path, relative);
      return;
    }
    if (!S_ISREG(st.st_mode)) return;
    // The kind is checked before the patterns so that excluded counts sources and not other files.
    const auto kind = FortranSourceKindOf(relative);
    if (!kind) return;
    if (FolderExcludeQuery(relative, patterns)) {
      ++result.excluded;
      return;
    }
    result.files.push_back(path);
    ++result.byExtension[kind->extension];
  }
};

}  // namespace

FolderWalkResult FolderWalk(const std::string& folder, const std::vector<std::string>& patterns) {
  Walker w{patterns, {}, {}};
  std::string root = folder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  struct stat st {};
  if (stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    w.result.error = "The folder \"" + folder + "\" cannot be read.";
    return w.result;
  }
  // Records the root too, so a link back to it from below is not walked again.
  w.seen.insert({st.st_dev, st.st_ino});
  w.Folder(root == "/" ? "" : root, "");
  // The walk's order is not byte order of whole paths: it visits "a/x.f90" before "a-b.f90", but
  // "-" sorts before "/".
  std::sort(w.result.files.begin(), w.result.files.end());
  // Files reached through two links to one file are one source.
  std::vector<std::string> unique;
  std::set<std::pair<dev_t, ino_t>> files;
  for (const std::string& f : w.result.files) {
    struct stat fs {};
    // The first path in sorted order is kept. A file whose stat fails here stays in the list.
    if (stat(f.c_str(), &fs) == 0 && !files.insert({fs.st_dev, fs.st_ino}).second) {
      if (auto kind = FortranSourceKindOf(f)) --w.result.byExtension[kind->extension];
      continue;
    }
    unique.push_back(f);
  }
  w.result.files = std::move(unique);
  // Drops extensions whose files all proved to be duplicates, so that no "0 .F" is shown.
  std::erase_if(w.result.byExtension, [](const auto& kv) { return kv.second == 0; });
  return w.result;
}

std::string FolderWalkCountText(const FolderWalkResult& r) {
  const std::size_t n = r.files.size();
  std::string t = std::to_string(n) + (n == 1 ? " Fortran source" : " Fortran sources");
  if (n == 0) return t + " found";
  t += ":";
  bool first = true;
  // Extensions appear in the order of FortranSourceExtensions, not in the map's key order.
  for (const std::string& ext : FortranSourceExtensions()) {
    auto it = r.byExtension.find(ext);
    if (it == r.byExtension.end()) continue;
    t += (first ? " " : ", ") + std::to_string(it->second) + " " + ext;
    first = false;
  }
  return t;
}
