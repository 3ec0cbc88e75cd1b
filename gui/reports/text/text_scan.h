// Small scanning helpers shared by the report clean-up and markup: the lines of a text,
// character classes, phrases read ignoring case (base/text_case.h), and a matcher that finds many fixed names in
// one pass. Everything here is linear in the text it reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text_case.h"

namespace reports_text {

inline bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
// True when the line holds only whitespace (or nothing).
bool IsBlank(std::string_view line);

// The analysis report's pointer line: ">", whitespace, then the caret under the quoted
// source line.
bool IsPointerLine(std::string_view line);

// The lines of a text split at "\n"; a final line feed does not start another line.
// With dropTrailingEmpty, empty lines at the end are not counted either.
std::vector<std::string_view> SplitLines(std::string_view text, bool dropTrailingEmpty = false);

// The position just past a run of whitespace starting at i (i itself when there is none).
std::size_t SkipSpace(std::string_view s, std::size_t i);

// True when s holds the words of the phrase in order, each pair separated by at least one
// whitespace character, ignoring letter case. The words are given in lower case.
bool HasPhrase(std::string_view s, const std::vector<std::string_view>& lowerWords);

// Finds a fixed set of names in texts: at each place the longest name that starts there,
// the leftmost place first. Expected time linear in the text.
class NameMatcher {
 public:
  NameMatcher(std::vector<std::string> names, bool ignoreCase);
  struct Hit {
    std::size_t pos = std::string_view::npos;
    std::size_t index = 0;  // into the names given
    std::size_t length = 0;
  };
  // The leftmost hit at or after from (pos npos when none).
  Hit Find(std::string_view text, std::size_t from = 0) const;
  bool Empty() const { return names_.empty(); }

 private:
  // The names of one bucket by length, longest first: each length maps a name (lower case
  // when case is ignored) to its first index. Paths share long prefixes, so a bucket may
  // hold every name; a lookup per length keeps a hit linear in the name's length.
  struct ByLength {
    std::size_t length = 0;
    std::unordered_map<std::string, std::size_t> names;
  };
  std::vector<std::string> names_;
  bool ignoreCase_;
  std::size_t keyLen_ = 0;  // length of the bucket key (the shortest name, at most 8)
  std::unordered_map<std::string, std::vector<ByLength>> buckets_;
  bool first_[256] = {};
};

}  // namespace reports_text
