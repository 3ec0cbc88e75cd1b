// Triage of the analysis report through the widget kit (report_triage.h).
#include "reports/report_triage.h"

#include <algorithm>

#include "analysis/main_window.h"
#include "app.h"
#include "project/setup/setup_tabs.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/triage/message_lists.h"
#include "util/checks.h"
#include "widgets/frame.h"
#include "widgets/label.h"
#include "widgets/marked_text.h"
#include "widgets/menu.h"
#include "widgets/setup_controls.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"
#include "widgets/text_tags.h"
#include "widgets/window.h"

namespace {

constexpr const char* kReport = "REPORT_ANALYSIS";
constexpr const char* kHiddenTag = "triageHidden";
constexpr const char* kNewTag = "triageNew";

std::string AnalysisView(App& app) {
  auto found = app.reports.ReportViewport.find(kReport);
  return found == app.reports.ReportViewport.end() ? "" : found->second.text;
}

// The blocks are those of the text in the view (not of the one before, during a load).
bool BlocksCurrent(App& app, const std::string& view) {
  return GuiMarkedTextGeneration(app.kit, view) == app.reports.triage.blocksGeneration;
}

std::string ProjectIdentity(App& app) {
  return app.setup.session.ProjFilePath + "\n" + app.setup.session.ProjectName;
}

std::string ProjectValue(const App& app, const char* key) {
  auto found = app.project.Project.find(key);
  return found == app.project.Project.end() ? "" : found->second;
}

MessageLists ProjectMessageLists(const App& app) {
  return {ProjectValue(app, "SWITCH_LIST_DISABLE"), ProjectValue(app, "SWITCH_LIST_ENABLE")};
}

std::string Counted(const char* word, long count) { return std::string(word) + " (" + std::to_string(count) + ")"; }

// The bar's labels follow the counts.
void BarCountsShow(KitState& kit, const ReportTriage& t) {
  if (t.bar.empty()) return;
  GuiWidgetConfigure(kit, t.errorsBox, {{"-text", Counted("Errors", t.counts.errors)}});
  GuiWidgetConfigure(kit, t.warningsBox, {{"-text", Counted("Warnings", t.counts.warnings)}});
  GuiWidgetConfigure(kit, t.fyisBox, {{"-text", Counted("FYIs", t.counts.fyis)}});
  GuiWidgetConfigure(kit, t.newBox, {{"-text", Counted("New only", t.compared ? t.changes.added : 0)}});
  GuiWidgetStateSet(kit, t.newBox, t.compared);
}

std::string BarCheck(App& app, const std::string& bar, std::string& var, bool on) {
  var = KitVariableCreate(app.kit, on ? "1" : "0");
  std::string box = GuiCheckboxCreate(app.kit, bar, {.text = "", .variable = var, .command = [&app] {
                                                       AppReportTriageBarRead(app);
                                                     }});
  GuiPack(app.kit, box, {{"-side", "left"}});
  return box;
}

// The right-click entries act on the message the last right click was on. They join the
// view's own right-click menu ("View Source") when it has one, below a separator; otherwise
// they have a menu of their own.
void MenuBuild(App& app, const std::string& view) {
  ReportTriage& t = app.reports.triage;
  const std::string shared = app.reports.ReportViewport[kReport].menu;
  t.menu = shared.empty() ? GuiMenuCreate(app.kit, view) : shared;
  if (!shared.empty()) GuiMenuSeparatorAdd(app.kit, t.menu);
  t.menuFirst = GuiMenuEntryCount(app.kit, t.menu);
  GuiMenuCommandAdd(app.kit, t.menu, [&app] { AppReportMessageDisable(app, app.reports.triage.menuNumber); },
                    "Disable message");
  GuiMenuCommandAdd(app.kit, t.menu, [&app] { AppReportMessageShowOnly(app, app.reports.triage.menuNumber); },
                    "Show only message");
  // The view's own menu pops up through its own binding, which runs first.
  GuiBindPointerAdd(app.kit, view, {"<Button-3>"}, [&app, view, own = shared.empty()](int x, int y) {
    if (AppReportTriageMenuFill(app, GuiMarkedTextLineAt(app.kit, view, x, y)) && own)
      GuiMenuPopup(app.kit, app.reports.triage.menu, view, x, y);
  });
}

// The bar above the analysis report: class check buttons with their counts, New only, and
// the message number field with its note.
void BarBuild(App& app) {
  ReportTriage& t = app.reports.triage;
  const std::string view = AnalysisView(app);
  if (!t.bar.empty() || view.empty() || app.kit.reportNotebook.empty()) return;
  const std::string frame = app.reports.ReportViewport[kReport].frame;
  t.tabLabel = GuiTabDataLabelGet(app.kit, kReport);
  t.bar = GuiFrameCreate(app.kit, GuiTabDataPageGet(app.kit, kReport));
  GuiPack(app.kit, t.bar, {{"-side", "top"}, {"-fill", "x"}, {"-before", frame}});
  // Two rows, so that the whole bar fits the report pane of a window of the default size.
  const std::string classes = GuiFrameCreate(app.kit, t.bar);
  const std::string numbers = GuiFrameCreate(app.kit, t.bar);
  for (const std::string& row : {classes, numbers}) GuiPack(app.kit, row, {{"-side", "top"}, {"-fill", "x"}});
  t.errorsBox = BarCheck(app, classes, t.errorsVar, t.filter.errors);
  t.warningsBox = BarCheck(app, classes, t.warningsVar, t.filter.warnings);
  t.fyisBox = BarCheck(app, classes, t.fyisVar, t.filter.fyis);
  t.newBox = BarCheck(app, classes, t.newVar, t.filter.newOnly);
  GuiPack(app.kit, GuiLabelCreate(app.kit, numbers, "Messages:"), {{"-side", "left"}, {"-padx", "6"}});
  t.numberVar = KitVariableCreate(app.kit, "");
  t.numberEntry = GuiEntryCreate(app.kit, numbers, t.numberVar, 16);
  GuiPack(app.kit, t.numberEntry, {{"-side", "left"}});
  for (const char* key : {"<Return>", "<KP_Enter>"}) GuiBind(app.kit, t.numberEntry, key, [&app] { AppReportTriageBarRead(app); });
  t.resetVar = KitVariableCreate(app.kit, t.resetOnRun ? "1" : "0");
  t.resetBox = GuiCheckboxCreate(app.kit, numbers, {.text = "Clear at next run", .variable = t.resetVar,
                                                    .command = [&app] {
                                                      ReportTriage& tr = app.reports.triage;
                                                      tr.resetOnRun = KitVariableGet(app.kit, tr.resetVar) == "1";
                                                    }});
  GuiPack(app.kit, t.resetBox, {{"-side", "left"}, {"-padx", "6"}});
  t.note = GuiLabelCreate(app.kit, numbers, "", {{"-anchor", "w"}});
  GuiPack(app.kit, t.note, {{"-side", "left"}, {"-fill", "x"}, {"-expand", "1"}, {"-padx", "6"}});
  GuiTextTagConfigure(app.kit, view, kHiddenTag, {{"-elide", "1"}});
  GuiTextTagConfigure(app.kit, view, kNewTag, {{"-lmargin1", "10"}, {"-lmargin2", "10"}, {"-lmargincolor", "orange"}});
  MenuBuild(app, view);
}

// What a load finds in the analysis report, made apart from the toolkit.
struct TriageFound {
  std::vector<MessageBlock> blocks;
  MessageCounts counts;
  MessageFiles files;
  MessageChanges changes;
  bool compared = false;
};

// Compares the report with the previous run's and keeps what the next load compares with: a
// run's report becomes the previous one, saved reports start afresh, a reload compares as
// the run it reloads did. `off` are the numbers the project's lists leave out now.
void ChangesFind(TriageHistory& h, TriageFound& found, ReportLoadKind loading, const std::string& project,
                 bool empty, const MessagesOff& off) {
  const bool sameProject = h.havePrevious && h.previousProject == project;
  if (loading == ReportLoadKind::Run) {
    h.haveBeforeRun = sameProject;
    h.beforeRun = sameProject ? std::move(h.previous) : MessageIdentities{};
    h.beforeRunFiles = sameProject ? std::move(h.previousFiles) : MessageFiles{};
  }
  if (loading != ReportLoadKind::Saved && h.haveBeforeRun && sameProject) {
    found.changes = MessageChangesFind(h.beforeRun, found.blocks, {h.beforeRunFiles, found.files, off});
    found.compared = true;
  }
  if (loading == ReportLoadKind::Saved) h.haveBeforeRun = false;
  if (loading != ReportLoadKind::Reload || !sameProject) {
    h.previous = MessageIdentitiesOf(found.blocks);
    h.previousFiles = found.files;
    h.previousProject = project;
    h.havePrevious = !empty;  // no saved report (or no report at all) is nothing to compare with
  }
}

// The blocks, counts and changes of the report, on a worker thread while the event loop
// turns. The history goes to the worker and comes back; nothing else uses it meanwhile.
TriageFound TriageFind(App& app, const SharedText& text) {
  ReportTriage& t = app.reports.triage;
  TriageFound found;
  const ReportLoadKind loading = t.loading;
  const std::string project = ProjectIdentity(app);
  const MessagesOff off = MessagesOffOf(ProjectMessageLists(app));
  TriageHistory history = std::move(t.history);
  AppReportWhileTurning(app, [&](UtilBackgroundJob&) {
    const std::string_view content(text.str());
    found.blocks = MessageBlocksParse(content);
    found.counts = MessageCountsOf(content, found.blocks);
    found.files = MessageFilesAnalysed(content);
    ChangesFind(history, found, loading, project, content.empty(), off);
  });
  t.history = std::move(history);
  return found;
}

// A run clears the filter when the user asked for it: every class shown, no number, all
// messages rather than the new ones. Numbers disabled in the project stay hidden.
void FilterResetForRun(App& app) {
  ReportTriage& t = app.reports.triage;
  if (t.loading != ReportLoadKind::Run || !t.resetOnRun || t.bar.empty()) return;
  t.filter = {};
  for (const std::string* var : {&t.errorsVar, &t.warningsVar, &t.fyisVar}) KitVariableSet(app.kit, *var, "1");
  KitVariableSet(app.kit, t.newVar, "0");
  KitVariableSet(app.kit, t.numberVar, "");
  GuiLabelSet(app.kit, t.note, "", "");
}

}  // namespace

void AppReportTriageLoaded(App& app) {
  ReportState& r = app.reports;
  ReportTriage& t = r.triage;
  const std::string view = AnalysisView(app);
  if (view.empty()) return;
  BarBuild(app);
  auto text = r.ReportText.find(kReport);
  const SharedText content = text == r.ReportText.end() ? SharedText() : text->second;
  TriageFound found = TriageFind(app, content);
  if (app.kit.destroyed || AnalysisView(app) != view) return;
  t.blocks = std::move(found.blocks);
  t.blocksGeneration = GuiMarkedTextGeneration(app.kit, view);
  t.counts = found.counts;
  t.files = {found.files.size(), app.files.entries.size()};
  t.changes = std::move(found.changes);
  t.compared = found.compared;
  // No report, no count: a tab before the first run keeps its own label.
  if (!t.tabLabel.empty())
    GuiTabDataLabelSet(app.kit, kReport,
                       content.empty() ? t.tabLabel : TriageTabLabel(t.tabLabel, t.counts, t.files));
  BarCountsShow(app.kit, t);
  GuiMarkedTextLinesTag(app.kit, view, kNewTag, MessageMarkedLines(t.blocks, t.changes.isNew));
  FilterResetForRun(app);
  AppReportTriageFilterApply(app);
  if (t.loading == ReportLoadKind::Run)
    UtilHook(app.ports.status.show,
             TriageStatusText(app.setup.session.ProjectName, t.counts, t.compared ? &t.changes : nullptr, t.files));
  t.loading = ReportLoadKind::Saved;
}

void AppReportTriageClear(const ReportContext& ctx) {
  ReportTriage& t = ctx.reports.triage;
  t.blocks.clear();
  t.counts = {};
  t.files = {};
  t.changes = {};
  t.compared = false;
  t.disabled.clear();
  if (!t.tabLabel.empty()) GuiTabDataLabelSet(ctx.kit, kReport, t.tabLabel);
  BarCountsShow(ctx.kit, t);
}

void AppReportTriageFilterApply(App& app) {
  ReportTriage& t = app.reports.triage;
  const std::string view = AnalysisView(app);
  if (view.empty() || t.bar.empty() || !BlocksCurrent(app, view)) return;
  MessageFilter filter = t.filter;
  const MessagesOff off = MessagesOffOf(ProjectMessageLists(app));
  for (int number : t.disabled)
    if (off.Off(number)) filter.hidden.insert(number);
  GuiMarkedTextHide(app.kit, view, kHiddenTag, MessageHiddenLines(t.blocks, filter, t.changes.isNew));
}

void AppReportTriageBarRead(App& app) {
  ReportTriage& t = app.reports.triage;
  if (t.bar.empty()) return;
  t.filter.errors = KitVariableGet(app.kit, t.errorsVar) == "1";
  t.filter.warnings = KitVariableGet(app.kit, t.warningsVar) == "1";
  t.filter.fyis = KitVariableGet(app.kit, t.fyisVar) == "1";
  t.filter.newOnly = KitVariableGet(app.kit, t.newVar) == "1";
  MessageNumberField field = MessageNumberFieldParse(KitVariableGet(app.kit, t.numberVar));
  if (field.error.empty()) {
    t.filter.only = std::move(field.only);
    t.filter.hidden = std::move(field.hidden);
  }
  GuiLabelSet(app.kit, t.note, field.error, field.error.empty() ? "" : "red");
  AppReportTriageFilterApply(app);
}

bool AppReportTriageMenuFill(App& app, int line) {
  ReportTriage& t = app.reports.triage;
  if (t.menu.empty()) return false;
  auto block = std::partition_point(t.blocks.begin(), t.blocks.end(),
                                    [line](const MessageBlock& b) { return b.last < line; });
  const bool found = block != t.blocks.end() && block->first <= line && BlocksCurrent(app, AnalysisView(app));
  t.menuNumber = found ? block->number : 0;
  const std::string n = found ? " #" + std::to_string(block->number) : "";
  GuiMenuEntryLabelSet(app.kit, t.menu, t.menuFirst, "Disable message" + n + " in this project", found);
  GuiMenuEntryLabelSet(app.kit, t.menu, t.menuFirst + 1, "Show only message" + n, found);
  return found;
}

void AppReportMessageDisable(App& app, int number) {
  if (number < 1 || number > kMessageNumberMax) return;
  const MessageLists was = ProjectMessageLists(app);
  const MessageLists lists = MessageListsDisable(was, number);
  // Only a list that changed is written: a key the project did not have stays out.
  if (lists.disable != was.disable) app.project.Project["SWITCH_LIST_DISABLE"] = lists.disable;
  if (lists.enable != was.enable) app.project.Project["SWITCH_LIST_ENABLE"] = lists.enable;
  SetupScreenRefresh(app);
  app.reports.triage.disabled.insert(number);
  AppReportTriageFilterApply(app);
}

void AppReportMessageShowOnly(App& app, int number) {
  ReportTriage& t = app.reports.triage;
  if (t.bar.empty() || number < 1) return;
  KitVariableSet(app.kit, t.numberVar, std::to_string(number));
  AppReportTriageBarRead(app);
}
