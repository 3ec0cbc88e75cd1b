/*
 * Builds the status and tab texts from the counts, and appends a number to the disable list unless
 * a word there already names it.
 */
#include "reports/triage/triage_text.h"

#include "base/text_case.h"

std::string TriageStatusText(const std::string& project, const MessageCounts& counts, const MessageChanges* changes) {
  return project + " - Analyzed: " + MessageCountsText(counts) + (changes ? MessageChangesText(*changes) : "");
}

std::string TriageTabLabel(const std::string& label, const MessageCounts& counts) {
  return label + " (" + std::to_string(counts.Total()) + ")";
}

std::string TriageDisableListAdd(const std::string& list, int number) {
  const std::string n = std::to_string(number);
  for (std::size_t at = 0; at < list.size();) {
    while (at < list.size() && (list[at] == ' ' || list[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < list.size() && list[end] != ' ' && list[end] != '\t') ++end;
    std::string_view word = std::string_view(list).substr(at, end - at);
    // "-O=" is tested first, since removing just "-O" would leave "=31", which never equals the
    // number.
    if (word.starts_with("-O=")) word.remove_prefix(3);
    else if (word.starts_with("-O")) word.remove_prefix(2);
    // Whole words are compared, so 31 is still added to a list that holds 310.
    if (word == n) return list;
    at = end;
  }
  // Blanks go from the ends only: " 12 31 " with 7 becomes "12 31 7".
  const std::string_view kept = TextTrimView(list, " \t");
  return kept.empty() ? n : std::string(kept) + " " + n;
}
