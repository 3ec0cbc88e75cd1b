#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "reports/report_store.h"
#include "reports/text/report_markup.h"

namespace {

void MainWindowBind(App& app) {
  MainWindowState& mw = app.mainWindow;
  mw.startup.reportInit = [&app] { AppReportInit(app); };
  mw.startup.reportViewsCreate = [&app] { AppReportWindowViewportCreate(app); };
  MainCommandSlots& c = mw.commands;
  c.reportSave = [&app](const std::string& key) { AppReportHighLevelSave(app, key); };
  c.reportSaveAs = [&app](const std::string& key) { AppReportHighLevelSaveAs(app, key); };
  c.reportPrint = [&app](const std::string& key) { AppReportHighLevelPrint(app, key); };
  c.reportSaveAll = [&app] { AppReportHighLevelSaveAll(app); };
  c.reportSaveAllAs = [&app] { AppReportHighLevelSaveAllAs(app); };
  mw.queries.reportEnabled = [&app](const std::string& key) { return AppReportEnabledQuery(app, key); };
  app.reports.reportsLoaded = [&app] { AnalyzerStateReportWindowUpdate(app); };
}

void ProjectCommandsBind(App& app) {
  ProjectReportSlots& s = app.setup.session.reports;
  s.pathSet = [&app](bool useProject) { AppReportPathSet(app, useProject); };
  s.windowStateUpdate = [&app] { AppReportWindowStateUpdate(app); };
  s.clearAll = [&app] { AppReportWindowClearAll(app); };
  s.backgroundSetAll = [&app](const std::string& colour) { AppReportWindowBackgroundSetAll(app, colour); };
  s.colorUpdate = [&app] { AppReportWindowColorUpdate(app); };
  s.loadAll = [&app](bool generate) { AppReportLoadAll(app, generate); };
  s.saveAll = [&app](const std::string& dir, const std::string& base) { AppReportSaveAll(app, dir, base); };
  app.setup.ui.reportReload = [&app] { AppReportLoadAll(app, true); };
  app.reports.editorLocateControl = [&app](bool enable) {
    OptionControls& oc = app.setup.controls;
    oc.editButtonEnabled = enable;
    if (!oc.EditButton.empty() && oc.slots.buttonState) oc.slots.buttonState(oc.EditButton, enable);
  };
}

}  // namespace

void AppReportWindowBind(App& app) {
  ReportMarkupHooks& hooks = app.reports.hooks;
  hooks.postText = BRASK_ReportPostText;
  hooks.includeRewrite = IncludeTreeRewrite;
  hooks.postWin = BRASK_ReportPostWin;
  MainWindowBind(app);
  ProjectCommandsBind(app);
}
