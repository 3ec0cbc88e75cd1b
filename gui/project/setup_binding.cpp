/*
 * Fills the function slots through which the setup code and the main window call each other.
 * AppSetupBind runs the groups in turn, and nearly every slot holds a lambda that reads the
 * current state when it is called, not when it is bound. The lambdas keep references to app, and
 * some to sys, so both must outlive the slots. Most slots are overwritten, but the profile step,
 * the report-window steps and the report query are filled only when empty, and an earlier project
 * start-up step is wrapped and still runs.
 */
#include "project/setup_binding.h"

#include <cctype>

#include "analysis/file_list_view.h"
#include "analysis/main_window.h"
#include "app.h"
#include "project/editor_catalogue.h"
#include "project/project_commands.h"
#include "project/project_model.h"
#include "project/settings_file.h"
#include "project/setup_screen.h"
#include "project/setup_tabs.h"
#include "reports/report_catalogue.h"
#include "util/sys.h"
#include "widgets/button.h"
#include "widgets/chooser.h"
#include "widgets/frame.h"
#include "widgets/listbox.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"
#include "widgets/text_view.h"
#include "widgets/window.h"

namespace {

GuiChooserOptions ChooserOptions(const FileDialogRequest& r) {
  return {.title = r.title,
          .initialdir = r.initialdir,
          .initialfile = r.initialfile,
          .defaultextension = r.defaultextension,
          .filetypes = r.filetypes,
          .multiple = r.multiple};
}

void SetupUiBind(App& app) {
  SetupUi& ui = app.setup.ui;
  ui.status = [&app](const std::string& text) { AppStatusUpdate(app, text); };
  ui.title = [&app] { AppTitleUpdate(app); };
  ui.redraw = [&app] { KitUpdate(app.kit); };
  ui.imageFocus = [&app](bool on) { GuiButtonImageFocusControlAll(app.kit, on); };
  ui.programExit = [&app](int status) { GuiProgramExit(app.kit, status); };
  ui.openFile = [&app](const FileDialogRequest& r) {
    return GuiChooserFileOpen(app.kit, ChooserOptions(r));
  };
  ui.saveFile = [&app](const FileDialogRequest& r) {
    return GuiChooserFileSave(app.kit, ChooserOptions(r));
  };
  ui.chooseDir = [&app](const std::string& title, const std::string& dir) {
    return GuiChooserDirectory(app.kit, title, dir);
  };
  // Makes a forwarder for one main-window hook, named by a pointer to member. The hook is looked
  // up at each call, so one installed or replaced after binding still takes effect, and an empty
  // one does nothing.
  auto hook = [&app](std::function<void()> MainHooks::*slot) {
    return [&app, slot] {
      if (app.mainWindow.hooks.*slot) (app.mainWindow.hooks.*slot)();
    };
  };
  ui.projectNewHook = hook(&MainHooks::projectNew);
  ui.projectOpenHook = hook(&MainHooks::projectOpen);
  ui.projectCloseHook = hook(&MainHooks::projectClose);
  ui.fileListUpdateHook = hook(&MainHooks::fileListUpdate);
}

void CommandsBind(App& app) {
  MainCommands& c = app.mainWindow.commands;
  c.projectNew = [&app] { AppProjectHighLevelNew(app); };
  c.projectOpen = [&app] { AppProjectHighLevelOpen(app); };
  c.projectOpenPath = [&app](const std::string& path) { AppProjectHighLevelOpen(app, path); };
  c.projectClose = [&app] { AppProjectHighLevelClose(app); };
  c.projectSave = [&app] { AppProjectHighLevelSave(app); };
  c.projectSaveAs = [&app] { AppProjectHighLevelSaveAs(app); };
  c.projectExit = [&app](bool required) { AppProjectHighLevelExit(app, required); };
  c.fileAdd = [&app] { AppFileListHighLevelAdd(app); };
  c.fileRemove = [&app] { AppFileListHighLevelRemove(app); };
  c.fileSelectAll = [&app] { AppFileListHighLevelSelectAll(app); };
  c.fileSelectNone = [&app] { AppFileListHighLevelSelectNone(app); };
  // Only these four lower-case letters raise a tab; another letter, or an upper-case one, is
  // ignored.
  c.setupTabRaise = [&app](char letter) {
    switch (letter) {
      case 'l': RaiseWindowl(app); break;
      case 'r': RaiseWindowr(app); break;
      case 'c': RaiseWindowc(app); break;
      case 'm': RaiseWindowm(app); break;
      default: break;
    }
  };
}

void QueriesBind(App& app) {
  MainQueries& q = app.mainWindow.queries;
  q.fileListLength = [&app] { return static_cast<int>(AppFileListLengthGet(app.setup.files)); };
  q.setupTabsControl = [&app](bool enable) { AppSetupTabControl(app, enable); };
  q.projectIsOpen = [&app] { return app.setup.session.ProjIsOpen; };
  q.projectName = [&app] { return app.setup.session.ProjectName; };
}

void StartupBind(App& app, Sys& sys) {
  MainStartup& s = app.mainWindow.startup;
  // A profile step that is already set stays in place. The one made here runs the editor loader
  // when the step is called, so the layout's directory and platform must be filled by then.
  if (!s.profileInit)
    s.profileInit = [&app, &sys] {
      BRASK_Init(app.settings.editors, app.layout.platform, app.layout.PF,
                 SeteditorLoadRun(sys, app.diag, app.layout.SysBinDir, app.layout.platform));
    };
  // The earlier step is copied before its slot is overwritten. Reading the slot inside the new
  // lambda would find the lambda itself and recurse without end.
  auto projectInit = s.projectInit;
  s.projectInit = [&app, projectInit] {
    // The platform is stored and the file list and controls are connected before the project is
    // initialised, so the initialisation already finds them in place. An earlier step replaces
    // AppProjectInit; they do not both run.
    app.project.platform = app.layout.platform;
    AppFileListConnect(app);
    SetupControlsConnect(app);
    if (projectInit)
      projectInit();
    else
      AppProjectInit(app.project);
  };
  // Takes a new copy of the dependency table and drops the radio groups registered so far, so
  // running the step again does not build on old entries.
  s.dependentCheckboxesCopy = [&app] {
    app.setup.controls.DependentCheckboxes = BRASK_DependentCheckboxes();
    app.setup.controls.Radiogroup.clear();
  };
  s.projectSettingsSave = [&app] { AppProjectSettingsSave(app); };
  s.setupScreenAdd = [&app](const std::string& frame) {
    // The main window's list must exist before this step runs, because its name is copied here
    // ahead of building the screen. An empty name skips the height request.
    app.setup.files.listbox = app.mainWindow.fileList;
    // The list grows with the window; asking for fewer rows leaves the setup tabs the height
    // their controls need in the smallest main window.
    if (!app.setup.files.listbox.empty())
      GuiListboxHeightSet(app.kit, app.setup.files.listbox, 4);
    AppSetupScreenAdd(app, frame);
  };
  s.checkboxProjectCheck = [&app] { AppCheckboxProjectCheck(app.setup.controls, app.project); };
  s.projectOpen = [&app](const std::string& path) { AppProjectOpen(app, path); };
}

// A report without a checkbox is enabled whatever the record holds; otherwise the checkbox value
// must be exactly "1".
bool ReportEnabled(App& app, const ReportEntry& report) {
  return report.box.empty() || CheckboxValueGet(app.project, report.box) == "1";
}

// The report-window steps of the project commands, until a report store fills these slots:
// the tabs follow the project's report checkboxes, the views are cleared, shaded and
// coloured.
void ReportWindowBind(App& app) {
  ProjectReportSeam& r = app.setup.session.reports;
  if (!r.windowStateUpdate)
    r.windowStateUpdate = [&app] {
      // Without a report notebook there are no tabs to set, and the window hook below is skipped
      // too.
      if (app.kit.reportNotebook.empty()) return;
      for (const ReportEntry& report : ReportCatalogueOrdered())
        GuiTabDataPageControl(app.kit, app.setup.session.ProjIsOpen && ReportEnabled(app, report),
                              {report.key});
      if (app.mainWindow.hooks.reportWindowUpdate) app.mainWindow.hooks.reportWindowUpdate();
    };
  if (!r.clearAll)
    r.clearAll = [&app] {
      for (const auto& [key, view] : app.mainWindow.reportViewports) GuiTextSet(app.kit, view, "");
    };
  if (!r.backgroundSetAll)
    r.backgroundSetAll = [&app](const std::string& colour) {
      for (const auto& [key, view] : app.mainWindow.reportViewports)
        GuiFrameBackgroundSet(app.kit, view, colour);
    };
  if (!r.colorUpdate)
    r.colorUpdate = [&app] {
      GuiTabDataColorSetAll(app.kit, app.project.Project["DATA_ENTRY_REPORT_COLOR"]);
    };
  MainQueries& q = app.mainWindow.queries;
  // A key that the ordered catalogue does not list counts as enabled. That includes REPORT_MERGED,
  // which the ordered list leaves out.
  if (!q.reportEnabled)
    q.reportEnabled = [&app](const std::string& key) {
      for (const ReportEntry& report : ReportCatalogueOrdered())
        if (report.key == key) return ReportEnabled(app, report);
      return true;
    };
}

}  // namespace

void AppSetupBind(App& app, Sys& sys) {
  app.recent = AppRecentSeam(app.settings);
  // The install's short-name tool, run without a shell (Windows paths with white space).
  auto shortName = [&app, &sys](std::vector<std::string> argv) {
    argv.insert(argv.begin(), app.layout.SysBinDir + app.layout.slash + "l2s");
    std::string out = sys.commandOutput(argv).value_or("");
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    return out;
  };
  // The slot keeps its own copy of the helper, since the local one ends with this function.
  app.setup.files.sys.shortName = [shortName](const std::string& p) {
    return shortName({"-qzbyp", p});
  };
  app.setup.files.sys.shortNameStrict = [shortName](const std::string& p) {
    return shortName({"-qzbyp", "-strict", p});
  };
  SetupUiBind(app);
  CommandsBind(app);
  QueriesBind(app);
  StartupBind(app, sys);
  ReportWindowBind(app);
}
