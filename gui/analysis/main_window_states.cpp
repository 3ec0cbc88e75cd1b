// The state operations: each sets the controlled widgets directly; what the user sees is
// the combination they leave behind.
#include <string>
#include <vector>

#include "analysis/main_window_context.h"
#include "main_window.h"
#include "profile/brask_reports.h"
#include "util/constants.h"
#include "util/diag.h"
#include "widgets/button.h"
#include "widgets/menu.h"
#include "widgets/window.h"
#include "widgets/tab_data.h"

namespace {

const std::vector<std::string> kMenuItemsProject = {"New", "Open", "Close", "Save", "Save As...",
                                                    "Import Build...", "Recent Projects", "Exit"};
const std::vector<std::string> kMenuItemsFile = {"Select All", "Deselect All", "Add File", "Add Folder...",
                                                 "Remove File"};
const std::vector<std::string> kMenuItemsAction = {"Go"};
const std::vector<std::string> kMenuItemsReport = {"Save", "Save As", "Print"};
const std::vector<std::string> kTextButtons = {"Add File", "Remove File", "Select All", "Deselect All"};

const std::vector<std::string>& MenuItemsOf(const std::string& menu) {
  if (menu == "Project") return kMenuItemsProject;
  if (menu == "File") return kMenuItemsFile;
  if (menu == "Action") return kMenuItemsAction;
  if (menu == "Report") return kMenuItemsReport;
  UtilPanic("AnalyzerMenuControl-1: " + menu);
}

void MenuItems(const MainWindowContext& ctx, bool enable, const std::string& menu, const std::vector<std::string>& labels) {
  GuiMenuItemControl(ctx.kit, enable, ctx.window.menus.at(menu), labels);
}

void ImageButtons(const MainWindowContext& ctx, bool enable, const std::vector<std::string>& names) {
  std::vector<std::string> buttons;
  for (const auto& name : names) buttons.push_back(ctx.window.imageButtons.at(name));
  GuiButtonStateControl(ctx.kit, enable, false, buttons);
}

void TextButtons(const MainWindowContext& ctx, bool enable, const std::vector<std::string>& labels) {
  std::vector<std::string> buttons;
  for (const auto& label : labels) buttons.push_back(ctx.window.textButtons.at(label));
  GuiButtonStateControl(ctx.kit, enable, true, buttons);
}

void ReportTabs(const MainWindowContext& ctx, bool enable) {
  if (ctx.window.queries.reportTabsControl) {
    ctx.window.queries.reportTabsControl(enable);
    return;
  }
  std::vector<std::string> pages;
  for (const auto& report : ReportCatalogueOrdered()) pages.push_back(report.key);
  GuiTabDataPageControl(ctx.kit, enable, pages);
}

void SetupTabs(const MainWindowContext& ctx, bool enable) {
  if (ctx.window.queries.setupTabsControl) ctx.window.queries.setupTabsControl(enable);
}

// The analyze button and the Run menu: Go, or Stop while a run waits.
void RunControls(const MainWindowContext& ctx, bool running) {
  auto& mw = ctx.window;
  const std::string stop(AnalyzerStopLabel);
  GuiMenuItemControl(ctx.kit, running, mw.menus.at("Action"), {stop});
  auto button = mw.imageButtons.find("Analyze");
  if (button == mw.imageButtons.end()) return;
  if (running) GuiButtonLabelSet(ctx.kit, button->second, "", stop);
  else GuiButtonLabelSet(ctx.kit, button->second, mw.analyzeImage, std::string(AnalyzerActionLabel));
  GuiButtonStateControl(ctx.kit, running, false, {button->second});
}

}  // namespace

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

bool AnalyzerCommandAllowedNow(const MainWindowContext& ctx, CommandKind kind) {
  if (GuiLongWorkQuery(ctx.kit) && kind != CommandKind::Stop && kind != CommandKind::Help) return false;
  return AnalyzerCommandAllowed(ctx.window, kind);
}

void AnalyzerMenuControl(const MainWindowContext& ctx, bool enable, const std::vector<std::string>& menus) {
  for (const auto& menu : menus) {
    if (menu == "Help") continue;  // the Help menu is never disabled
    MenuItems(ctx, enable, menu, MenuItemsOf(menu));
  }
}

void AnalyzerStateInitial(const MainWindowContext& ctx) {
  ctx.window.reportsLoaded = false;
  ctx.window.activity = WindowActivity::Idle;
  MenuItems(ctx, true, "Project", {"New", "Open", "Import Build...", "Exit"});
  MenuItems(ctx, false, "Project", {"Close", "Save", "Save As..."});
  AnalyzerMenuControl(ctx, false, {"File", "Action", "Report"});
  ImageButtons(ctx, true, {"New", "Open", "Help"});
  ImageButtons(ctx, false, {"Save", "Analyze"});
  TextButtons(ctx, false, kTextButtons);
  ReportTabs(ctx, false);
  SetupTabs(ctx, false);
}

void AnalyzerStateFileListNonempty(const MainWindowContext& ctx) {
  AnalyzerMenuControl(ctx, true, {"File", "Action"});
  ImageButtons(ctx, true, {"Analyze"});
  TextButtons(ctx, true, kTextButtons);
}

void AnalyzerStateFileListEmpty(const MainWindowContext& ctx) {
  MenuItems(ctx, true, "File", {"Add File", "Add Folder..."});
  MenuItems(ctx, false, "File", {"Select All", "Deselect All", "Remove File"});
  AnalyzerMenuControl(ctx, false, {"Action"});
  ImageButtons(ctx, false, {"Analyze"});
  TextButtons(ctx, true, {"Add File"});
  TextButtons(ctx, false, {"Remove File", "Select All", "Deselect All"});
}

void AnalyzerStateFileListUpdate(const MainWindowContext& ctx) {
  const auto& length = ctx.window.queries.fileListLength;
  if (length && length() > 0) {
    AnalyzerStateFileListNonempty(ctx);
  } else {
    AnalyzerStateFileListEmpty(ctx);
  }
}

void AnalyzerStateProjectOpen(const MainWindowContext& ctx) {
  ctx.window.activity = WindowActivity::Idle;
  AnalyzerMenuControl(ctx, true, {"Project"});
  AnalyzerStateFileListUpdate(ctx);
  ImageButtons(ctx, true, {"New", "Open", "Save", "Help"});
  SetupTabs(ctx, true);
}

void AnalyzerStateProjectNew(const MainWindowContext& ctx) {
  ctx.window.reportsLoaded = false;
  AnalyzerMenuControl(ctx, false, {"Action", "Report"});
  AnalyzerStateProjectOpen(ctx);
}

void AnalyzerStateNonfunctional(const MainWindowContext& ctx, const NonfunctionalOptions& options) {
  ctx.window.activity = options.all ? WindowActivity::NonfunctionalAll : WindowActivity::Nonfunctional;
  AnalyzerMenuControl(ctx, false, {"Project", "File", "Action", "Report"});
  if (!options.all) MenuItems(ctx, true, "Project", {"Exit"});
  ImageButtons(ctx, false, {"New", "Open", "Save", "Analyze", "Help"});
  TextButtons(ctx, false, kTextButtons);
  ReportTabs(ctx, false);
  SetupTabs(ctx, false);
}

void AnalyzerStateRunning(const MainWindowContext& ctx) {
  AnalyzerStateNonfunctional(ctx, {.all = true});
  ctx.window.activity = WindowActivity::Running;
  RunControls(ctx, true);
}

void AnalyzerStateRunningEnd(const MainWindowContext& ctx) {
  RunControls(ctx, false);
  AnalyzerStateNonfunctional(ctx);
}

void AnalyzerStateReportWindowUpdate(const MainWindowContext& ctx) {
  auto& mw = ctx.window;
  if (mw.reportsLoaded) AnalyzerMenuControl(ctx, true, {"Report"});
  bool any = false;
  for (const auto& report : ReportCatalogueOrdered()) {
    bool enabled = !mw.queries.reportEnabled || mw.queries.reportEnabled(report.key);
    any = any || enabled;
    for (const char* submenu : {"Print", "Save", "Save As"})
      GuiMenuItemControl(ctx.kit, enabled, mw.reportMenus.at(submenu), {report.label});
  }
  GuiMenuItemControl(ctx.kit, any, mw.reportMenus.at("Save"), {"All Reports", "Merged Report"});
  GuiMenuItemControl(ctx.kit, any, mw.reportMenus.at("Save As"), {"All Reports", "Merged Report"});
  GuiMenuItemControl(ctx.kit, any, mw.reportMenus.at("Print"), {"All Reports"});
}

void AnalyzerStateReportsLoaded(const MainWindowContext& ctx) {
  ctx.window.reportsLoaded = true;
  AnalyzerStateReportWindowUpdate(ctx);
}
