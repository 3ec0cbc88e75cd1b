#include "bind/bind.h"

#include "analysis/run/arg_list.h"
#include "analysis/run/command_file.h"
#include "analysis/file_list/file_list.h"
#include "analysis/main_window.h"
#include "analysis/run/run_context.h"
#include "analysis/run/run_execute.h"
#include "app.h"
#include "profile/brask_switches.h"
#include "util/checks.h"
#include "widgets/chooser.h"
#include "widgets/dialog.h"

namespace {

void RunUiBind(App& app) {
  RunUiSlots& ui = app.run.ui;
  ui.dialog = [&app](const std::string& title, const std::string& text, const std::string& first,
                     const std::vector<std::string>& trailing) {
    return GuiDialogBox(app.kit, title, text, first, trailing);
  };
  ui.error = [&app](const std::string& text) { GuiDialogError(app.kit, text); };
  ui.choosePreprocessor = [&app] {
    return GuiChooserFileOpen(app.kit, {.title = "Select the preprocessor", .multiple = true});
  };
}

}  // namespace

void AppRunBind(App& app, Sys& sys) {
  app.run.ProjectKeyToSwitch =
      BRASK_ProjectKeyToSwitch(app.layout.platform, app.layout.SysTempPrefix, app.layout.PID);
  MainWindowState& mw = app.mainWindow;
  mw.commands.execute = [&app, &sys] { AnalyzerExecute(app, sys); };
  mw.commands.stop = [&app] { AnalyzerStop(app); };
  mw.commands.fileOpenInEditor = [&app](int row) {
    auto paths = FileListRowsToPaths(app.files, {row});
    if (!paths.empty()) UtilHook(app.ports.location.open, paths.front(), "1");
  };
  mw.startup.runtimeEnvSet = [&app, &sys] { AppRegisterEnvSet(AppRunContext(app), sys); };
  app.setup.ui.checkPreproc = [&app] { CheckPreproc(app); };
  RunUiBind(app);
}
