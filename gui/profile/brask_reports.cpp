/*
 * Turns the colon-separated rows of the report table into ReportEntry records, sorts them by
 * sequence and caches the list without the merged report. A row with the wrong number of fields
 * raises an exception instead of giving a half-filled entry.
 */
#include "profile/brask_reports.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::string NoneIsEmpty(std::string_view field) {
  return field == "none" ? std::string() : std::string(field);
}

}  // namespace

ReportEntry ReportMasterRowParse(std::string_view key, std::string_view value) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t colon; (colon = value.find(':', start)) != std::string_view::npos;
       start = colon + 1)
    fields.push_back(value.substr(start, colon - start));
  // The text after the last colon is a field too, so an empty value counts as one field. A colon
  // inside a label would make five, and both are rejected below.
  fields.push_back(value.substr(start));
  if (fields.size() != 4)
    throw std::invalid_argument("report table row " + std::string(key) + " has " +
                                std::to_string(fields.size()) + " fields, not 4");
  return {.key = std::string(key),
          .exten = NoneIsEmpty(fields[1]),
          .label = std::string(fields[2]),
          .box = NoneIsEmpty(fields[3]),
          .sequence = std::string(fields[0])};
}

std::vector<ReportEntry> BRASK_ReportMasterParse() {
  std::vector<ReportEntry> out;
  for (const auto& [key, value] : BRASK_ReportMaster) out.push_back(ReportMasterRowParse(key, value));
  // Sequences compare as text, which needs equal digit counts: "10" would sort before "7", but not
  // before "07".
  std::stable_sort(out.begin(), out.end(),
                   [](const ReportEntry& a, const ReportEntry& b) { return a.sequence < b.sequence; });
  return out;
}

const std::vector<ReportEntry>& ReportCatalogueOrdered() {
  // A constant made from the constant table: parsed once, never changed afterwards.
  static const std::vector<ReportEntry> ordered = [] {
    std::vector<ReportEntry> all = BRASK_ReportMasterParse();
    std::erase_if(all, [](const ReportEntry& r) { return r.key == REPORT_MERGED; });
    return all;
  }();
  return ordered;
}
