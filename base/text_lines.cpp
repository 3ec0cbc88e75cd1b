#include "text_lines.h"

#include <cstdint>
#include <cstring>

std::vector<std::string_view> TextSplit(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(sep, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines = TextSplit(text, '\n');
  if (lines.back().empty()) lines.pop_back();
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  return lines;
}

std::string TextLineFeedRunsCollapse(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t run = 0;
  for (char c : text) {
    run = c == '\n' ? run + 1 : 0;
    if (run <= 2) out += c;
  }
  return out;
}

std::size_t TextLineFeedCount(std::string_view text) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::uint64_t kFeeds = 0x0A0A0A0A0A0A0A0Aull;
  std::size_t count = 0, i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    const std::uint64_t x = word ^ kFeeds;  // a line feed becomes a zero byte
    // The high bit of each byte of `zero` is set exactly where x has a zero byte: adding
    // 0x7F to the low seven bits carries into bit 7 unless they are all zero, and the byte's
    // own bit 7 is added in by the or. Shifted down, each byte is 0 or 1, and the multiply
    // sums the eight bytes into the top one.
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7) >> 7;
    count += static_cast<std::size_t>((zero * 0x0101010101010101ull) >> 56);
  }
  for (; i < text.size(); ++i) count += text[i] == '\n' ? 1 : 0;
  return count;
}

std::vector<std::string> TextCommandWords(std::string_view cmdline, std::string_view blanks) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : cmdline) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && blanks.find(c) != std::string_view::npos) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}
