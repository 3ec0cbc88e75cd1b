// The findings table on the analysis report's page: a switch between the report's text and
// the table (kept for the session), the table with its sort, groups and details pane, the
// step to the next and previous finding (F4 and Shift+F4 in the main window), the rows'
// right-click menu and the export of the shown findings. The rows come from the triage's
// message blocks (reports/findings); the table follows the triage's filter.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/findings/findings.h"
#include "reports/findings/findings_order.h"
#include "util/window_slots.h"

struct ReportContext;  // report_context.h

// What the table asks of the others (gui/bind fills them; an empty one does nothing).
struct FindingsViewHooks {
  std::function<bool()> editorFound;               // an editor opens files at a line
  std::function<void(int number)> disable;         // AppReportMessageDisable
  std::function<void(int number)> showOnly;        // AppReportMessageShowOnly
  std::function<void(int number)> explain;         // the message's entry in the help
  std::function<std::string(const FileDialogRequest&)> saveFile;  // the save chooser
};

struct FindingsView {
  // The widgets, made with the report views.
  std::string switchBar, modeVar, reportButton, tableButton;
  std::string table;  // the frame that takes the report's place
  std::string shownLabel;  // on the switch's bar: how many findings the filter shows
  std::string groupVar, groupBox, expandButton, collapseButton;
  std::string tree, details, sourceButton, editorButton, menu;
  std::vector<std::string> marks;  // the class marks' images: error, warning, FYI, new
  bool tableShown = false;         // the user's choice, kept for the session

  // The rows, made from the triage's blocks when first needed after they changed.
  Findings findings;
  bool stale = true;
  std::pair<const void*, unsigned> madeFrom{};  // the triage's blocks and text generation
  FindingSort sort;
  FindingGrouping grouping = FindingGrouping::None;
  std::vector<int> shown;            // the rows the filter shows, in the table's order
  std::vector<FindingGroup> groups;  // with a grouping: the groups of `shown`
  std::vector<char> groupFilled;     // per group: its rows are in the tree
  std::vector<char> inserted;        // per row: it is in the tree (maybe detached)
  bool treeCurrent = false;          // the tree shows `shown` as it is now
  unsigned fillGeneration = 0;       // a fill in slices stops when this changes
  // Without a grouping: `shown[0, fillNext)` are the tree's rows; the rest follow from the
  // event loop, slice by slice, while the table is in use.
  std::size_t fillNext = 0;
  std::size_t firstRows = 200;  // rows put in at once (more than a window shows)
  std::optional<int> selected;       // the row selected, or last stepped to
  int menuRow = -1;                  // the row of the last right click

  FindingsViewHooks hooks;
};

// Makes the switch and the table on the analysis report's page (once the page's view exists).
void FindingsViewCreate(const ReportContext& ctx);
// The rows follow the triage (its blocks, its filter): after each apply of the filter and
// each clear of the reports.
void FindingsViewUpdate(const ReportContext& ctx);
// The switch: the table (true) or the report's text in the page.
void FindingsViewModeSet(const ReportContext& ctx, bool table);
// Sorts by a column (a click on its heading: ascending, then descending).
void FindingsViewSortClick(const ReportContext& ctx, FindingColumn column);
void FindingsViewGroupingSet(const ReportContext& ctx, FindingGrouping grouping);
// Opens or closes every group.
void FindingsViewExpandAll(const ReportContext& ctx, bool open);
// Selects a row: in the table (its group opened) or, with the report shown, its block.
void FindingsViewSelect(const ReportContext& ctx, int row);
// F4 and Shift+F4: the next or previous shown finding in the current order; the source view
// follows when it is open. False when no finding is shown.
bool FindingsViewStep(const ReportContext& ctx, bool backwards);
// The row's location opened as a link click does; in the built-in source view.
void FindingsViewLocationOpen(const ReportContext& ctx, int row);
void FindingsViewSourceOpen(const ReportContext& ctx, int row);
// "path:12: warning #32: text" of the row, as Copy puts it on the clipboard.
std::string FindingsViewRowLine(const FindingsView& v, int row);
// Reports > Export Findings...: the shown findings, in the current order, to a file of the
// chosen type (by its extension: .csv, .json, else compiler-style lines).
void FindingsViewExport(const ReportContext& ctx);
// The rows' right-click menu (Copy, Disable, Show only, Explain), and its popup for the row
// at a position in the tree.
void FindingsViewMenuBuild(const ReportContext& ctx);
void FindingsViewMenuPopup(const ReportContext& ctx, int x, int y);
// Brings the rows up to date with the triage (FindingsViewUpdate does this as needed), and
// `shown` from them in the current order under the triage's filter.
void FindingsViewRowsMake(const ReportContext& ctx);
void FindingsViewShownMake(const ReportContext& ctx);
// True while shown rows are still to be put into the tree from the event loop.
bool FindingsViewFilling(const FindingsView& v);
