/*
 * Splits and searches report text. SplitLines returns views into the caller's text, which must
 * outlive them; IsPointerLine and HasPhrase step over whitespace with SkipSpace. NameMatcher's
 * constructor groups the names by their first characters and then by length, and Find uses these
 * tables to test each position, folding case the same way as the constructor did.
 */
#include "reports/text/text_scan.h"

#include <algorithm>

#include "base/text_lines.h"

namespace reports_text {

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), IsSpace);
}

bool IsPointerLine(std::string_view line) {
  if (line.empty() || line[0] != '>') return false;
  const std::size_t i = SkipSpace(line, 1);
  // i > 1 demands whitespace after the '>': "> ^" gives i = 2 and passes, ">^" stays at 1 and
  // fails.
  return i > 1 && i < line.size() && line[i] == '^';
}

std::vector<std::string_view> SplitLines(std::string_view text, bool dropTrailingEmpty) {
  std::vector<std::string_view> lines;
  lines.reserve(TextLineFeedCount(text) + 1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    lines.push_back(text.substr(start, nl - start));
    // For "a\n" this moves start to 2, the text's size, so the loop ends with one line; an empty
    // text gives none.
    start = nl + 1;
  }
  if (dropTrailingEmpty)
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::size_t SkipSpace(std::string_view s, std::size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

bool HasPhrase(std::string_view s, const std::vector<std::string_view>& lowerWords) {
  if (lowerWords.empty()) return true;
  for (std::size_t at = TextFindNoCase(s, lowerWords[0]); at != std::string_view::npos;
       at = TextFindNoCase(s, lowerWords[0], at + 1)) {
    std::size_t i = at + lowerWords[0].size();
    bool ok = true;
    for (std::size_t w = 1; w < lowerWords.size() && ok; ++w) {
      const std::size_t j = SkipSpace(s, i);
      // j > i insists on a gap between words; a failure sends the outer loop to the next
      // occurrence of the first word.
      ok = j > i && TextAtNoCase(s, j, lowerWords[w]);
      i = j + lowerWords[w].size();
    }
    if (ok) return true;
  }
  return false;
}

NameMatcher::NameMatcher(std::vector<std::string> names, bool ignoreCase)
    : names_(std::move(names)), ignoreCase_(ignoreCase) {
  keyLen_ = 8;
  bool any = false;
  for (const auto& n : names_)
    if (!n.empty()) {
      // Each name must fill a whole key, so the shortest sets its length: sizes 3 and 10 give 3,
      // sizes 9 and 10 leave 8.
      keyLen_ = std::min(keyLen_, n.size());
      any = true;
    }
  if (!any) {
    names_.clear();
    return;
  }
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string& n = names_[i];
    // Skipped names still use up an index, so i keeps matching the caller's list.
    if (n.empty()) continue;
    const std::string folded = ignoreCase_ ? TextLowerCopy(n) : n;
    const std::string key = folded.substr(0, keyLen_);
    auto& lengths = buckets_[key];
    auto at = std::find_if(lengths.begin(), lengths.end(), [&](const ByLength& b) { return b.length == n.size(); });
    if (at == lengths.end()) at = lengths.insert(lengths.end(), ByLength{n.size(), {}});
    at->names.emplace(folded, i);  // the first of equal names stays
    const auto c0 = static_cast<unsigned char>(n[0]);
    first_[c0] = true;
    // Find tests the raw character before folding it, so both cases must be marked.
    if (ignoreCase_) {
      first_[static_cast<unsigned char>(TextUpper(n[0]))] = true;
      first_[static_cast<unsigned char>(TextLower(n[0]))] = true;
    }
  }
  // Find returns the first length that matches, so this order makes the longest name win.
  for (auto& [key, lengths] : buckets_)
    std::sort(lengths.begin(), lengths.end(), [](const ByLength& a, const ByLength& b) { return a.length > b.length; });
}

NameMatcher::Hit NameMatcher::Find(std::string_view text, std::size_t from) const {
  if (names_.empty()) return {};
  std::string key(keyLen_, '\0'), candidate;
  for (std::size_t i = from; i + keyLen_ <= text.size(); ++i) {
    if (!first_[static_cast<unsigned char>(text[i])]) continue;
    for (std::size_t k = 0; k < keyLen_; ++k) key[k] = ignoreCase_ ? TextLower(text[i + k]) : text[i + k];
    auto it = buckets_.find(key);
    if (it == buckets_.end()) continue;
    for (const ByLength& b : it->second) {
      // Too long for the rest of the text, but a shorter name in the bucket may still fit.
      if (text.size() - i < b.length) continue;
      candidate.assign(text.substr(i, b.length));
      if (ignoreCase_)
        for (char& c : candidate) c = TextLower(c);
      auto hit = b.names.find(candidate);
      if (hit != b.names.end()) return {i, hit->second, b.length};
    }
  }
  return {};
}

}  // namespace reports_text
