/*
 * Folds ASCII letters, and compares, searches and trims text without consulting the locale. The
 * equality and prefix tests rest on TextAtNoCase, and the search uses it to confirm each
 * candidate. Bytes outside A-Z and a-z pass through unchanged, so folding keeps a text's length.
 */
#include "text_case.h"

#include <algorithm>

namespace {

// The fold the comparisons use for every character, visible to the compiler where it is used.
inline char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

char TextLower(char c) { return Fold(c); }

char TextUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string TextLowerCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = TextLower(c);
  return out;
}

std::string TextUpperCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = TextUpper(c);
  return out;
}

bool TextAtNoCase(std::string_view text, std::size_t at, std::string_view word) {
  // Testing `at` first keeps the unsigned subtraction from wrapping.
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (Fold(text[at + k]) != Fold(word[k])) return false;
  return true;
}

bool TextEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && TextAtNoCase(a, 0, b);
}

bool TextStartsNoCase(std::string_view text, std::string_view head) {
  return TextAtNoCase(text, 0, head);
}

std::size_t TextFindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
  const char a = TextLower(needle[0]);
  const char b = TextUpper(needle[0]);
  // The next place of each form of the first letter, looked up again only once passed.
  std::size_t na = text.find(a, from);
  std::size_t nb = a == b ? na : text.find(b, from);
  for (;;) {
    // npos is the largest value, so the minimum is npos only when both forms are used up.
    const std::size_t i = std::min(na, nb);
    if (i == std::string_view::npos || text.size() - i < needle.size()) return std::string_view::npos;
    if (TextAtNoCase(text, i, needle)) return i;
    // Only the form just tried moves on. Finding "ab" in "aAb" starts with na 0 and nb 1; place 0
    // fails, na becomes npos, and place 1 matches.
    if (na == i) na = text.find(a, i + 1);
    // When both forms are the same character, nb copies the na just moved, so na must be updated
    // first.
    if (nb == i) nb = a == b ? na : text.find(b, i + 1);
  }
}

bool TextIsSpace(char c) { return c != '\0' && kTextSpace.find(c) != std::string_view::npos; }

std::string_view TextTrimView(std::string_view text, std::string_view set) {
  const std::size_t b = text.find_first_not_of(set);
  if (b == std::string_view::npos) return {};
  // Some character outside `set` exists by now, so e is at least b.
  const std::size_t e = text.find_last_not_of(set);
  return text.substr(b, e - b + 1);
}

std::string TextTrim(std::string_view text, std::string_view set) {
  return std::string(TextTrimView(text, set));
}
