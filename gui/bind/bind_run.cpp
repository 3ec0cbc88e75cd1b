/*
 * Makes the context an analysis run works with and connects the run to the main window's commands,
 * its startup steps and the setup screen's preprocessor check. The closures build the RunContext
 * anew at each call, and through its calls the run reads and changes the main window's state. Both
 * App and Sys are held by reference and must outlive the slots.
 */
#include "bind/bind.h"
#include "bind/bind_run.h"

#include "analysis/run/arg_list.h"
#include "analysis/run/command_file.h"
#include "analysis/file_list/file_list.h"
#include "analysis/main_window.h"
#include "analysis/main_window_wait.h"
#include "analysis/run/run_execute.h"
#include "app.h"
#include "project/session_routines.h"
#include "profile/brask_switches.h"
#include "project/setup/setup_tabs.h"
#include "util/checks.h"
#include "widgets/button.h"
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

// What the run asks of the main window and the setup screen.
RunWindowCalls RunWindowCallsOf(App& app) {
  MainWindowState& mw = app.mainWindow;
  return {.analyzerPath = [&mw] { return mw.ProgPath; },
          .statusText = [&mw] { return mw.statusText; },
          .waitUi = [&app] { return MainWindowWaitUiGet(app.kit, app.mainWindow, app.layout.WaitInterval, true, app.mainWindow.panes); },
          .helpImageEnable =
              [&app] {
                auto& buttons = app.mainWindow.imageButtons;
                // The count comes first because buttons["Help"] on a map without that key would
                // add an empty entry. Without a Help button nothing happens.
                if (buttons.count("Help")) GuiButtonImageEnable(app.kit, {buttons["Help"]});
              },
          .projectOpenVerify = [&app] { AppProjectOpenVerify(app.setup.session, app.diag, app.ports.status); },
          .runBusy = [&mw] { mw.activity = WindowActivity::Running; },
          .runIdle =
              [&mw] {
                // Only Running goes back to Idle; an activity that something else has set in the
                // meantime is left alone.
                if (mw.activity == WindowActivity::Running) mw.activity = WindowActivity::Idle;
              }};
}

}  // namespace

RunContext AppRunContext(App& app) {
  return {.run = app.run,
          .layout = app.layout,
          .diag = app.diag,
          .ports = app.ports,
          .project = app.project,
          .controls = app.setup.controls,
          .settings = app.settings,
          .rand = app.rand,
          .session = app.setup.session,
          .window = app.window,
          .calls = RunWindowCallsOf(app)};
}

void AppRunBind(App& app, Sys& sys) {
  // The platform, the temp prefix and the PID are read now, not when a run starts, so the layout
  // must hold them before AppRunBind is called.
  app.run.ProjectKeyToSwitch =
      BRASK_ProjectKeyToSwitch(app.layout.platform, app.layout.SysTempPrefix, app.layout.PID);
  MainWindowState& mw = app.mainWindow;
  mw.commands.execute = [&app, &sys] { AnalyzerExecute(AppRunContext(app), sys); };
  mw.commands.stop = [&app] { AnalyzerStop(AppRunContext(app)); };
  mw.commands.fileOpenInEditor = [&app](int row) {
    auto paths = FileListRowsToPaths(app.files, {row});
    if (!paths.empty()) UtilHook(app.ports.location.open, paths.front(), "1");
  };
  mw.startup.runtimeEnvSet = [&app, &sys] { AppRegisterEnvSet(AppRunContext(app), sys); };
  app.setup.ui.checkPreproc = [&app] { CheckPreproc(AppRunContext(app)); };
  RunUiBind(app);
}
