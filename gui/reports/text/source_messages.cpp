/*
 * Gathers the messages a report holds about one source file, keyed by source line.
 * SourceMessagesOf takes the links whose target file passes the caller's test, has MessageAfter
 * read each one's text from the report, and merges the texts that share a target line in an
 * ordered map, which also gives the result its order. SourceMessageClassOf grades a text by how it
 * begins.
 */
#include "reports/text/source_messages.h"

#include <algorithm>
#include <map>

#include "base/text_case.h"
#include "reports/text/text_scan.h"

namespace {

using reports_text::IsBlank;
using reports_text::IsPointerLine;
using reports_text::SplitLines;

// The message lines after the location line `at` (0-based): after the pointer when one comes
// before the next blank line, else every line up to it.
std::string MessageAfter(const std::vector<std::string_view>& lines, size_t at) {
  size_t from = at + 1;
  for (size_t k = at + 1; k < lines.size() && !IsBlank(lines[k]); ++k)
    if (IsPointerLine(lines[k])) {
      from = k + 1;
      break;
    }
  std::string text;
  for (size_t k = from; k < lines.size() && !IsBlank(lines[k]); ++k) {
    if (!text.empty()) text += '\n';
    text += TextTrimView(lines[k], kTextSpace);
  }
  return text;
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
  // isFile runs once per file here, however many links name that file; without a match the report
  // is not even split.
  for (size_t i = 0; i < linkFiles.size(); ++i) any |= (matches[i] = isFile(linkFiles[i]) ? 1 : 0) != 0;
  if (!any) return {};
  const auto lines = SplitLines(report);
  std::map<std::int64_t, SourceMessage> byLine;
  for (const ReportLink& link : links) {
    if (link.file >= matches.size() || !matches[link.file] || link.targetLine < 1) continue;
    // link.line counts from 1 and lines from 0: of 10 lines, 10 is the last accepted and becomes
    // index 9.
    if (link.line < 1 || static_cast<size_t>(link.line) > lines.size()) continue;
    const std::string text = MessageAfter(lines, static_cast<size_t>(link.line) - 1);
    if (text.empty()) continue;
    SourceMessage& m = byLine[link.targetLine];
    // Only non-empty texts are stored, so an empty one means operator[] has just created the
    // entry.
    if (m.text.empty()) {
      m = {link.targetLine, SourceMessageClassOf(text), text};
    } else if (m.text.find(text) == std::string::npos) {
      // An include location has two location lines: the message is kept once.
      m.text += "\n\n" + text;
      // Error has the lowest enum value, so the minimum is the more severe: Warning joined by
      // Error gives Error.
      m.cls = std::min(m.cls, SourceMessageClassOf(text));
    }
  }
  std::vector<SourceMessage> out;
  out.reserve(byLine.size());
  for (auto& [line, m] : byLine) out.push_back(std::move(m));
  return out;
}
