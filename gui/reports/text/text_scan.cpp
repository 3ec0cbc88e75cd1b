#include "reports/text/text_scan.h"

#include <algorithm>

namespace reports_text {

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

std::string UpperCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), IsSpace);
}

std::vector<std::string_view> SplitLines(std::string_view text, bool dropTrailingEmpty) {
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    lines.push_back(text.substr(start, nl - start));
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

bool LowerAt(std::string_view s, std::size_t i, std::string_view lit) {
  if (i > s.size() || s.size() - i < lit.size()) return false;
  for (std::size_t k = 0; k < lit.size(); ++k)
    if (Lower(s[i + k]) != lit[k]) return false;
  return true;
}

std::size_t FindNoCase(std::string_view s, std::string_view lowerNeedle, std::size_t from) {
  if (lowerNeedle.empty()) return from <= s.size() ? from : std::string_view::npos;
  const char a = lowerNeedle[0];
  const char b = Upper(a);
  // The next place of each form of the first letter, looked up again only once passed.
  std::size_t na = s.find(a, from);
  std::size_t nb = a == b ? na : s.find(b, from);
  for (;;) {
    const std::size_t i = std::min(na, nb);
    if (i == std::string_view::npos || s.size() - i < lowerNeedle.size()) return std::string_view::npos;
    if (LowerAt(s, i, lowerNeedle)) return i;
    if (na == i) na = s.find(a, i + 1);
    if (nb == i) nb = a == b ? na : s.find(b, i + 1);
  }
}

bool HasPhrase(std::string_view s, const std::vector<std::string_view>& lowerWords) {
  if (lowerWords.empty()) return true;
  for (std::size_t at = FindNoCase(s, lowerWords[0]); at != std::string_view::npos;
       at = FindNoCase(s, lowerWords[0], at + 1)) {
    std::size_t i = at + lowerWords[0].size();
    bool ok = true;
    for (std::size_t w = 1; w < lowerWords.size() && ok; ++w) {
      const std::size_t j = SkipSpace(s, i);
      ok = j > i && LowerAt(s, j, lowerWords[w]);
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
      keyLen_ = std::min(keyLen_, n.size());
      any = true;
    }
  if (!any) {
    names_.clear();
    return;
  }
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string& n = names_[i];
    if (n.empty()) continue;
    std::string key = n.substr(0, keyLen_);
    if (ignoreCase_) key = LowerCopy(key);
    buckets_[key].push_back(i);
    const auto c0 = static_cast<unsigned char>(key[0]);
    first_[c0] = true;
    if (ignoreCase_) first_[static_cast<unsigned char>(Upper(key[0]))] = true;
  }
  for (auto& [key, list] : buckets_)
    std::stable_sort(list.begin(), list.end(), [this](std::size_t a, std::size_t b) {
      return names_[a].size() > names_[b].size();
    });
}

bool NameMatcher::MatchAt(std::string_view text, std::size_t pos, std::size_t index) const {
  const std::string& n = names_[index];
  if (text.size() - pos < n.size()) return false;
  if (!ignoreCase_) return text.compare(pos, n.size(), n) == 0;
  for (std::size_t k = 0; k < n.size(); ++k)
    if (Lower(text[pos + k]) != Lower(n[k])) return false;
  return true;
}

NameMatcher::Hit NameMatcher::Find(std::string_view text, std::size_t from) const {
  if (names_.empty()) return {};
  std::string key(keyLen_, '\0');
  for (std::size_t i = from; i + keyLen_ <= text.size(); ++i) {
    if (!first_[static_cast<unsigned char>(text[i])]) continue;
    for (std::size_t k = 0; k < keyLen_; ++k) key[k] = ignoreCase_ ? Lower(text[i + k]) : text[i + k];
    auto it = buckets_.find(key);
    if (it == buckets_.end()) continue;
    for (std::size_t index : it->second)
      if (MatchAt(text, i, index)) return {i, index, names_[index].size()};
  }
  return {};
}

}  // namespace reports_text
