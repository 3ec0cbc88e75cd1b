// Source text as the scanner sees it: every physical line of an analysed
// file and of the files it includes, with the place it came from.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace brask {

struct FileEntry {
  std::string path;   // as opened (or as the preprocessor named it)
  std::string shown;  // the name written in the INCLUDE line, or the path
  bool fixedForm = false;
};

struct SourceLine {
  std::string text;
  std::uint32_t file = 0;     // index into the file table
  std::uint32_t line = 0;     // line number in that file
  std::uint32_t top = 0;      // index of the analysed source file
  std::uint32_t topLine = 0;  // line of the analysed source that holds or includes it
};

// A place in the source: a line of the program's line table and a column
// (0-based) in that line's text.
struct Loc {
  std::uint32_t line = 0;
  std::uint32_t col = 0;
};

struct SourceSet {
  std::vector<FileEntry> files;
  std::unordered_map<std::string, std::uint32_t> fileOfPath;  // path -> its entry in files, kept by the loader
  std::deque<SourceLine> lines;  // grows without copying what it holds
  // The user's own text of each line (by index into lines) that a preprocessor changed.
  std::unordered_map<std::uint32_t, std::string> userLines;
};

}  // namespace brask
