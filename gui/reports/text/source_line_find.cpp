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

int SourceQuotedLineFind(std::string_view text, int line, std::string_view quote, int reach) {
  const QuoteForm form = FormOf(quote);
  if (!form.blankLine && form.text.empty()) return 0;
  reach = std::clamp(reach, 0, 1 << 20);
  line = std::clamp(line, 1, INT_MAX - reach);
  // The lines from `line - reach` to `line + reach` only: the rest of the file is not read.
  const int first = std::max(1, line - reach);
  std::vector<std::string_view> near;
  size_t at = 0;
  for (int n = 1; n < first && at <= text.size(); ++n) {
    const void* nl = std::memchr(text.data() + at, '\n', text.size() - at);
    at = nl ? static_cast<size_t>(static_cast<const char*>(nl) - text.data()) + 1 : text.size() + 1;
  }
  for (int n = first; n <= line + reach && at <= text.size(); ++n) {
    if (at == text.size() && n > first) break;  // a final line feed opens no further line
    const size_t end = std::min(text.find('\n', at), text.size());
    near.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  auto reads = [&](int candidate) {
    const int index = candidate - first;
    return index >= 0 && index < static_cast<int>(near.size()) && Reads(near[static_cast<size_t>(index)], form);
  };
  for (int d = 0; d <= reach; ++d) {
    if (reads(line - d)) return line - d;
    if (d > 0 && reads(line + d)) return line + d;
  }
  return 0;
}
