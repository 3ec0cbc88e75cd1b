// Recognising a report file as the front end saves it, by the beginning of its text: a save
// replaces or deletes only such a file (or one it wrote itself in this program run).
#include <optional>

#include "base/text_case.h"
#include "reports/text/report_markup.h"
#include "reports/text/text_scan.h"

using namespace reports_text;

namespace {

// The first line of the text that holds more than blanks, without its line end.
std::string_view FirstLine(std::string_view text) {
  for (std::string_view line : SplitLines(text)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsBlank(line)) return line;
  }
  return {};
}

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The title that the analyzer's first line gives each of its reports; empty for the others.
std::string_view AnalyzerTitle(const std::string& key) {
  if (key == kReportAnalysis) return "Analysis Report";
  if (key == kReportStatistics) return "Statistics";
  if (key == kReportXref) return "Cross Reference";
  if (key == kReportCalltree) return "Call Tree";
  return {};
}

// The analyzer's date and time, "2027-01-03 01:01".
bool DateTimeShape(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00 00:00";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] == '0' ? !IsDigit(text[i]) : text[i] != kShape[i]) return false;
  return true;
}

// Line `n` (0 or 1) of the text without its line end; nullopt when the text has no such line.
std::optional<std::string_view> Line(std::string_view text, int n) {
  for (; n > 0; --n) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    text.remove_prefix(end + 1);
  }
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A report as the analyzer writes it (a run from the command line, say): the file's first
// line is exactly the first page's header, "KELVANE  " and the report's title, at least two
// blanks, the date and time and "   Page 1", and the next line is the analyzer's banner.
bool AnalyzerWrittenQuery(const std::string& key, std::string_view text) {
  const std::string_view title = AnalyzerTitle(key);
  const std::optional<std::string_view> first = Line(text, 0), second = Line(text, 1);
  if (title.empty() || !first || !second || !StartsWith(*second, "Kelvane Rev. ")) return false;
  const std::string head = "KELVANE  " + std::string(title);
  constexpr std::string_view kPage = "   Page 1";
  constexpr std::size_t kDate = 16, kMinPad = 2;
  std::string_view line = *first;
  if (line.size() < head.size() + kMinPad + kDate + kPage.size() || !StartsWith(line, head) ||
      line.substr(line.size() - kPage.size()) != kPage)
    return false;
  line = line.substr(head.size(), line.size() - head.size() - kPage.size());
  const std::string_view pad = line.substr(0, line.size() - kDate);
  return pad.find_first_not_of(' ') == std::string_view::npos && DateTimeShape(line.substr(pad.size()));
}

}  // namespace

bool ReportSavedQuery(const std::string& key, std::string_view text) {
  const std::string_view line = FirstLine(text);
  if (line == "File is too large") return true;
  if (key == kReportIncl) return StartsWith(line, "qzfs1") || TextTrimView(line) == "BEGIN INCLUDE TREE";
  if (key == kReportUse) return TextTrimView(line) == "BEGIN USE TREE";
  // The analyzer's reports begin with its banner, as the front end rewrites it or as written,
  // or, as the analyzer writes them, with its page header.
  return StartsWith(line, "BRASK rev. ") || StartsWith(line, "Kelvane Rev. ") || AnalyzerWrittenQuery(key, text);
}
