/*
 * Free-standing helpers for splitting, wrapping and formatting text and for taking paths apart.
 * They keep no state and return new strings, so results do not depend on the lifetime of the views
 * passed in.
 */
#include "text_util.h"

#include <algorithm>

#include "base/text_lines.h"

namespace brask {

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Unquote(std::string_view s) {
  // The length test keeps a lone quote from counting as both ends.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return std::string(s);
}

std::vector<std::string> SplitLines(std::string_view text) {
  const std::vector<std::string_view> lines = TextLines(text);
  return {lines.begin(), lines.end()};
}

// Runs of blanks between words shrink to one, and a word longer than the width stays whole. With
// width 5 and indent 2, "aa bb cc" gives "aa bb" and "  cc".
std::vector<std::string> WrapWords(std::string_view text, std::size_t width, std::size_t indent) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    // The first line keeps the leading blanks of the text.
    if (current.empty() && lines.empty()) {
      current = std::string(text.substr(0, start)) + std::string(word);
    } else if (current.size() + 1 + word.size() > width && !TextTrimView(current, kBlanksAndLineEnds).empty()) {
      lines.push_back(current);
      current = std::string(indent, ' ') + std::string(word);
    } else {
      if (!current.empty()) current += ' ';
      current += word;
    }
    pos = end;
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

std::string Counted(std::size_t n, std::string_view noun) {
  return std::to_string(n) + " " + std::string(noun) + (n == 1 ? "" : "s");
}

std::string ExpandTabs(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\t') {
      // A tab at a multiple of eight adds eight blanks; after "ab" it adds six. Columns count from
      // the start of the string, so pass one line at a time.
      out.append(8 - out.size() % 8, ' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string DirName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  // Without this case, "/a" would yield an empty directory.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

}  // namespace brask
