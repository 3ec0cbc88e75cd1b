// The texts of the triage: the status line after a run and the analysis report's tab label.
#pragma once

#include <cstddef>
#include <string>

#include "reports/triage/message_blocks.h"
#include "reports/triage/message_match.h"

// How many files the report analysed, of how many in the file list.
struct TriageFiles {
  std::size_t analysed = 0;  // 0: the report names none
  std::size_t listed = 0;
  // Whether the report covers fewer files than the list holds.
  bool Part() const { return analysed > 0 && analysed < listed; }
};

// "<project> - Analyzed: 2 errors, 14 warnings, 3 FYIs", or "<project> - Analyzed 1 of 27
// files: ..." when the run analysed only part of the list, with " (5 new, 3 fixed)" when
// `changes` (the comparison with the previous run) is given.
std::string TriageStatusText(const std::string& project, const MessageCounts& counts, const MessageChanges* changes,
                             const TriageFiles& files = {});
// "1 Analysis Report (19)": the tab's own label and the total; "(19 in 1 of 27 files)" for
// part of the list.
std::string TriageTabLabel(const std::string& label, const MessageCounts& counts, const TriageFiles& files = {});
