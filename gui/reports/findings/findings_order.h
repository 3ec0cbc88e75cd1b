// The order of the findings table: a stable sort by one column, the triage's filter, the
// groups by file or by message number, and the step to the next or previous finding.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/findings/findings.h"
#include "reports/triage/message_filter.h"

enum class FindingColumn { Class, Number, File, Line, Unit, Text };
inline constexpr int kFindingColumnCount = 6;

// No column: report order.
struct FindingSort {
  std::optional<FindingColumn> column;
  bool descending = false;
  // A click on a column's heading: that column ascending, again descending, again ascending.
  FindingSort Clicked(FindingColumn clicked) const;
};

// The rows' indices sorted; rows that compare equal keep report order (also descending).
// Class sorts errors first, then warnings, then FYIs; File by the name the report gives.
std::vector<int> FindingsOrder(const Findings& f, const FindingSort& sort);

// The rows of `order` that the filter shows, in that order.
std::vector<int> FindingsShown(const Findings& f, const std::vector<int>& order, const MessageFilter& filter);

// "Shown 3 of 8" when the filter hides some, else empty.
std::string FindingsShownText(std::size_t shown, std::size_t total);

enum class FindingGrouping { None, File, Message };

// One group: its label with its count ("main.F90 (3)", "WARNING #32 (2)"; a file's group is
// labelled by the file's name without its folders), the file as the report names it (by
// file; empty for the findings without a file) and its rows in the order given. Groups come
// in the order of their first row; two files of one name in different folders are two groups.
struct FindingGroup {
  std::string label;
  std::string file;
  std::vector<int> rows;
};
std::vector<FindingGroup> FindingsGroup(const Findings& f, const std::vector<int>& shown, FindingGrouping grouping);

// The row after (or before) `current` in the sequence, wrapping at its ends; the first (the
// last) when `current` is not in it; nothing when the sequence is empty.
std::optional<int> FindingStep(const std::vector<int>& sequence, std::optional<int> current, bool backwards);
