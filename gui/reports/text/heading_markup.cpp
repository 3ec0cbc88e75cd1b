// Headings of the statistics and cross-reference reports.
#include <algorithm>

#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"

namespace reports_text {
namespace {

using Phrase = std::vector<std::string_view>;

// Built on the first call and returned by reference, so testing every line makes no new lists; the
// views point at string literals, which outlive them.
const std::vector<Phrase>& StatisticsHeadings() {
  static const std::vector<Phrase> k{{">>>", "statistics:"},  {"individual", "message", "summary"},
                                     {"errors", "warnings", "fyis"}, {"expanded", "options:"},
                                     {"default", "options:"},   {"local", "options:"}};
  return k;
}

// Each phrase here must contain "***" ("********" does too), because MarkupHeadings skips
// cross-reference lines without it before trying any phrase.
const std::vector<Phrase>& XrefHeadings() {
  static const std::vector<Phrase> k{
      {"********", "symbol", "table", "********"}, {"***", "program:"},
      {"***", "subroutines:"},  {"***", "functions:"},   {"***", "modules:"},
      {"***", "types:"},        {"***", "parameters:"},  {"***", "structure", "components:"},
      {"***", "common", "blocks:"}, {"***", "structures:"}, {"***", "records:"},
      {"***", "vars/arrays:"}};
  return k;
}

// The tagged length of a heading: the three option headings only over their own words.
int HeadingLength(std::string_view line) {
  std::size_t n = line.size();
  // The counts cover the heading's own words from column 0: "Expanded options:" is 8 + 1 + 8 = 17.
  // The search is case-sensitive, so a heading without these capitalised words keeps the whole
  // line.
  if (line.find("Expanded") != std::string_view::npos) n = 17;
  else if (line.find("Default") != std::string_view::npos) n = 16;
  else if (line.find("Local") != std::string_view::npos) n = 14;
  // Keeps the span's end inside a line shorter than the fixed count.
  return static_cast<int>(std::min(n, line.size()));
}

}  // namespace

void MarkupHeadings(ReportMarkupContext& ctx, const std::string& key,
                    const std::vector<std::string_view>& lines, ReportMarkup& out) {
  // Any key other than kReportStatistics is handled as the cross reference.
  const bool statistics = key == kReportStatistics;
  Status(ctx, statistics ? "Adjusting Statistics Report" : "Adjusting Cross Reference");
  out.styles.push_back(Style("Title", "green4"));
  const auto& headings = statistics ? StatisticsHeadings() : XrefHeadings();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Every cross-reference heading holds "***".
    if (!statistics && lines[i].find("***") == std::string_view::npos) continue;
    // Stops at the first phrase that matches, so a line gets at most one Title span.
    const bool heading = std::any_of(headings.begin(), headings.end(),
                                     [&](const Phrase& p) { return HasPhrase(lines[i], p); });
    if (heading)
      out.SpanAdd(static_cast<int>(i) + 1, 0, HeadingLength(lines[i]), "Title");
  }
}

}  // namespace reports_text
