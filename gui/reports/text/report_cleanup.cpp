// The load-text hook: line ends, page headers, the banner, the trimmed-tree hint, display
// names, the options section and the cross reference's reflow, in this order.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "reports/text/markup_parts.h"
#include "reports/text/report_markup.h"
#include "reports/text/text_scan.h"

namespace reports_text {
namespace {

// The first place LineEnds changes, or the text's size: a carriage return, a form feed, a
// line feed after a blank, or the first of three line feeds. A saved report is already clean,
// and this check reads it at the speed of memchr.
std::size_t LineEndsFirstChange(std::string_view text) {
  const std::size_t first = std::min({text.find('\r'), text.find('\f'), text.size()});
  for (std::size_t nl = text.find('\n'); nl < first; nl = text.find('\n', nl + 1)) {
    if (nl > 0 && text[nl - 1] == ' ') return nl;
    if (nl + 2 < text.size() && text[nl + 1] == '\n' && text[nl + 2] == '\n') return nl;
  }
  return first;
}

// Carriage returns before a line feed and blanks before a line feed go, form feeds become
// line feeds, and runs of three or more line feeds become two. In place and in one pass from
// the first change: the text only shrinks. `feeds` counts the line feeds just written; blanks
// taken back before a line feed may bring earlier line feeds to the end again, so it is
// counted afresh then. Without carriage returns and form feeds the text between two line
// feeds moves as one block.
void LineEnds(std::string& text) {
  const std::size_t start = LineEndsFirstChange(text);
  if (start == text.size()) return;
  const bool feedsOnly = text.find_first_of("\r\f", start) == std::string::npos;
  std::size_t w = start, feeds = 0;
  while (feeds < w && text[w - 1 - feeds] == '\n') ++feeds;
  for (std::size_t r = start; r < text.size(); ++r) {
    if (feedsOnly && text[r] != '\n') {
      const std::size_t nl = std::min(text.find('\n', r), text.size());
      if (w != r) std::memmove(text.data() + w, text.data() + r, nl - r);
      w += nl - r;
      feeds = 0;
      r = nl;
      if (r == text.size()) break;
    }
    char c = text[r];
    if (c == '\r') {
      std::size_t j = r;
      while (j < text.size() && text[j] == '\r') ++j;
      if (j < text.size() && text[j] == '\n') {
        r = j - 1;  // the line feed comes next
        continue;
      }
    }
    if (c == '\n' && w > 0 && text[w - 1] == ' ') {
      while (w > 0 && text[w - 1] == ' ') --w;
      for (feeds = 0; feeds < w && text[w - 1 - feeds] == '\n'; ++feeds) {
      }
    }
    if (c == '\f') c = '\n';
    feeds = c == '\n' ? feeds + 1 : 0;
    if (feeds <= 2) text[w++] = c;
  }
  text.resize(w);
}

// Every line holding "KELVANE" and later "Page" goes with its line feed. In place, from the
// line of the first "KELVANE": most reports have none.
void PageHeaders(std::string& text) {
  const std::size_t first = text.find("KELVANE");
  if (first == std::string::npos) return;
  const std::size_t lineStart = text.rfind('\n', first);
  std::size_t start = lineStart == std::string::npos ? 0 : lineStart + 1;
  std::size_t w = start;
  while (start < text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t lineEnd = nl == std::string::npos ? text.size() : nl;
    const std::size_t end = nl == std::string::npos ? text.size() : nl + 1;
    const std::string_view line(text.data() + start, lineEnd - start);
    const std::size_t k = line.find("KELVANE");
    if (k == std::string_view::npos || line.find("Page", k + 7) == std::string_view::npos) {
      if (w != start) std::copy(text.begin() + static_cast<std::ptrdiff_t>(start),
                                text.begin() + static_cast<std::ptrdiff_t>(end),
                                text.begin() + static_cast<std::ptrdiff_t>(w));
      w += end - start;
    }
    start = end;
  }
  text.resize(w);
}

bool IsBlankRun(char c) { return c == ' ' || c == '\t'; }

// "Kelvane", blanks, a word beginning with "rev", non-word characters, a version and blanks
// at the very start, with the blanks after it, become the front end's own banner.
void Banner(std::string& text, const std::string& revision) {
  if (!TextAtNoCase(text, 0, "kelvane")) return;
  std::size_t i = 7, j = i;
  while (j < text.size() && IsBlankRun(text[j])) ++j;
  if (j == i || !TextAtNoCase(text, j, "rev")) return;
  i = j + 3;
  while (i < text.size() && IsWordChar(text[i])) ++i;
  while (i < text.size() && !IsWordChar(text[i]) && text[i] != '\n') ++i;
  const std::size_t v = i;
  while (i < text.size() && (IsDigit(text[i]) || text[i] == '.')) ++i;
  if (i == v || i >= text.size() || !IsBlankRun(text[i])) return;
  std::string version = text.substr(v, i - v);
  while (i < text.size() && IsBlankRun(text[i])) ++i;
  std::size_t d = 0;
  while (d < version.size() && IsDigit(version[d])) ++d;
  if (d < version.size() && version[d] == '.') ++d;
  std::string banner = "BRASK rev. " + revision + " core " + version.substr(d);
  banner += ' ';
  if (banner.size() < i) banner.append(i - banner.size(), ' ');
  text.replace(0, i, banner);
}

// Every occurrence of a file of the last run that is still in the file list becomes the
// file's display name. At each place the longest such file is taken. Names are compared
// exactly (dup.F90 and dup.f90 are two files), ignoring letter case only on Windows, whose
// file names ignore it too.
void DisplayNames(const ReportMarkupContext& ctx, std::string& text) {
  std::unordered_map<std::string, std::string> listed;
  for (const auto& f : ctx.fileList) listed.emplace(f.path, f.display);
  std::vector<std::string> names, displays;
  for (const auto& f : ctx.lastFileGroup) {
    auto it = listed.find(f);
    if (it == listed.end() || f.empty()) continue;
    names.push_back(f);
    displays.push_back(it->second);
  }
  // Names that are their own display names leave the text as it is (where case is ignored, a
  // name written in another case would still change).
  const bool ignoreCase = ctx.platform == Platform::Windows;
  if (!ignoreCase && names == displays) return;
  const NameMatcher matcher(names, ignoreCase);
  if (matcher.Empty() || matcher.Find(text).pos == std::string_view::npos) return;
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (auto hit = matcher.Find(text); hit.pos != std::string_view::npos;
       hit = matcher.Find(text, at)) {
    out.append(text, at, hit.pos - at);
    out += displays[hit.index];
    at = hit.pos + hit.length;
  }
  out.append(text, at);
  text.swap(out);
}

std::string TrimRight(std::string s) {
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
  return s;
}

// The options section at the head of a report: moved to the end of the statistics, dropped
// from the others, together with the "Command options:" paragraph.
void OptionsSection(std::string& text, bool statistics) {
  std::size_t l1 = std::string::npos;
  for (const char* label : {"Default options:", "Expanded options:", "Local options:"})
    l1 = std::min(l1, text.find(label));
  if (l1 == std::string::npos) return;
  // L1 inside the first line that is not blank, or right at the start of the line after it.
  std::size_t lineStart = 0;
  for (;;) {
    std::size_t nl = text.find('\n', lineStart);
    std::string_view line(text.data() + lineStart, (nl == std::string::npos ? text.size() : nl) - lineStart);
    if (!IsBlank(line) || nl == std::string::npos) break;
    lineStart = nl + 1;
  }
  std::size_t lineEnd = text.find('\n', lineStart);
  if (lineEnd == std::string::npos) lineEnd = text.size();
  bool recognised = l1 >= lineStart && l1 <= lineEnd;
  if (!recognised && lineEnd < text.size()) {
    std::size_t k = lineEnd;
    while (k < text.size() && text[k] == '\n') ++k;
    recognised = l1 == k;
  }
  if (!recognised) return;
  const std::size_t l2 = text.find("Command options:", l1);
  if (l2 == std::string::npos) return;
  const std::size_t empty = text.find("\n\n", l2);
  if (empty == std::string::npos) return;
  const std::size_t rest = text.find_first_not_of('\n', empty + 2);
  if (rest == std::string::npos) return;
  if (statistics) {
    const std::string head = text.substr(0, l1);
    const std::string block = text.substr(l1, l2 - l1);
    const std::string tail = text.substr(rest);
    text = head + TrimRight(tail) + "\n\n" + std::string(78, '=') + "\n\n" + TrimRight(block) + "\n";
  } else {
    text.erase(l1, rest - l1);
  }
}

}  // namespace
}  // namespace reports_text

using namespace reports_text;

void BRASK_ReportPostText(ReportMarkupContext& ctx, const std::string& key, std::string& text,
                          bool generate) {
  LineEnds(text);
  PageHeaders(text);
  if (!generate || IsBlank(text)) return;
  Banner(text, ctx.frontEndRevision);
  if (key == kReportCalltree && !OptionOn(ctx, "OPT_BOX_CTREE_TRIM")) {
    const std::size_t s = SkipSpace(text, 0);
    if (TextAtNoCase(text, s, "error: file is too large"))
      text += "\nTurn Trim Tree option ON for call trees\n";
  }
  if (key == kReportAnalysis || key == kReportXref) DisplayNames(ctx, text);
  OptionsSection(text, key == kReportStatistics);
  if (key == kReportXref) {
    if (!OptionOn(ctx, "OPT_BOX_XREF_FREEFORM")) {
      if (text.find("*** Program:") != std::string::npos) text = XrefTabularReflow(std::move(text));
    } else {
      XrefFreeformJoin(text);
    }
  }
}
