// The findings table's commands: the step to the next and previous finding, the rows'
// locations, their right-click menu and the export (findings_view.h).
#include <algorithm>

#include "reports/findings/findings_export.h"
#include "reports/findings_view.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "util/checks.h"
#include "util/diag.h"
#include "widgets/marked_text.h"
#include "widgets/menu.h"
#include "widgets/source_view.h"
#include "widgets/text_copy.h"
#include "widgets/text_tags.h"
#include "widgets/treeview.h"
#include "widgets/window.h"

namespace {

constexpr const char* kReport = "REPORT_ANALYSIS";
constexpr const char* kCurrentTag = "findingCurrent";

// The one state that all these commands share; it is looked up at each use, also by the menu
// entries when they are clicked.
FindingsView& View(const ReportContext& ctx) { return ctx.reports.findings; }

// Null both for an index outside the rows and for a finding without a location, so callers need a
// single test before they open a file.
const FindingFile* FileOf(const FindingsView& v, int row) {
  if (row < 0 || row >= static_cast<int>(v.findings.rows.size())) return nullptr;
  return v.findings.FileOf(v.findings.rows[row]);
}

// The shown rows in the order the user sees them: group after group when grouped.
std::vector<int> StepSequence(const FindingsView& v) {
  // Groups count only while the table is on screen. Groups {0, 3} and {1} give the sequence 0, 3,
  // 1; with the report shown instead, the step follows the ungrouped order.
  if (v.grouping == FindingGrouping::None || !v.tableShown) return v.shown;
  std::vector<int> sequence;
  sequence.reserve(v.shown.size());
  for (const FindingGroup& g : v.groups) sequence.insert(sequence.end(), g.rows.begin(), g.rows.end());
  return sequence;
}

// With the report shown: its block scrolled into view and marked.
void ReportBlockShow(const ReportContext& ctx, int row) {
  // The row must be valid, since it is used unchecked; FindingsViewStep passes one from its
  // sequence.
  const FindingsView& v = View(ctx);
  const std::string text = ctx.reports[ReportId::Analysis].view.text;
  const auto& blocks = ctx.reports.triage.blocks;
  const int block = v.findings.rows[row].block;
  // Nothing is marked without a text widget or when the row's block is not among the triage's
  // current blocks.
  if (text.empty() || block >= static_cast<int>(blocks.size())) return;
  const MessageBlock& b = blocks[block];
  GuiTextTagConfigure(ctx.kit, text, kCurrentTag, {{"-background", "light yellow"}});
  // Lines of the report as loaded: the view knows where they are while others are hidden.
  GuiMarkedTextLinesTag(ctx.kit, text, kCurrentTag, {{b.first, b.head}});
  GuiTextShow(ctx.kit, text, GuiMarkedTextIndex(ctx.kit, text, b.head, 0));
}

// Runs an entry's action with the message number of the row that was right-clicked. That row is a
// stored index, so it is checked against the current rows before use.
void MenuAction(const ReportContext& ctx, const std::function<void(const FindingsViewHooks&, int number)>& act) {
  const FindingsView& v = View(ctx);
  if (v.menuRow < 0 || v.menuRow >= static_cast<int>(v.findings.rows.size())) return;
  act(v.hooks, v.findings.rows[v.menuRow].number);
}

}  // namespace

// The rows' right-click menu: Copy, then the message's own entries.
void FindingsViewMenuBuild(const ReportContext& ctx) {
  // The order of the entries matters: Copy is 0, the separator 1, and the three message entries
  // are 2, 3 and 4, the positions at which FindingsViewMenuPopup sets their labels. An entry added
  // above them must shift those numbers too. The row is read when an entry is clicked, so the menu
  // is built once and serves whichever row was last right-clicked.
  FindingsView& v = View(ctx);
  v.menu = GuiMenuCreate(ctx.kit, v.tree);
  GuiMenuCommandAdd(ctx.kit, v.menu, [ctx] {
    const FindingsView& view = View(ctx);
    if (view.menuRow >= 0) GuiClipboardSet(ctx.kit, FindingsViewRowLine(view, view.menuRow));
  }, "Copy");
  GuiMenuSeparatorAdd(ctx.kit, v.menu);
  GuiMenuCommandAdd(ctx.kit, v.menu, [ctx] {
    MenuAction(ctx, [](const FindingsViewHooks& h, int n) { UtilHook(h.disable, n); });
  }, "Disable message");
  GuiMenuCommandAdd(ctx.kit, v.menu, [ctx] {
    MenuAction(ctx, [](const FindingsViewHooks& h, int n) { UtilHook(h.showOnly, n); });
  }, "Show only message");
  GuiMenuCommandAdd(ctx.kit, v.menu, [ctx] {
    MenuAction(ctx, [](const FindingsViewHooks& h, int n) { UtilHook(h.explain, n); });
  }, "Explain message");
}

void FindingsViewMenuPopup(const ReportContext& ctx, int x, int y) {
  FindingsView& v = View(ctx);
  const std::string id = GuiTreeviewRowAt(ctx.kit, v.tree, x, y);
  // A finding's row has the id "r" and its index, so "r12" is row 12. Other ids, and a place
  // without a row, give -1 and no menu. An id that begins with "r" must go on with digits, or
  // std::stoi throws.
  v.menuRow = id.size() > 1 && id[0] == 'r' ? std::stoi(id.substr(1)) : -1;
  if (v.menuRow < 0 || v.menuRow >= static_cast<int>(v.findings.rows.size())) return;
  // The row is selected first, so that the user sees which finding the menu acts on.
  FindingsViewSelect(ctx, v.menuRow);
  const std::string n = " #" + std::to_string(v.findings.rows[v.menuRow].number);
  // The labels name the message, for number 32 "Disable message #32 in this project".
  GuiMenuEntryLabelSet(ctx.kit, v.menu, 2, "Disable message" + n + " in this project", true);
  GuiMenuEntryLabelSet(ctx.kit, v.menu, 3, "Show only message" + n, true);
  GuiMenuEntryLabelSet(ctx.kit, v.menu, 4, "Explain message" + n, true);
  GuiMenuPopup(ctx.kit, v.menu, v.tree, x, y);
}

// The finding as its compiler-style export line without the line end, for the clipboard and the
// status line; empty for an index outside the rows.
std::string FindingsViewRowLine(const FindingsView& v, int row) {
  if (row < 0 || row >= static_cast<int>(v.findings.rows.size())) return "";
  std::string line = FindingsExportText(v.findings, {row}, FindingsFormat::Compiler);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

// Moves the selection along the sequence the user sees and lets the report and the source view
// follow. False when there is no switch bar or no finding is shown, and then nothing is selected.
bool FindingsViewStep(const ReportContext& ctx, bool backwards) {
  FindingsView& v = View(ctx);
  if (v.switchBar.empty()) return false;
  // The shown rows are remade before StepSequence reads them, so the step does not run along an
  // outdated list.
  if (!v.treeCurrent) FindingsViewShownMake(ctx);
  const std::optional<int> next = FindingStep(StepSequence(v), v.selected, backwards);
  if (!next) return false;
  FindingsViewSelect(ctx, *next);
  if (!v.tableShown) ReportBlockShow(ctx, *next);
  // The step does not open the source view by itself: it only moves one that is already shown, and
  // a finding without a file leaves it as it is.
  if (GuiSourceViewShownQuery(ctx.kit) && FileOf(v, *next)) {
    FindingsViewSourceOpen(ctx, *next);
    // The keys stay with the main window, so the next F4 steps on through the findings.
    GuiFocusForce(ctx.kit, v.tableShown ? v.tree : ctx.reports[ReportId::Analysis].view.text);
  }
  const Finding& r = v.findings.rows[*next];
  // The line is cut to 200 bytes before " (new)" is added, so a long message cannot push the mark
  // out.
  UtilHook(ctx.ports.status.show, FindingsViewRowLine(v, *next).substr(0, 200) + (r.isNew ? " (new)" : ""));
  return true;
}

// Opens the finding's place through the location port. Without a file or a connected port nothing
// happens.
void FindingsViewLocationOpen(const ReportContext& ctx, int row) {
  const FindingsView& v = View(ctx);
  const FindingFile* file = FileOf(v, row);
  if (!file || !ctx.ports.location.open) return;
  ctx.ports.location.open(file->path, std::to_string(v.findings.rows[row].line));
}

// The same for the source view, which FindingsViewStep also uses to keep it on the current
// finding.
void FindingsViewSourceOpen(const ReportContext& ctx, int row) {
  const FindingsView& v = View(ctx);
  const FindingFile* file = FileOf(v, row);
  if (!file || !ctx.reports.sourceViewOpen) return;
  ctx.reports.sourceViewOpen(file->path, std::to_string(v.findings.rows[row].line));
}

void FindingsViewExport(const ReportContext& ctx) {
  FindingsView& v = View(ctx);
  if (!v.hooks.saveFile) return;
  // The export takes the rows as shown, filtered and in the sequence of StepSequence, so they must
  // be up to date first.
  if (!v.treeCurrent) FindingsViewShownMake(ctx);
  // The chooser starts where a report's Save As does (the project's folder).
  const std::string path = v.hooks.saveFile({.title = "Export Findings",
                                             .initialdir = ctx.layout.defdir,
                                             .initialfile = "findings.err",
                                             .defaultextension = ".err",
                                             .filetypes = {{"Compiler-style list", ".err"},
                                                           {"Compiler-style list", ".txt"},
                                                           {"CSV", ".csv"},
                                                           {"JSON", ".json"}}});
  // An empty path means that the chooser was cancelled.
  if (path.empty()) return;
  // The project's own sources are never written over, whatever the chooser was told.
  if (ReportSourceFileQuery(ctx, path)) {
    ctx.diag.ui.dialog(DialogKind::Error, "Error", "\"" + path + "\" is a source file of the project: the findings were not written there.");
    return;
  }
  // The format follows the extension of the chosen path, not the file type picked in the chooser:
  // "list.csv" gives CSV, "findings.err" and "list.txt" give compiler-style lines.
  const std::string text = FindingsExportText(v.findings, StepSequence(v), FindingsFormatOfPath(path));
  if (const std::string error = FindingsExportWrite(path, text); !error.empty()) {
    ctx.diag.ui.dialog(DialogKind::Error, "Error", "Can't create file \"" + path + "\":\n" + error);
    return;
  }
  // Reached only after a successful write. The count is of the rows written: with 3 of 8 findings
  // shown it says 3.
  UtilHook(ctx.ports.status.show, "Findings - Exported " + std::to_string(StepSequence(v).size()) + " to " + path);
}
