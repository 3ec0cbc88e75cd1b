#include "bind/bind.h"

#include <unistd.h>

#include "analysis/run/arg_list.h"
#include "analysis/run/command_file.h"
#include "analysis/file_list/file_list.h"
#include "analysis/main_window.h"
#include "analysis/run/run_execute.h"
#include "app.h"
#include "profile/brask_switches.h"
#include "profile/brask_reports.h"
#include "util/file_check.h"
#include "util/process.h"
#include "util/report_tmp.h"
#include "widgets/chooser.h"
#include "widgets/dialog.h"
#include "widgets/text_view.h"

namespace {

void RunUiBind(App& app) {
  RunUiSlots& ui = app.run.ui;
  ui.dialog = [&app](const std::string& title, const std::string& text, const std::string& first,
                     const std::vector<std::string>& trailing) {
    return GuiDialogBox(app.kit, title, text, first, trailing);
  };
  ui.error = [&app](const std::string& text) { GuiDialogError(app.kit, text); };
  ui.status = [&app](const std::string& text) { AppStatusUpdate(app, text); };
  ui.choosePreprocessor = [&app] {
    return GuiChooserFileOpen(app.kit, {.title = "Select the preprocessor", .multiple = true});
  };
}

// The report files of a run under the report base, one per report of the catalogue.
std::string ReportFile(App& app, const ReportEntry& r) {
  const std::string base = app.run.reports.reportBase ? app.run.reports.reportBase() : app.layout.ReportTmpBase;
  return base + "." + r.exten;
}

// Until the report store fills them: the run empties the report files and shows the new
// ones as plain text.
void ReportFallbacksBind(App& app) {
  RunReportSlots& r = app.run.reports;
  if (!r.purgeAll)
    r.purgeAll = [&app] {
      for (const ReportEntry& report : ReportCatalogueOrdered()) ::unlink(ReportFile(app, report).c_str());
    };
  auto& pathSet = app.setup.session.reports.pathSet;
  if (!pathSet)
    pathSet = [&app](bool) {
      ReportTmpDirCreate(app.layout);
      app.layout.ReportTmpDel = true;
    };
  auto& load = app.setup.session.reports.loadAll;
  if (!load)
    load = [&app](bool) {
      for (const ReportEntry& report : ReportCatalogueOrdered()) {
        auto view = app.mainWindow.reportViewports.find(report.key);
        if (view == app.mainWindow.reportViewports.end()) continue;
        std::string message;
        std::string text = UtilFileReadAll({.path = ReportFile(app, report), .msgbuf = &message,
                                            .maxsize = app.layout.MAX_FILE_READ_SIZE});
        GuiTextSet(app.kit, view->second, text);
      }
    };
}

}  // namespace

void AppRunBind(App& app, Sys& sys) {
  app.run.ProjectKeyToSwitch =
      BRASK_ProjectKeyToSwitch(app.layout.platform, app.layout.SysTempPrefix, app.layout.PID);
  MainWindowState& mw = app.mainWindow;
  mw.commands.execute = [&app, &sys] { AnalyzerExecute(app, sys); };
  mw.commands.fileOpenInEditor = [&app](int row) {
    auto paths = FileListRowsToPaths(app.files, {row});
    if (!paths.empty()) UtilProcessEditorLineOpen(app, paths.front(), "1");
  };
  mw.startup.runtimeEnvSet = [&app, &sys] { AppRegisterEnvSet(app, sys); };
  app.setup.ui.checkPreproc = [&app] { CheckPreproc(app); };
  RunUiBind(app);
  ReportFallbacksBind(app);
}
