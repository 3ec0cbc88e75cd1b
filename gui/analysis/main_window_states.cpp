// The state operations: each sets the controlled widgets directly; what the user sees is
// the combination they leave behind.
#include <string>
#include <vector>

#include "app.h"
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

void MenuItems(App& app, bool enable, const std::string& menu, const std::vector<std::string>& labels) {
  GuiMenuItemControl(app.kit, enable, app.mainWindow.menus.at(menu), labels);
}

void ImageButtons(App& app, bool enable, const std::vector<std::string>& names) {
  std::vector<std::string> buttons;
  for (const auto& name : names) buttons.push_back(app.mainWindow.imageButtons.at(name));
  GuiButtonStateControl(app.kit, enable, false, buttons);
}

void TextButtons(App& app, bool enable, const std::vector<std::string>& labels) {
  std::vector<std::string> buttons;
  for (const auto& label : labels) buttons.push_back(app.mainWindow.textButtons.at(label));
  GuiButtonStateControl(app.kit, enable, true, buttons);
}

void ReportTabs(App& app, bool enable) {
  if (app.mainWindow.queries.reportTabsControl) {
    app.mainWindow.queries.reportTabsControl(enable);
    return;
  }
  std::vector<std::string> pages;
  for (const auto& report : ReportCatalogueOrdered()) pages.push_back(report.key);
  GuiTabDataPageControl(app.kit, enable, pages);
}

void SetupTabs(App& app, bool enable) {
  if (app.mainWindow.queries.setupTabsControl) app.mainWindow.queries.setupTabsControl(enable);
}

// The analyze button and the Run menu: Go, or Stop while a run waits.
void RunControls(App& app, bool running) {
  auto& mw = app.mainWindow;
  const std::string stop(AnalyzerStopLabel);
  GuiMenuItemControl(app.kit, running, mw.menus.at("Action"), {stop});
  auto button = mw.imageButtons.find("Analyze");
  if (button == mw.imageButtons.end()) return;
  if (running) GuiButtonLabelSet(app.kit, button->second, "", stop);
  else GuiButtonLabelSet(app.kit, button->second, mw.analyzeImage, std::string(AnalyzerActionLabel));
  GuiButtonStateControl(app.kit, running, false, {button->second});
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

bool AnalyzerCommandAllowedNow(App& app, CommandKind kind) {
  if (GuiLongWorkQuery(app.kit) && kind != CommandKind::Stop && kind != CommandKind::Help) return false;
  return AnalyzerCommandAllowed(app.mainWindow, kind);
}

void AnalyzerMenuControl(App& app, bool enable, const std::vector<std::string>& menus) {
  for (const auto& menu : menus) {
    if (menu == "Help") continue;  // the Help menu is never disabled
    MenuItems(app, enable, menu, MenuItemsOf(menu));
  }
}

void AnalyzerStateInitial(App& app) {
  app.mainWindow.reportsLoaded = false;
  app.mainWindow.activity = WindowActivity::Idle;
  MenuItems(app, true, "Project", {"New", "Open", "Import Build...", "Exit"});
  MenuItems(app, false, "Project", {"Close", "Save", "Save As..."});
  AnalyzerMenuControl(app, false, {"File", "Action", "Report"});
  ImageButtons(app, true, {"New", "Open", "Help"});
  ImageButtons(app, false, {"Save", "Analyze"});
  TextButtons(app, false, kTextButtons);
  ReportTabs(app, false);
  SetupTabs(app, false);
}

void AnalyzerStateFileListNonempty(App& app) {
  AnalyzerMenuControl(app, true, {"File", "Action"});
  ImageButtons(app, true, {"Analyze"});
  TextButtons(app, true, kTextButtons);
}

void AnalyzerStateFileListEmpty(App& app) {
  MenuItems(app, true, "File", {"Add File", "Add Folder..."});
  MenuItems(app, false, "File", {"Select All", "Deselect All", "Remove File"});
  AnalyzerMenuControl(app, false, {"Action"});
  ImageButtons(app, false, {"Analyze"});
  TextButtons(app, true, {"Add File"});
  TextButtons(app, false, {"Remove File", "Select All", "Deselect All"});
}

void AnalyzerStateFileListUpdate(App& app) {
  const auto& length = app.mainWindow.queries.fileListLength;
  if (length && length() > 0) {
    AnalyzerStateFileListNonempty(app);
  } else {
    AnalyzerStateFileListEmpty(app);
  }
}

void AnalyzerStateProjectOpen(App& app) {
  app.mainWindow.activity = WindowActivity::Idle;
  AnalyzerMenuControl(app, true, {"Project"});
  AnalyzerStateFileListUpdate(app);
  ImageButtons(app, true, {"New", "Open", "Save", "Help"});
  SetupTabs(app, true);
}

void AnalyzerStateProjectNew(App& app) {
  app.mainWindow.reportsLoaded = false;
  AnalyzerMenuControl(app, false, {"Action", "Report"});
  AnalyzerStateProjectOpen(app);
}

void AnalyzerStateNonfunctional(App& app, const NonfunctionalOptions& options) {
  app.mainWindow.activity = options.all ? WindowActivity::NonfunctionalAll : WindowActivity::Nonfunctional;
  AnalyzerMenuControl(app, false, {"Project", "File", "Action", "Report"});
  if (!options.all) MenuItems(app, true, "Project", {"Exit"});
  ImageButtons(app, false, {"New", "Open", "Save", "Analyze", "Help"});
  TextButtons(app, false, kTextButtons);
  ReportTabs(app, false);
  SetupTabs(app, false);
}

void AnalyzerStateRunning(App& app) {
  AnalyzerStateNonfunctional(app, {.all = true});
  app.mainWindow.activity = WindowActivity::Running;
  RunControls(app, true);
}

void AnalyzerStateRunningEnd(App& app) {
  RunControls(app, false);
  AnalyzerStateNonfunctional(app);
}

void AnalyzerStateReportWindowUpdate(App& app) {
  auto& mw = app.mainWindow;
  if (mw.reportsLoaded) AnalyzerMenuControl(app, true, {"Report"});
  bool any = false;
  for (const auto& report : ReportCatalogueOrdered()) {
    bool enabled = !mw.queries.reportEnabled || mw.queries.reportEnabled(report.key);
    any = any || enabled;
    for (const char* submenu : {"Print", "Save", "Save As"})
      GuiMenuItemControl(app.kit, enabled, mw.reportMenus.at(submenu), {report.label});
  }
  GuiMenuItemControl(app.kit, any, mw.reportMenus.at("Save"), {"All Reports", "Merged Report"});
  GuiMenuItemControl(app.kit, any, mw.reportMenus.at("Save As"), {"All Reports", "Merged Report"});
  GuiMenuItemControl(app.kit, any, mw.reportMenus.at("Print"), {"All Reports"});
}

void AnalyzerStateReportsLoaded(App& app) {
  app.mainWindow.reportsLoaded = true;
  AnalyzerStateReportWindowUpdate(app);
}
