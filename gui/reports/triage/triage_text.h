// The texts of the triage: the status line after a run, the analysis report's tab label,
// and the project's list of messages to disable with one more number.
#pragma once

#include <string>

#include "reports/triage/message_blocks.h"
#include "reports/triage/message_match.h"

// "<project> - Analyzed: 2 errors, 14 warnings, 3 FYIs", with " (5 new, 3 fixed)" when
// `changes` (the comparison with the previous run) is given.
std::string TriageStatusText(const std::string& project, const MessageCounts& counts, const MessageChanges* changes);
// "1 Analysis Report (19)": the tab's own label and the total.
std::string TriageTabLabel(const std::string& label, const MessageCounts& counts);
// The list (numbers separated by blanks, as the option control holds it) with the number
// added at its end; unchanged when the number is already there ("31", "-O31" or "-O=31").
std::string TriageDisableListAdd(const std::string& list, int number);
