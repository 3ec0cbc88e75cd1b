/*
 * Turns a markup back into short strings that tests can compare, cutting the linked words out of
 * the report text by line and column.
 */
#include "markup_fixture.h"

std::string Cut(const std::string& text, int line, int from, int to) {
  std::size_t start = 0;
  for (int n = 1; n < line; ++n) start = text.find('\n', start) + 1;
  std::size_t end = text.find('\n', start);
  if (end == std::string::npos) end = text.size();
  const std::string l = text.substr(start, end - start);
  // Columns outside the line give a marker text, so a bad link shows up as a mismatch instead of
  // an exception from substr.
  if (from < 0 || to > static_cast<int>(l.size()) || from > to) return "<out of range>";
  return l.substr(from, to - from);
}

std::vector<std::string> SpanNames(const ReportMarkup& m) {
  std::vector<std::string> out;
  for (const auto& s : m.spans) out.push_back(m.SpanTag(s) + "@" + std::to_string(s.line));
  return out;
}

std::vector<std::string> LinkNames(const std::string& text, const ReportMarkup& m) {
  std::vector<std::string> out;
  for (const auto& l : m.links)
    out.push_back(Cut(text, l.line, l.from, l.to) + "->" + m.LinkFile(l) + ":" + ReportMarkup::LinkTargetLineText(l));
  return out;
}
