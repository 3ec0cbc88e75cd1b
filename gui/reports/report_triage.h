// Triage of the analysis report: the counts of a run in the status line and the tab label,
// the filter bar above the report (classes, message numbers, new messages only), the
// right-click entries that disable a message in the project or show it alone, and what
// changed since the previous run. Hidden messages leave the view, which then holds the
// shown ones only (GuiMarkedTextHide).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "reports/triage/message_blocks.h"
#include "reports/triage/message_filter.h"
#include "reports/triage/message_match.h"
#include "reports/triage/triage_text.h"

struct ReportContext;  // report_context.h

// Where the reports being loaded come from: a run, a reload of the run's reports, or the
// project's saved reports.
enum class ReportLoadKind { Run, Reload, Saved };

// What the next load compares with: the messages of the last report of the project
// `previousProject`, and of the one before the last run (what a reload compares with), each
// with the files its report analysed.
struct TriageHistory {
  MessageIdentities previous;
  MessageIdentities beforeRun;
  MessageFiles previousFiles, beforeRunFiles;
  bool haveBeforeRun = false;
  std::string previousProject;
  bool havePrevious = false;
};

struct ReportTriage {
  // Set before each load of all reports, back to Saved once the load has finished.
  ReportLoadKind loading = ReportLoadKind::Saved;

  // The filter bar and the right-click menu (built with the first load).
  std::string bar, errorsBox, warningsBox, fyisBox, newBox, numberEntry, note, menu;
  std::string resetBox;
  std::string errorsVar, warningsVar, fyisVar, newVar, numberVar, resetVar;
  std::string tabLabel;  // the analysis report's own tab label
  int menuNumber = 0;    // the message the right-click menu is for
  int menuFirst = 0;     // the index of the first triage entry in the menu

  // The filter, kept for the session (and cleared by a run when `resetOnRun`, the user's
  // choice in the bar). The numbers disabled from the menu stay hidden in the report shown
  // while the project's lists disable them, and are forgotten when the reports are emptied
  // (another project, the next run, which leaves them out itself).
  MessageFilter filter;
  bool resetOnRun = false;
  std::set<int> disabled;
  // The filter as last applied to the report, the numbers disabled from the menu with it; and
  // what runs after each apply and each clear (the findings table follows them).
  MessageFilter applied;
  std::function<void()> shownChanged;

  // The report shown, and the view's text generation it was found in: while a load replaces
  // the text, the blocks are of the text before and neither filter nor menu uses them.
  std::vector<MessageBlock> blocks;
  unsigned blocksGeneration = 0;
  MessageCounts counts;
  TriageFiles files;  // the files the report analysed, of the file list's
  MessageChanges changes;
  bool compared = false;  // `changes` holds a comparison with the previous run

  TriageHistory history;
};

// After every load of the reports: blocks and counts, the comparison with the previous run
// (after a run or a reload of its reports), the bar, the tab label, the filter and, after a
// run, the status line. The blocks and the comparison are made on a worker thread while the
// window keeps redrawing: a report of 400,000 messages takes half a second.
void AppReportTriageLoaded(const ReportContext& ctx);
// The reports were emptied: no blocks, the tab's own label, no number disabled from the menu.
void AppReportTriageClear(const ReportContext& ctx);
// Hides the blocks the filter and the disabled numbers hide.
void AppReportTriageFilterApply(const ReportContext& ctx);
// Reads the bar's check buttons and number field into the filter and applies it; a bad number
// field keeps the previous numbers and says why beside the field.
void AppReportTriageBarRead(const ReportContext& ctx);
// The right-click entries for the message at a line of the analysis report; false (and the
// entries unusable) when the line holds no message.
bool AppReportTriageMenuFill(const ReportContext& ctx, int line);
// Adds the number to the project's list of messages to disable, takes it out of the list of
// messages to enable (which would win) and hides its blocks.
void AppReportMessageDisable(const ReportContext& ctx, int number);
// Shows only the message number.
void AppReportMessageShowOnly(const ReportContext& ctx, int number);
