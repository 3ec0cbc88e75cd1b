// The report catalogue of the product profile: for each report key, one string of four
// fields "sequence:extension:label:checkbox key" ("none" for no file or no checkbox).
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> BRASK_ReportMaster{{
    {"REPORT_ANALYSIS", "01:lnt:1 Analysis Report:none"},
    {"REPORT_STATISTICS", "02:stt:2 Statistics:STATISTICS"},
    {"REPORT_XREF", "03:xrf:3 Cross Reference:XREF"},
    {"REPORT_CALLTREE", "04:tre:4 Call Tree:CTREE"},
    {"REPORT_USE", "05:use:5 Use Hierarchy:USE"},
    {"REPORT_INCL", "06:inc:6 Include Tree:INCL"},
    {"REPORT_MERGED", "07:none:Merged Report:none"},
}};

inline constexpr std::string_view REPORT_MERGED = "REPORT_MERGED";

struct ReportEntry {
  std::string key;
  std::string exten;
  std::string label;
  std::string box;  // empty when the report is always enabled
};

// The reports other than the merged one, ordered by their catalogue strings.
inline std::vector<ReportEntry> ReportCatalogueOrdered() {
  std::vector<std::pair<std::string_view, std::string_view>> rows;
  for (const auto& row : BRASK_ReportMaster)
    if (row.first != REPORT_MERGED) rows.push_back(row);
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<ReportEntry> out;
  for (const auto& [key, value] : rows) {
    std::string fields[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
      size_t end = i == 3 ? value.size() : value.find(':', start);
      fields[i] = std::string(value.substr(start, end - start));
      start = end + 1;
    }
    out.push_back({std::string(key), fields[1], fields[2], fields[3] == "none" ? "" : fields[3]});
  }
  return out;
}
