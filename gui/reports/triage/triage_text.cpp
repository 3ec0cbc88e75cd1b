/*
 * Builds the status line and the tab label from counts already made; both word partial coverage
 * through FilesPart, so it reads alike in each.
 */
#include "reports/triage/triage_text.h"

namespace {

std::string FilesPart(const TriageFiles& f) {
  return std::to_string(f.analysed) + " of " + std::to_string(f.listed) + " files";
}

}  // namespace

std::string TriageStatusText(const std::string& project, const MessageCounts& counts, const MessageChanges* changes,
                             const TriageFiles& files) {
  // Part() is false for 0 of 27 as well as for 27 of 27, so neither shows a file count.
  const std::string analyzed = files.Part() ? " - Analyzed " + FilesPart(files) + ": " : " - Analyzed: ";
  return project + analyzed + MessageCountsText(counts) + (changes ? MessageChangesText(*changes) : "");
}

std::string TriageTabLabel(const std::string& label, const MessageCounts& counts, const TriageFiles& files) {
  const std::string part = files.Part() ? " in " + FilesPart(files) : "";
  return label + " (" + std::to_string(counts.Total()) + part + ")";
}
