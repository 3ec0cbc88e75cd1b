#include "reports/text/source_line_find.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "reports/text/text_scan.h"

namespace {

using reports_text::IsBlank;

// The text with each run of blanks and tabs made one blank, none at the ends.
std::string Squeezed(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool blank = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// What a line must read as: its squeezed text, or a part of it.
struct QuoteForm {
  bool blankLine = false;  // "(blank line)": a line of blanks only
  bool part = false;       // a long line's part between "...": the line holds it
  std::string text;
};

QuoteForm FormOf(std::string_view quote) {
  if (quote.substr(0, 2) == "  ") quote.remove_prefix(2);
  QuoteForm f;
  f.text = Squeezed(quote);
  if (f.text == "(blank line)") {
    f.blankLine = true;
    return f;
  }
  std::string_view t = f.text;
  if (t.size() >= 3 && t.substr(0, 3) == "...") {
    t.remove_prefix(3);
    f.part = true;
  }
  if (t.size() >= 3 && t.substr(t.size() - 3) == "...") {
    t.remove_suffix(3);
    f.part = true;
  }
  f.text = Squeezed(t);
  return f;
}

bool Reads(std::string_view line, const QuoteForm& f) {
  if (f.blankLine && IsBlank(line)) return true;
  const std::string s = Squeezed(line);
  if (f.blankLine) return s == "(blank line)";
  return f.part ? s.find(f.text) != std::string::npos : s == f.text;
}

}  // namespace

namespace {

// The nearest line to `line` within `reach` either way for which `reads` holds, the earlier
// one of two as near; 0 when none.
template <class Reads>
int NearestReading(int line, int reach, const Reads& reads) {
  for (int d = 0; d <= reach; ++d) {
    if (reads(line - d)) return line - d;
    if (d > 0 && reads(line + d)) return line + d;
  }
  return 0;
}

}  // namespace

int SourceQuotedLineFind(std::string_view text, int line, std::string_view quote, int reach) {
  return SourceQuotedLineFind(SourceLines(text), line, quote, reach);
}

SourceLines::SourceLines(std::string_view text) : text_(text) {
  starts_.push_back(0);
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
    if (at + 1 < text.size()) starts_.push_back(at + 1);
}

std::string_view SourceLines::Line(int n) const {
  if (n < 1 || n > Count()) return {};
  const size_t from = starts_[static_cast<size_t>(n) - 1];
  const size_t to = static_cast<size_t>(n) < starts_.size() ? starts_[static_cast<size_t>(n)] - 1 : text_.size();
  std::string_view line = text_.substr(from, to - from);
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

int SourceQuotedLineFind(const SourceLines& lines, int line, std::string_view quote, int reach) {
  const QuoteForm form = FormOf(quote);
  if (!form.blankLine && form.text.empty()) return 0;
  reach = std::clamp(reach, 0, 1 << 20);
  line = std::clamp(line, 1, INT_MAX - reach);
  return NearestReading(line, reach, [&](int candidate) {
    return candidate >= 1 && candidate <= lines.Count() && Reads(lines.Line(candidate), form);
  });
}
