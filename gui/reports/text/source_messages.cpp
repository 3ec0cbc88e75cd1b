#include "reports/text/source_messages.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "base/text_case.h"
#include "reports/text/text_scan.h"

namespace {

using reports_text::IsBlank;
using reports_text::IsPointerLine;
using reports_text::SplitLines;

// A message of the report: its lines [from, to) (0-based), the quoted source line before its
// pointer (npos when none) and the source line it is about.
struct Piece {
  std::int64_t target = 0;
  size_t from = 0, to = 0;
  size_t quote = std::string_view::npos;
};

// The message after the location line `at` (0-based): after the pointer when one comes before
// the next blank line, else every line up to it.
Piece MessageAfter(const std::vector<std::string_view>& lines, size_t at) {
  Piece p;
  p.from = at + 1;
  size_t k = at + 1;
  for (; k < lines.size() && !IsBlank(lines[k]); ++k)
    if (IsPointerLine(lines[k])) {
      p.from = k + 1;
      if (k > at + 1) p.quote = k - 1;
      break;
    }
  for (k = p.from; k < lines.size() && !IsBlank(lines[k]);) ++k;
  p.to = k;
  return p;
}

std::string PieceText(const std::vector<std::string_view>& lines, const Piece& p) {
  std::string text;
  for (size_t k = p.from; k < p.to; ++k) {
    if (!text.empty()) text += '\n';
    text += TextTrimView(lines[k], kTextSpace);
  }
  return text;
}

// The messages about one source line, each kept once: a block already taken (the same last
// line) or the same text again is passed over.
SourceMessage LineMessages(const std::vector<std::string_view>& lines, const Piece* first, const Piece* last) {
  SourceMessage m{first->target, SourceMessageClass::Other, "", 0, ""};
  std::unordered_set<size_t> blocks;
  std::unordered_set<std::string> texts;
  blocks.reserve(static_cast<size_t>(last - first));
  texts.reserve(static_cast<size_t>(last - first));
  for (const Piece* p = first; p != last; ++p) {
    if (!blocks.insert(p->to).second) continue;
    std::string text = PieceText(lines, *p);
    if (text.empty() || texts.count(text) != 0) continue;
    const SourceMessageClass cls = SourceMessageClassOf(text);
    m.cls = m.count == 0 ? cls : std::min(m.cls, cls);
    if (m.quote.empty() && p->quote != std::string_view::npos) m.quote = lines[p->quote];
    if (m.count++ > 0) m.text += "\n\n";
    m.text += text;
    texts.insert(std::move(text));
  }
  return m;
}

}  // namespace

SourceMessageClass SourceMessageClassOf(std::string_view message) {
  const std::string_view m = TextTrimView(message, kTextSpace);
  if (TextStartsNoCase(m, "error")) return SourceMessageClass::Error;
  if (TextStartsNoCase(m, "warning")) return SourceMessageClass::Warning;
  if (TextStartsNoCase(m, "fyi")) return SourceMessageClass::Fyi;
  return SourceMessageClass::Other;
}

std::vector<SourceMessage> SourceMessagesOf(std::string_view report, const std::vector<ReportLink>& links,
                                            const std::vector<std::string>& linkFiles,
                                            const std::function<bool(const std::string&)>& isFile) {
  std::vector<char> matches(linkFiles.size(), 0);
  bool any = false;
  for (size_t i = 0; i < linkFiles.size(); ++i) any |= (matches[i] = isFile(linkFiles[i]) ? 1 : 0) != 0;
  if (!any) return {};
  const auto lines = SplitLines(report);
  std::vector<Piece> pieces;
  for (const ReportLink& link : links) {
    if (link.file >= matches.size() || !matches[link.file] || link.targetLine < 1) continue;
    if (link.line < 1 || static_cast<size_t>(link.line) > lines.size()) continue;
    Piece p = MessageAfter(lines, static_cast<size_t>(link.line) - 1);
    if (p.to == p.from) continue;
    p.target = link.targetLine;
    pieces.push_back(p);
  }
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.target < b.target; });
  std::vector<SourceMessage> out;
  for (size_t i = 0, j = 0; i < pieces.size(); i = j) {
    while (j < pieces.size() && pieces[j].target == pieces[i].target) ++j;
    SourceMessage m = LineMessages(lines, pieces.data() + i, pieces.data() + j);
    if (m.count > 0) out.push_back(std::move(m));
  }
  return out;
}
