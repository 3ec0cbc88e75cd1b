// The state operations: each sets the controls registered for the groups it covers
// (window_states.h); what the user sees is the combination they leave behind.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/main_window_context.h"
#include "main_window.h"
#include "analysis/main_window_labels.h"
#include "profile/brask_reports.h"
#include "util/constants.h"
#include "util/diag.h"
#include "widgets/button.h"
#include "widgets/menu.h"
#include "widgets/window.h"
#include "widgets/tab_data.h"

namespace {

// A filled reportTabsControl slot takes the whole job. Without one, the pages of the whole report
// catalogue are switched here, so the report tabs follow the state even when no subsystem has
// claimed them.
void ReportTabs(const MainWindowContext& ctx, bool enable) {
  if (ctx.window.queries.reportTabsControl) {
    ctx.window.queries.reportTabsControl(enable);
    return;
  }
  std::vector<std::string> pages;
  for (const auto& report : ReportCatalogueOrdered()) pages.push_back(report.key);
  GuiTabDataPageControl(ctx.kit, enable, pages);
}

// Unlike ReportTabs there is no fallback: with the slot unfilled, a state leaves the setup tabs as
// they are.
void SetupTabs(const MainWindowContext& ctx, bool enable) {
  if (ctx.window.queries.setupTabsControl) ctx.window.queries.setupTabsControl(enable);
}

// StateApply and AnalyzerMenuControl both end here. The two tab kinds ignore the control's widget
// and label, since they act on a whole set of tabs.
void ControlSet(const MainWindowContext& ctx, const WindowControl& control, bool enable) {
  switch (control.kind) {
    case ControlKind::MenuEntry:
      GuiMenuItemControl(ctx.kit, enable, control.widget, {control.label});
      return;
    case ControlKind::ImageButton:
      GuiButtonStateControl(ctx.kit, enable, false, {control.widget});
      return;
    case ControlKind::TextButton:
      GuiButtonStateControl(ctx.kit, enable, true, {control.widget});
      return;
    case ControlKind::ReportTabs:
      ReportTabs(ctx, enable);
      return;
    case ControlKind::SetupTabs:
      SetupTabs(ctx, enable);
      return;
  }
}

// Sets every control of the groups that the state covers: on when it was registered as on in
// the state, off otherwise.
void StateApply(const MainWindowContext& ctx, WindowState state) {
  // A control whose group does not cover the state is left untouched and keeps what an earlier
  // state gave it. States therefore add up, and the order in which they are applied matters.
  for (const WindowControl& control : ctx.window.controls)
    if (WindowStatesSetting(control.group).contains(state)) ControlSet(ctx, control, control.on.contains(state));
}

bool MenuKnown(const std::string& menu) {
  return std::any_of(kWindowMenus.begin(), kWindowMenus.end(), [&](const WindowMenu& m) { return m.name == menu; });
}

// The analyze button and the Run menu: Go, or Stop while a run waits.
void RunControls(const MainWindowContext& ctx, bool running) {
  auto& mw = ctx.window;
  const std::string stop(WindowLabelGet(WindowLabelId::RunStop).label);
  // The at() throws when the Action menu has not been built, so the menus must be registered
  // before a run state is entered.
  GuiMenuItemControl(ctx.kit, running, mw.menus.at("Action"), {stop});
  auto button = mw.imageButtons.find("Analyze");
  // A window without an Analyze image button has just the menu entry to switch.
  if (button == mw.imageButtons.end()) return;
  const std::string go(WindowLabelGet(WindowLabelId::ImageAnalyze).label);
  // The empty image name makes the button show the Stop text; the other branch puts the image kept
  // in analyzeImage back.
  if (running) GuiButtonLabelSet(ctx.kit, button->second, "", stop);
  else GuiButtonLabelSet(ctx.kit, button->second, mw.analyzeImage, go);
  // At the end of a run this leaves the button off, although it reads Go again; a later state has
  // to turn it on.
  GuiButtonStateControl(ctx.kit, running, false, {button->second});
}

}  // namespace

// Decides from the activity alone, without looking at the widgets. Stop is refused when Idle
// because there is no run to end.
bool AnalyzerCommandAllowed(const MainWindowState& mw, CommandKind kind) {
  switch (mw.activity) {
    case WindowActivity::Idle:
      return kind != CommandKind::Stop;
    case WindowActivity::Running:
      return kind == CommandKind::Stop || kind == CommandKind::Help;
    case WindowActivity::Nonfunctional:
      return kind == CommandKind::Exit || kind == CommandKind::Help;
    case WindowActivity::NonfunctionalAll:
      return false;
  }
  return false;
}

// Long work narrows what the activity allows and never widens it: Stop passes the first test, but
// is still refused by the second when the window is Idle.
bool AnalyzerCommandAllowedNow(const MainWindowContext& ctx, CommandKind kind) {
  if (GuiLongWorkQuery(ctx.kit) && kind != CommandKind::Stop && kind != CommandKind::Help) return false;
  return AnalyzerCommandAllowed(ctx.window, kind);
}

// Gives all registered entries of a menu the same setting, whatever states they were registered
// for. An unknown menu name is a programming error and panics.
void AnalyzerMenuControl(const MainWindowContext& ctx, bool enable, const std::vector<std::string>& menus) {
  for (const auto& menu : menus) {
    if (!MenuKnown(menu)) UtilPanic("AnalyzerMenuControl-1: " + menu);
    // The Help menu has no registered entries: it is never disabled.
    for (const WindowControl& control : ctx.window.controls)
      if (control.kind == ControlKind::MenuEntry && control.menu == menu) ControlSet(ctx, control, enable);
  }
}

// Clearing reportsLoaded keeps a later AnalyzerStateReportWindowUpdate from turning the Report
// menu on for a project that is gone.
void AnalyzerStateInitial(const MainWindowContext& ctx) {
  ctx.window.reportsLoaded = false;
  ctx.window.activity = WindowActivity::Idle;
  StateApply(ctx, WindowState::Initial);
}

void AnalyzerStateFileListNonempty(const MainWindowContext& ctx) { StateApply(ctx, WindowState::FileListNonempty); }

void AnalyzerStateFileListEmpty(const MainWindowContext& ctx) { StateApply(ctx, WindowState::FileListEmpty); }

void AnalyzerStateFileListUpdate(const MainWindowContext& ctx) {
  // An unfilled slot counts as an empty list.
  const auto& length = ctx.window.queries.fileListLength;
  if (length && length() > 0) {
    AnalyzerStateFileListNonempty(ctx);
  } else {
    AnalyzerStateFileListEmpty(ctx);
  }
}

// The file-list state comes last, so it has the final word on a control that both states cover.
// reportsLoaded is not touched here.
void AnalyzerStateProjectOpen(const MainWindowContext& ctx) {
  ctx.window.activity = WindowActivity::Idle;
  StateApply(ctx, WindowState::ProjectOpen);
  AnalyzerStateFileListUpdate(ctx);
}

void AnalyzerStateProjectNew(const MainWindowContext& ctx) {
  ctx.window.reportsLoaded = false;
  // Applied before the open state, whose settings win wherever the two overlap.
  StateApply(ctx, WindowState::ProjectNew);
  AnalyzerStateProjectOpen(ctx);
}

void AnalyzerStateNonfunctional(const MainWindowContext& ctx, const NonfunctionalOptions& options) {
  ctx.window.activity = options.all ? WindowActivity::NonfunctionalAll : WindowActivity::Nonfunctional;
  StateApply(ctx, options.all ? WindowState::NonfunctionalAll : WindowState::Nonfunctional);
}

void AnalyzerStateRunning(const MainWindowContext& ctx) {
  // Everything goes off first. The activity set by that call must then be replaced, as
  // NonfunctionalAll would refuse Stop, and RunControls must follow so that Stop is not switched
  // off again.
  AnalyzerStateNonfunctional(ctx, {.all = true});
  ctx.window.activity = WindowActivity::Running;
  RunControls(ctx, true);
}

// The window does not become Idle here; AnalyzerStateInitial or AnalyzerStateProjectOpen does
// that.
void AnalyzerStateRunningEnd(const MainWindowContext& ctx) {
  RunControls(ctx, false);
  AnalyzerStateNonfunctional(ctx);
}

void AnalyzerStateReportWindowUpdate(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  // This sets the Report menu's entries as a block, so it precedes the finer settings per report
  // below.
  if (mw.reportsLoaded) AnalyzerMenuControl(ctx, true, {"Report"});
  bool any = false;
  for (const auto& report : ReportCatalogueOrdered()) {
    // Without the slot each report counts as enabled.
    bool enabled = !mw.queries.reportEnabled || mw.queries.reportEnabled(report.key);
    any = any || enabled;
    for (const char* submenu : {"Print", "Save", "Save As"})
      GuiMenuItemControl(ctx.kit, enabled, mw.reportMenus.at(submenu), {report.label});
  }
  // The entries for all reports together are on as soon as one report is enabled, and off for an
  // empty catalogue. Print has no merged entry.
  const std::string all(WindowLabelGet(WindowLabelId::ReportsAll).label);
  const std::string merged(WindowLabelGet(WindowLabelId::ReportsMerged).label);
  GuiMenuItemControl(ctx.kit, any, mw.reportMenus.at("Save"), {all, merged});
  GuiMenuItemControl(ctx.kit, any, mw.reportMenus.at("Save As"), {all, merged});
  GuiMenuItemControl(ctx.kit, any, mw.reportMenus.at("Print"), {all});
}

void AnalyzerStateReportsLoaded(const MainWindowContext& ctx) {
  // The flag must be set before the update, which reads it to decide on the Report menu.
  ctx.window.reportsLoaded = true;
  AnalyzerStateReportWindowUpdate(ctx);
}
