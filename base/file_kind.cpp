/*
 * Tests paths through stat and access, and searches a PATH-style list with those tests; a path
 * that can't be examined counts as no match.
 */
#include "file_kind.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

bool FileIsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileIsRegular(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileIsExecutable(const std::string& path) {
  // access alone would also accept a folder that has its search bit set.
  return FileIsRegular(path) && ::access(path.c_str(), X_OK) == 0;
}

std::string FileProgramFind(std::string_view name, std::string_view searchPath) {
  if (name.empty()) return {};
  if (name.find('/') != std::string_view::npos) return std::string(name);
  while (!searchPath.empty()) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view entry = searchPath.substr(0, colon);
    // The last entry has no colon after it. Emptying the list ends the loop; npos + 1 would wrap
    // to 0 and keep the same text for ever.
    searchPath = colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
    if (entry.empty() || entry.front() != '/') continue;
    std::string candidate(entry);
    if (candidate.back() != '/') candidate += '/';
    candidate += name;
    if (FileIsExecutable(candidate)) return candidate;
  }
  return {};
}

std::string FileProgramFind(std::string_view name) {
  const char* path = std::getenv("PATH");
  return FileProgramFind(name, path ? path : "");
}
