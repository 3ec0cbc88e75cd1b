// The batch check's findings: the analysis report's message blocks (the triage's parser) as
// compiler-style lines, the summary line, the comparison with the previous analysis report
// (the triage's new and fixed rule) and the exit status they make.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/check_options.h"
#include "reports/text/report_markup.h"
#include "reports/triage/message_blocks.h"
#include "reports/triage/message_lists.h"
#include "reports/triage/message_match.h"

struct CheckFindings {
  std::vector<std::string> lines;         // "FILE:LINE: error #N: text", one per message
  MessageCounts counts;
  std::optional<MessageChanges> changes;  // none without a previous report
};

// The include file that the analysed source brought in through its INCLUDE line at `line`,
// by the name that the report gives; empty when it is not found.
using CheckIncludeFind =
    std::function<std::string(const std::string& source, std::int64_t line, const std::string& name)>;

// The findings of the analysis report's text. A location's file is named by its absolute
// path (a display name of the file list leads back to it); a message in an include file
// ("FILE:UNIT line 5.3 (decl.inc):") by the include file's path and its own line, as a
// compiler names it, when `includeFind` finds it; a message without a location is named by
// `fallback` (the project file). `previous` is the analysis report already in the output
// folder; `off` the numbers the project's lists leave out.
CheckFindings CheckFindingsOf(const std::string& report, const std::optional<std::string>& previous,
                              const std::vector<ReportFileName>& fileList, const std::string& fallback,
                              const MessagesOff& off, const CheckIncludeFind& includeFind = {});

// "demo: 1 error, 7 warnings, 0 FYIs (1 new, 0 fixed)"; without a previous report
// "(no previous report to compare with)" in the brackets.
std::string CheckSummaryLine(const std::string& project, const CheckFindings& findings);

// 2 when something at or above the level was found, else 0. Without a previous report no
// message is new.
int CheckExitStatus(const CheckFindings& findings, CheckFailOn failOn);
