// The cross reference's clean-up: long paths of the tabular form reflowed onto lines of
// their own, wrapped reference groups of the free form joined into one line each.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/text_lines.h"
#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"

namespace reports_text {
namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// All pieces between line feeds, so that joining them with "\n" gives the text back.
std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

std::string Join(const std::vector<std::string>& pieces) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += '\n';
    out += pieces[i];
  }
  return out;
}

std::size_t LeadingBlanks(const std::string& l) {
  std::size_t i = 0;
  while (i < l.size() && l[i] == ' ') ++i;
  return i;
}

std::size_t TokenEnd(const std::string& l, std::size_t i) {
  while (i < l.size() && !IsSpace(l[i])) ++i;
  return i;
}

bool OnlyBlanksFrom(const std::string& l, std::size_t i) {
  for (; i < l.size(); ++i)
    if (!IsBlankChar(l[i])) return false;
  return true;
}

// "  in (<long path>) is ..." becomes "  in <path>", "  is ..." and an empty line.
bool LongGroupPath(const std::string& l, std::vector<std::string>& out) {
  const std::size_t indent = LeadingBlanks(l);
  if (indent == 0 || l.compare(indent, 4, "in (") != 0) return false;
  std::size_t p = indent + 4;
  while (p < l.size() && IsBlankChar(l[p])) ++p;
  const std::size_t e = TokenEnd(l, p);
  if (e - p < 41 || l[e - 1] != ')' || l.compare(e, 3, " is") != 0) return false;
  const std::string pad = l.substr(0, indent);
  out.push_back(pad + "in " + l.substr(p, e - 1 - p));
  out.push_back(pad + l.substr(e + 1));
  out.emplace_back();
  return true;
}

// 30 or more blanks and one token of 40 or more characters: the token at the line start.
bool LongLoneToken(const std::string& l, std::vector<std::string>& out) {
  const std::size_t indent = LeadingBlanks(l);
  if (indent < 30) return false;
  const std::size_t e = TokenEnd(l, indent);
  if (e - indent < 40 || !OnlyBlanksFrom(l, e)) return false;
  out.push_back(l.substr(indent, e - indent));
  out.emplace_back();
  return true;
}

// A line that is only a path: dots, a separator, a word, a separator and 35 or more
// characters without blanks.
bool IsPathLine(const std::string& l) {
  std::size_t i = 0;
  while (i < l.size() && l[i] == '.') ++i;
  if (i >= l.size() || (l[i] != '/' && l[i] != '\\')) return false;
  const std::size_t w = ++i;
  while (i < l.size() && IsWordChar(l[i])) ++i;
  if (i == w || i >= l.size() || (l[i] != '/' && l[i] != '\\')) return false;
  ++i;
  return l.size() - i >= 35 && TokenEnd(l, i) == l.size();
}

// "... defined at line 12 of <long path>": broken before "of", which goes under "defined".
bool LongDefinitionPath(const std::string& l, std::vector<std::string>& out) {
  const std::size_t at = TextFindNoCase(l, "defined at line");
  if (at == std::string::npos || at == 0) return false;
  std::size_t d = SkipSpace(l, at + 15);
  const std::size_t digits = d;
  while (d < l.size() && IsDigit(l[d])) ++d;
  if (d == digits || l.compare(d, 3, " of") != 0) return false;
  std::size_t p = d + 3;
  while (p < l.size() && IsBlankChar(l[p])) ++p;
  if (TokenEnd(l, p) - p < 40) return false;
  out.push_back(l.substr(0, d));
  out.push_back(std::string(at, ' ') + l.substr(d + 1));
  return true;
}

// 60 or more blanks and only a reference token ("12-SET"), possibly after a parenthesised
// text: the token (as "(text) token") to be indented by ten blanks.
bool FarReference(const std::string& l, std::string& token) {
  const std::size_t indent = LeadingBlanks(l);
  if (indent < 60) return false;
  std::size_t i = indent;
  std::string paren;
  if (i < l.size() && l[i] == '(') {
    const std::size_t close = l.find(')', i);
    if (close == std::string::npos) return false;
    paren = l.substr(i, close + 1 - i) + " ";
    i = SkipSpace(l, close + 1);
  }
  const std::size_t t = i;
  while (i < l.size() && (IsDigit(l[i]) || l[i] == '-' || (l[i] >= 'A' && l[i] <= 'Z'))) ++i;
  if (i == t || !OnlyBlanksFrom(l, i)) return false;
  token = paren + l.substr(t, i - t);
  return true;
}

std::vector<std::string> Rewrite(const std::vector<std::string>& in,
                                 bool (*rule)(const std::string&, std::vector<std::string>&)) {
  std::vector<std::string> out;
  out.reserve(in.size());
  for (const auto& l : in)
    if (!rule(l, out)) out.push_back(l);
  return out;
}

}  // namespace

std::string XrefTabularReflow(std::string text) {
  auto lines = Pieces(text);
  lines = Rewrite(lines, LongGroupPath);
  lines = Rewrite(lines, LongLoneToken);
  std::vector<std::string> joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() && i + 1 < lines.size() && !joined.empty() && IsPathLine(joined.back()) &&
        IsPathLine(lines[i + 1]))
      continue;
    joined.push_back(std::move(lines[i]));
  }
  lines = Rewrite(joined, LongDefinitionPath);
  text = Join(lines);
  std::string cleaned;
  for (char c : TextLineFeedRunsCollapse(text))
    if (c != '\x01') cleaned += c;
  lines = Pieces(cleaned);
  std::vector<std::string> out;
  for (auto& l : lines) {
    std::string token;
    if (!FarReference(l, token)) {
      out.push_back(std::move(l));
      continue;
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    out.push_back(std::string(10, ' ') + token);
    out.emplace_back();
  }
  return TextLineFeedRunsCollapse(Join(out));
}

namespace {

// The first place of the mark at or after `from`, found through its first character that is
// neither a blank nor a letter (the parenthesis of " in (" or ") is"): a report is mostly
// blanks and letters, so the search skips along at the speed of memchr.
std::size_t MarkFind(std::string_view s, std::string_view mark, std::size_t from) {
  std::size_t k = 0;
  while (k + 1 < mark.size() && (mark[k] == ' ' || IsWordChar(mark[k]))) ++k;
  for (std::size_t at = from + k; at < s.size();) {
    const void* hit = std::memchr(s.data() + at, mark[k], s.size() - at);
    if (hit == nullptr) return std::string_view::npos;
    at = static_cast<std::size_t>(static_cast<const char*>(hit) - s.data());
    if (at - k >= from && s.compare(at - k, mark.size(), mark) == 0) return at - k;
    ++at;
  }
  return std::string_view::npos;
}

// Whitespace after the mark that holds a line break becomes `with` (which starts with the
// mark). In place: the text only shrinks.
void JoinAfter(std::string& s, std::string_view mark, std::string_view with) {
  std::size_t w = 0, r = 0;
  for (std::size_t m = MarkFind(s, mark, 0); m != std::string::npos; m = MarkFind(s, mark, r)) {
    const std::size_t e = SkipSpace(s, m + mark.size());
    const bool wraps = std::find(s.begin() + static_cast<std::ptrdiff_t>(m + mark.size()),
                                 s.begin() + static_cast<std::ptrdiff_t>(e), '\n') !=
                       s.begin() + static_cast<std::ptrdiff_t>(e);
    const std::size_t keep = wraps ? m : e;  // copy up to here unchanged
    for (; r < keep; ++r) s[w++] = s[r];
    if (wraps)
      for (char c : with) s[w++] = c;
    r = e;
  }
  for (; r < s.size(); ++r) s[w++] = s[r];
  s.resize(w);
}

// A line feed, blanks and a reference ("12-USED" or "(file)...") become two blanks.
bool ReferenceAt(const std::string& s, std::size_t j) {
  if (j >= s.size()) return false;
  if (s[j] == '(') return j + 1 < s.size() && IsWordChar(s[j + 1]);
  std::size_t d = j;
  while (d < s.size() && IsDigit(s[d])) ++d;
  return d > j && d + 1 < s.size() && s[d] == '-' && IsWordChar(s[d + 1]);
}

}  // namespace

void XrefFreeformJoin(std::string& text) {
  JoinAfter(text, " in (", " in (");
  JoinAfter(text, ") is", ") is ");
  std::size_t w = 0;
  for (std::size_t r = 0; r < text.size(); ++r) {
    if (text[r] == '\n') {
      std::size_t j = r + 1;
      while (j < text.size() && IsBlankChar(text[j])) ++j;
      if (j > r + 1 && ReferenceAt(text, j)) {
        text[w++] = ' ';
        text[w++] = ' ';
        r = j - 1;
        continue;
      }
    }
    text[w++] = text[r];
  }
  text.resize(w);
}

}  // namespace reports_text
