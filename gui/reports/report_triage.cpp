// Triage of the analysis report through the widget kit (report_triage.h).
#include "reports/report_triage.h"

#include <algorithm>

#include "project/project_settings.h"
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

constexpr ReportId kReport = ReportId::Analysis;
constexpr const char* kNewTag = "triageNew";

std::string AnalysisView(const ReportContext& ctx) {
  return ctx.reports[kReport].view.text;
}

// The analysis report's tab (the tabs are named by the report keys).
const std::string& Tab(const ReportContext& ctx) {
  return ctx.reports[kReport].key;
}

// The blocks are those of the text in the view (not of the one before, during a load).
bool BlocksCurrent(const ReportContext& ctx, const std::string& view) {
  return GuiMarkedTextGeneration(ctx.kit, view) == ctx.reports.triage.blocksGeneration;
}

std::string ProjectIdentity(const ReportContext& ctx) {
  return ctx.session.ProjFilePath + "\n" + ctx.session.ProjectName;
}

std::string ProjectValue(const ReportContext& ctx, const char* key) {
  auto found = ctx.project.Project.find(key);
  return found == ctx.project.Project.end() ? "" : found->second;
}

MessageLists ProjectMessageLists(const ReportContext& ctx) {
  return {ProjectValue(ctx, "SWITCH_LIST_DISABLE"), ProjectValue(ctx, "SWITCH_LIST_ENABLE")};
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

std::string BarCheck(const ReportContext& ctx, const std::string& bar, std::string& var, bool on) {
  var = KitVariableCreate(ctx.kit, on ? "1" : "0");
  std::string box = GuiCheckboxCreate(ctx.kit, bar, {.text = "", .variable = var, .command = [ctx] {
                                                       AppReportTriageBarRead(ctx);
                                                     }});
  GuiPack(ctx.kit, box, {{"-side", "left"}});
  return box;
}

// The right-click entries act on the message the last right click was on. They join the
// view's own right-click menu ("View Source") when it has one, below a separator; otherwise
// they have a menu of their own.
void MenuBuild(const ReportContext& ctx, const std::string& view) {
  ReportTriage& t = ctx.reports.triage;
  const std::string shared = ctx.reports[kReport].view.menu;
  t.menu = shared.empty() ? GuiMenuCreate(ctx.kit, view) : shared;
  if (!shared.empty()) GuiMenuSeparatorAdd(ctx.kit, t.menu);
  t.menuFirst = GuiMenuEntryCount(ctx.kit, t.menu);
  GuiMenuCommandAdd(ctx.kit, t.menu, [ctx] { AppReportMessageDisable(ctx, ctx.reports.triage.menuNumber); },
                    "Disable message");
  GuiMenuCommandAdd(ctx.kit, t.menu, [ctx] { AppReportMessageShowOnly(ctx, ctx.reports.triage.menuNumber); },
                    "Show only message");
  GuiMenuCommandAdd(ctx.kit, t.menu, [ctx] {
    UtilHook(ctx.reports.findings.hooks.explain, ctx.reports.triage.menuNumber);
  }, "Explain message");
  // The view's own menu pops up through its own binding, which runs first.
  GuiBindPointerAdd(ctx.kit, view, {"<Button-3>"}, [ctx, view, own = shared.empty()](int x, int y) {
    if (AppReportTriageMenuFill(ctx, GuiMarkedTextLineAt(ctx.kit, view, x, y)) && own)
      GuiMenuPopup(ctx.kit, ctx.reports.triage.menu, view, x, y);
  });
}

// The bar above the analysis report: class check buttons with their counts, New only, and
// the message number field with its note.
void BarBuild(const ReportContext& ctx) {
  ReportTriage& t = ctx.reports.triage;
  const std::string view = AnalysisView(ctx);
  if (!t.bar.empty() || view.empty() || ctx.kit.reportNotebook.empty()) return;
  const std::string frame = ctx.reports[kReport].view.frame;
  t.tabLabel = GuiTabDataLabelGet(ctx.kit, Tab(ctx));
  t.bar = GuiFrameCreate(ctx.kit, GuiTabDataPageGet(ctx.kit, Tab(ctx)));
  GuiPack(ctx.kit, t.bar, {{"-side", "top"}, {"-fill", "x"}, {"-before", frame}});
  // Two rows, so that the whole bar fits the report pane of a window of the default size.
  const std::string classes = GuiFrameCreate(ctx.kit, t.bar);
  const std::string numbers = GuiFrameCreate(ctx.kit, t.bar);
  for (const std::string& row : {classes, numbers}) GuiPack(ctx.kit, row, {{"-side", "top"}, {"-fill", "x"}});
  t.errorsBox = BarCheck(ctx, classes, t.errorsVar, t.filter.errors);
  t.warningsBox = BarCheck(ctx, classes, t.warningsVar, t.filter.warnings);
  t.fyisBox = BarCheck(ctx, classes, t.fyisVar, t.filter.fyis);
  t.newBox = BarCheck(ctx, classes, t.newVar, t.filter.newOnly);
  GuiPack(ctx.kit, GuiLabelCreate(ctx.kit, numbers, "Messages:"), {{"-side", "left"}, {"-padx", "6"}});
  t.numberVar = KitVariableCreate(ctx.kit, "");
  t.numberEntry = GuiEntryCreate(ctx.kit, numbers, t.numberVar, 16);
  GuiPack(ctx.kit, t.numberEntry, {{"-side", "left"}});
  for (const char* key : {"<Return>", "<KP_Enter>"}) GuiBind(ctx.kit, t.numberEntry, key, [ctx] { AppReportTriageBarRead(ctx); });
  t.resetVar = KitVariableCreate(ctx.kit, t.resetOnRun ? "1" : "0");
  t.resetBox = GuiCheckboxCreate(ctx.kit, numbers, {.text = "Clear at next run", .variable = t.resetVar,
                                                    .command = [ctx] {
                                                      ReportTriage& tr = ctx.reports.triage;
                                                      tr.resetOnRun = KitVariableGet(ctx.kit, tr.resetVar) == "1";
                                                    }});
  GuiPack(ctx.kit, t.resetBox, {{"-side", "left"}, {"-padx", "6"}});
  t.note = GuiLabelCreate(ctx.kit, numbers, "", {{"-anchor", "w"}});
  GuiPack(ctx.kit, t.note, {{"-side", "left"}, {"-fill", "x"}, {"-expand", "1"}, {"-padx", "6"}});
  GuiTextTagConfigure(ctx.kit, view, kNewTag, {{"-lmargin1", "10"}, {"-lmargin2", "10"}, {"-lmargincolor", "orange"}});
  MenuBuild(ctx, view);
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
TriageFound TriageFind(const ReportContext& ctx, const SharedText& text) {
  ReportTriage& t = ctx.reports.triage;
  TriageFound found;
  const ReportLoadKind loading = t.loading;
  const std::string project = ProjectIdentity(ctx);
  const MessagesOff off = MessagesOffOf(ProjectMessageLists(ctx));
  TriageHistory history = std::move(t.history);
  AppReportWhileTurning(ctx.kit, [&](UtilBackgroundJob&) {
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
void FilterResetForRun(const ReportContext& ctx) {
  ReportTriage& t = ctx.reports.triage;
  if (t.loading != ReportLoadKind::Run || !t.resetOnRun || t.bar.empty()) return;
  t.filter = {};
  for (const std::string* var : {&t.errorsVar, &t.warningsVar, &t.fyisVar}) KitVariableSet(ctx.kit, *var, "1");
  KitVariableSet(ctx.kit, t.newVar, "0");
  KitVariableSet(ctx.kit, t.numberVar, "");
  GuiLabelSet(ctx.kit, t.note, "", "");
}

}  // namespace

void AppReportTriageLoaded(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  ReportTriage& t = r.triage;
  const std::string view = AnalysisView(ctx);
  if (view.empty()) return;
  BarBuild(ctx);
  const SharedText content = r[kReport].text;
  TriageFound found = TriageFind(ctx, content);
  if (ctx.kit.destroyed || AnalysisView(ctx) != view) return;
  t.blocks = std::move(found.blocks);
  t.blocksGeneration = GuiMarkedTextGeneration(ctx.kit, view);
  t.counts = found.counts;
  t.files = {found.files.size(), ctx.ports.files.paths ? ctx.ports.files.paths().size() : 0};
  t.changes = std::move(found.changes);
  t.compared = found.compared;
  // No report, no count: a tab before the first run keeps its own label.
  if (!t.tabLabel.empty())
    GuiTabDataLabelSet(ctx.kit, Tab(ctx),
                       content.empty() ? t.tabLabel : TriageTabLabel(t.tabLabel, t.counts, t.files));
  BarCountsShow(ctx.kit, t);
  GuiMarkedTextLinesTag(ctx.kit, view, kNewTag, MessageMarkedLines(t.blocks, t.changes.isNew));
  FilterResetForRun(ctx);
  AppReportTriageFilterApply(ctx);
  if (t.loading == ReportLoadKind::Run)
    UtilHook(ctx.ports.status.show,
             TriageStatusText(ctx.session.ProjectName, t.counts, t.compared ? &t.changes : nullptr, t.files));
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
  if (!t.tabLabel.empty()) GuiTabDataLabelSet(ctx.kit, Tab(ctx), t.tabLabel);
  BarCountsShow(ctx.kit, t);
  UtilHook(t.shownChanged);
}

void AppReportTriageFilterApply(const ReportContext& ctx) {
  ReportTriage& t = ctx.reports.triage;
  const std::string view = AnalysisView(ctx);
  if (view.empty() || t.bar.empty() || !BlocksCurrent(ctx, view)) return;
  MessageFilter filter = t.filter;
  const MessagesOff off = MessagesOffOf(ProjectMessageLists(ctx));
  for (int number : t.disabled)
    if (off.Off(number)) filter.hidden.insert(number);
  GuiMarkedTextHide(ctx.kit, view, MessageHiddenLines(t.blocks, filter, t.changes.isNew));
  t.applied = std::move(filter);
  UtilHook(t.shownChanged);
}

void AppReportTriageBarRead(const ReportContext& ctx) {
  ReportTriage& t = ctx.reports.triage;
  if (t.bar.empty()) return;
  t.filter.errors = KitVariableGet(ctx.kit, t.errorsVar) == "1";
  t.filter.warnings = KitVariableGet(ctx.kit, t.warningsVar) == "1";
  t.filter.fyis = KitVariableGet(ctx.kit, t.fyisVar) == "1";
  t.filter.newOnly = KitVariableGet(ctx.kit, t.newVar) == "1";
  MessageNumberField field = MessageNumberFieldParse(KitVariableGet(ctx.kit, t.numberVar));
  if (field.error.empty()) {
    t.filter.only = std::move(field.only);
    t.filter.hidden = std::move(field.hidden);
  }
  GuiLabelSet(ctx.kit, t.note, field.error, field.error.empty() ? "" : "red");
  AppReportTriageFilterApply(ctx);
}

bool AppReportTriageMenuFill(const ReportContext& ctx, int line) {
  ReportTriage& t = ctx.reports.triage;
  if (t.menu.empty()) return false;
  auto block = std::partition_point(t.blocks.begin(), t.blocks.end(),
                                    [line](const MessageBlock& b) { return b.last < line; });
  const bool found = block != t.blocks.end() && block->first <= line && BlocksCurrent(ctx, AnalysisView(ctx));
  t.menuNumber = found ? block->number : 0;
  const std::string n = found ? " #" + std::to_string(block->number) : "";
  GuiMenuEntryLabelSet(ctx.kit, t.menu, t.menuFirst, "Disable message" + n + " in this project", found);
  GuiMenuEntryLabelSet(ctx.kit, t.menu, t.menuFirst + 1, "Show only message" + n, found);
  GuiMenuEntryLabelSet(ctx.kit, t.menu, t.menuFirst + 2, "Explain message" + n, found);
  return found;
}

void AppReportMessageDisable(const ReportContext& ctx, int number) {
  if (number < 1 || number > kMessageNumberMax) return;
  const MessageLists was = ProjectMessageLists(ctx);
  const MessageLists lists = MessageListsDisable(was, number);
  // Only a list that changed is written: a key the project did not have stays out.
  if (lists.disable != was.disable) ProjectSettingSet(ctx.project, "SWITCH_LIST_DISABLE", lists.disable);
  if (lists.enable != was.enable) ProjectSettingSet(ctx.project, "SWITCH_LIST_ENABLE", lists.enable);
  ctx.reports.triage.disabled.insert(number);
  AppReportTriageFilterApply(ctx);
}

void AppReportMessageShowOnly(const ReportContext& ctx, int number) {
  ReportTriage& t = ctx.reports.triage;
  if (t.bar.empty() || number < 1) return;
  KitVariableSet(ctx.kit, t.numberVar, std::to_string(number));
  AppReportTriageBarRead(ctx);
}
