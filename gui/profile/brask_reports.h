// The report table of the product profile: for each report key one string of four fields
// "sequence:extension:label:checkbox key" ("none" for no file or no checkbox), and its parsed
// form, which the report store and the main window read instead of the strings.
#pragma once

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

// One report of the table.
struct ReportEntry {
  std::string key;       // "REPORT_XREF"
  std::string exten;     // extension of the report file; empty when it has no file
  std::string label;     // label of its tab and menu entries
  std::string box;       // checkbox key that switches it on; empty when always enabled
  std::string sequence;  // "03": its place among the tabs and menu entries
};

// One row of the table; std::invalid_argument when the value does not hold four fields.
ReportEntry ReportMasterRowParse(std::string_view key, std::string_view value);

// Every report of the table, the merged one included, in sequence order.
std::vector<ReportEntry> BRASK_ReportMasterParse();

// The reports other than the merged one, in sequence order (the report tabs and the report
// menu entries). The table is parsed on the first call and kept as a constant.
const std::vector<ReportEntry>& ReportCatalogueOrdered();
