/*
 * Fills the main window's command, query and startup slots with the project and setup-screen
 * routines. Commands and most startup steps build a SetupContext at the call, which dereferences
 * app.sys, so that pointer must be set by then. StartupBind respects what is already in the slots:
 * a profileInit set earlier keeps both profile steps as they are, and a projectInit set earlier
 * replaces only the last step of the new one. Bind such replacements before AppSetupBind.
 */
#include <memory>

#include "app.h"
#include "bind/bind.h"
#include "project/editor_catalogue.h"
#include "project/project_model.h"
#include "project/project_session.h"
#include "project/settings_file.h"
#include "project/setup/build_import_commands.h"
#include "project/setup/project_commands.h"
#include "project/setup/setup_context.h"
#include "project/setup/setup_screen.h"
#include "project/setup/setup_tabs.h"
#include "util/sys.h"
#include "widgets/listbox.h"

SetupContext AppSetupContext(App& app) {
  return SetupContext{.setup = app.setup, .kit = app.kit, .layout = app.layout, .diag = app.diag,
                      .ports = app.ports, .project = app.project, .settings = app.settings,
                      .sys = *app.sys, .window = app.window, .recent = app.recent, .files = app.files};
}

namespace {

void CommandsBind(App& app) {
  MainCommandSlots& c = app.mainWindow.commands;
  c.projectNew = [&app] { AppProjectHighLevelNew(AppSetupContext(app)); };
  c.projectOpen = [&app] { AppProjectHighLevelOpen(AppSetupContext(app)); };
  c.projectOpenPath = [&app](const std::string& path) { AppProjectHighLevelOpen(AppSetupContext(app), path); };
  c.projectClose = [&app] { AppProjectHighLevelClose(AppSetupContext(app)); };
  c.projectSave = [&app] { AppProjectHighLevelSave(AppSetupContext(app)); };
  c.projectSaveAs = [&app] { AppProjectHighLevelSaveAs(AppSetupContext(app)); };
  c.projectImportBuild = [&app] { AppProjectHighLevelImportBuild(AppSetupContext(app)); };
  c.projectExit = [&app](bool required) { AppProjectHighLevelExit(AppSetupContext(app), required); };
  c.setupTabRaise = [&app](char letter) {
    // A letter other than these four raises no tab and is no error.
    switch (letter) {
      case 'l': RaiseWindowl(AppSetupContext(app)); break;
      case 'r': RaiseWindowr(AppSetupContext(app)); break;
      case 'c': RaiseWindowc(AppSetupContext(app)); break;
      case 'm': RaiseWindowm(AppSetupContext(app)); break;
      default: break;
    }
  };
}

void QueriesBind(App& app) {
  MainSubsystemSlots& q = app.mainWindow.queries;
  q.setupTabsControl = [&app](bool enable) { AppSetupTabStateSet(AppSetupContext(app), enable); };
  q.projectIsOpen = [&app] { return app.setup.session.ProjIsOpen; };
  q.projectName = [&app] { return ProjectTitleName(app.setup.session, app.layout.TemplateFile); };
}

void StartupBind(App& app, Sys& sys) {
  MainStartupSlots& s = app.mainWindow.startup;
  // seteditor runs beside Tk's start; the catalogue is built once Tk has started.
  if (!s.profileInit) {
    // The two profile steps share this load: profileInit starts it and stores it, profileReady
    // finishes it and feeds the result to BRASK_Init. They must run in that order, because
    // profileReady has nothing started to finish otherwise. The pointer is captured by value, so
    // the load outlives this function.
    auto load = std::make_shared<SeteditorLoad>();
    s.profileInit = [&app, &sys, load] { *load = SeteditorLoadStart(sys, app.layout.SysBinDir, app.layout.platform); };
    s.profileReady = [&app, load] {
      BRASK_Init(app.settings.editors, app.layout.platform, app.layout.PF, SeteditorLoadFinish(app.diag, *load));
    };
  }
  // The old slot is copied before it is overwritten; if the new closure read s.projectInit at the
  // call, it would find itself and never end.
  auto projectInit = s.projectInit;
  s.projectInit = [&app, projectInit] {
    // The platform, the file list and the setup's controls are connected before the project is
    // initialised, so that either form of the initialisation finds them in place.
    app.project.platform = app.layout.platform;
    AppFileListConnect(app);
    SetupControlsConnect(AppSetupContext(app));
    if (projectInit)
      projectInit();
    else
      AppProjectInit(app.project);
  };
  s.dependentCheckboxesCopy = [&app] {
    app.setup.controls.DependentCheckboxes = BRASK_DependentCheckboxes();
    app.setup.controls.Radiogroup.clear();
  };
  s.projectSettingsSave = [&app] { AppProjectSettingsSave(AppSetupContext(app)); };
  s.setupScreenAdd = [&app](const std::string& frame) {
    // The widget's name is taken when the screen is added, not at binding, and before
    // AppSetupScreenAdd receives app.files in its context. While the name is empty the height is
    // left alone.
    app.files.listbox = app.mainWindow.fileList;
    // The list grows with the window; asking for fewer rows leaves the setup tabs the height
    // their controls need in the smallest main window.
    if (!app.files.listbox.empty())
      GuiListboxHeightSet(app.kit, app.files.listbox, 4);
    AppSetupScreenAdd(AppSetupContext(app), frame);
  };
  s.checkboxProjectCheck = [&app] { AppCheckboxProjectCheck(app.setup.controls, app.project); };
  s.projectOpen = [&app](const std::string& path) { AppProjectOpen(AppSetupContext(app), path); };
}

}  // namespace

void AppSetupBind(App& app, Sys& sys) {
  CommandsBind(app);
  QueriesBind(app);
  StartupBind(app, sys);
}
