// The Fortran sources below a folder, for Add Folder: every file whose extension is a Fortran
// source extension (fortran_sources.h), in every folder below, following links to files and
// folders; each folder is entered once (by device and inode), so a link loop or two links to
// one folder add nothing twice. Exclude patterns (shell patterns, one a line) are matched
// against the path below the chosen folder and against each name in it: "build*" leaves out
// every folder or file whose name begins with "build", "src/old" that one folder.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct FolderWalkResult {
  std::vector<std::string> files;                 // absolute paths, sorted by byte value
  std::map<std::string, std::size_t> byExtension; // extension (".f90") -> count among files
  std::size_t excluded = 0;                       // folders and sources left out by a pattern
  std::vector<std::string> unreadable;            // folders that could not be read
  std::string error;                              // the chosen folder itself cannot be read
};

// The patterns of the exclude text: one a line, blanks at the ends and empty lines dropped.
std::vector<std::string> FolderExcludePatterns(std::string_view text);
// The exclude text the Add Folder dialog starts with.
std::string FolderExcludeDefaultText();

// Whether a path below the chosen folder ("src/build/x.f90" style, no leading "/") is left
// out by one of the patterns: a pattern matches the whole relative path or any one of its
// names.
bool FolderExcludeQuery(std::string_view relative, const std::vector<std::string>& patterns);

FolderWalkResult FolderWalk(const std::string& folder, const std::vector<std::string>& patterns);

// The text of the Add Folder dialog's counts: "123 Fortran sources: 100 .f90, 23 .F".
std::string FolderWalkCountText(const FolderWalkResult& r);
