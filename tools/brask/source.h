// Source text as the scanner sees it: every physical line of an analysed
// file and of the files it includes, with the place it came from.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brask {

struct FileEntry {
  std::string path;   // as opened (or as the preprocessor named it)
  std::string shown;  // the name written in the INCLUDE line, or the path
  bool fixedForm = false;
};

struct SourceLine {
  std::string_view text;      // kept by the set's text store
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

// The text of the lines, one copy after the other in large blocks: a line costs its own bytes,
// and no text moves once it is kept. Not copyable: the lines view its blocks.
class TextStore {
 public:
  TextStore() = default;
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;
  TextStore(TextStore&&) = default;
  TextStore& operator=(TextStore&&) = default;
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > free_) {
      const std::size_t size = text.size() > kBlock ? text.size() : kBlock;
      blocks_.push_back(std::make_unique<char[]>(size));
      next_ = blocks_.back().get();
      free_ = size;
    }
    char* at = next_;
    text.copy(at, text.size());
    next_ += text.size();
    free_ -= text.size();
    return {at, text.size()};
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  std::size_t free_ = 0;
};

struct SourceSet {
  std::vector<FileEntry> files;
  std::unordered_map<std::string, std::uint32_t> fileOfPath;  // path -> its entry in files, kept by the loader
  std::deque<SourceLine> lines;  // grows without copying what it holds
  TextStore texts;               // the text of the lines
  // Appends a line, its text copied into the store.
  void LineAdd(std::string_view text, std::uint32_t file, std::uint32_t line, std::uint32_t top, std::uint32_t topLine) {
    lines.push_back({texts.Keep(text), file, line, top, topLine});
  }
  // The user's own text of each line (by index into lines) that a preprocessor changed.
  std::unordered_map<std::uint32_t, std::string> userLines;
};

}  // namespace brask
