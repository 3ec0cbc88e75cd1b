// Recognising a report file as the front end saves it, by the beginning of its text: a save
// replaces or deletes only such a file (or one it wrote itself in this program run).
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

}  // namespace

bool ReportSavedQuery(const std::string& key, std::string_view text) {
  const std::string_view line = FirstLine(text);
  if (line == "File is too large") return true;
  if (key == kReportIncl) return StartsWith(line, "qzfs1") || TextTrimView(line) == "BEGIN INCLUDE TREE";
  if (key == kReportUse) return TextTrimView(line) == "BEGIN USE TREE";
  // The analyzer's reports begin with its banner, as the front end rewrites it or as written.
  return StartsWith(line, "BRASK rev. ") || StartsWith(line, "Kelvane Rev. ");
}
