#include "project/setup/project_commands.h"


#include "app.h"
#include "app_session.h"
#include "base/line_break.h"
#include "base/text_case.h"
#include "project/project_dialogs.h"
#include "project/project_file.h"
#include "project/project_model.h"
#include "project/project_text.h"
#include "project/settings_file.h"
#include "project/setup/setup_tabs.h"
#include "util/checks.h"
#include "util/path.h"
#include "util/text.h"

namespace {

// A name with a line break cannot be stored in the project or settings file: say so.
bool LineBreakRefused(App& app, std::string_view what, const std::string& name) {
  if (!TextLineBreakQuery(name)) return false;
  app.diag.ui.dialog(DialogKind::Error, "Error", TextLineBreakMessage(what, name));
  AppSetupStatus(app);
  return true;
}

std::string Ask(App& app, DialogKind kind, const std::string& text) {
  return app.diag.ui.dialog(kind, "Question", text);
}

enum class SaveResult { Saved, Cancelled, Failed };

SaveResult SaveRun(App& app);
SaveResult SaveAsRun(App& app);

// The project's reports saved beside it; what the status line adds when some were not:
// "; reports not saved: " and their labels.
std::string ReportsSave(App& app, const std::string& dir) {
  const auto& saveAll = app.ports.projectReports.saveAll;
  const std::vector<std::string> notSaved =
      saveAll ? saveAll(dir, app.setup.session.ProjectName) : std::vector<std::string>{};
  return notSaved.empty() ? "" : "; reports not saved: " + TextJoin(notSaved, ", ");
}

// The save question of New, Open, Close and the menu Exit: false when the user cancels. A
// save whose write fails also stops the command, so that unsaved settings are never thrown
// away after a write error; a Save As dialog that the user cancels lets the command go on.
bool SaveQuestion(App& app, const std::string& question) {
  if (!app.setup.session.ProjIsOpen || !AppProjectUnsavedQuery(app)) return true;
  std::string reply = Ask(app, DialogKind::YesNoCancel, question);
  if (TextEqualNoCase(reply, "Cancel")) return false;
  if (!TextEqualNoCase(reply, "Yes")) return true;
  return SaveRun(app) != SaveResult::Failed;
}

void ReportsToTemporary(App& app) { UtilHook(app.ports.projectReports.pathSet, false); }

// The project's file list and its window are emptied.
void FileListEmpty(App& app) { UtilHook(app.setup.ui.fileListEmpty); }

void FileListLook(App& app, bool projectOpen) { UtilHook(app.setup.ui.fileListLook, projectOpen); }

std::string BaseName(App& app, const std::string& path) { return ProjectNameFromPath(path, app.layout.platform); }

// The report views are cleared and the report texts and temporary report files go with them,
// so that no later save or reload takes the previous project's reports for this one's.
void ReportsClear(App& app) {
  UtilHook(app.ports.projectReports.clearAll);
  UtilHook(app.ports.projectReports.purgeAll);
}

// The project is open: look, saved copy, checkboxes, title, status, tabs, colour, hook.
void ProjectShowOpen(App& app) {
  FileListLook(app, true);
  AppProjectSettingsSave(app);
  SetupScreenRefresh(app);
  AppCheckboxSpecialUpdate(app);
  UtilHook(app.window.title);
  AppSetupStatus(app);
  AppSetupTabControl(app, true);
  UtilHook(app.ports.projectReports.colorUpdate);
}

}  // namespace

bool AppProjectUnsavedQuery(App& app) {
  return AppProjectChangedQuery(app.project) ||
         ProjectTargetsKept(app.project) != app.setup.session.SavedTargets;
}

void AppProjectSettingsSave(App& app) {
  ProjectFileListMirrorSet(app.project);
  app.project.SavedProj = app.project.Project;
  app.setup.session.SavedTargets = ProjectTargetsKept(app.project);
}

void AppRecentProjectsFront(App& app, const std::string& path) {
  if (TextLineBreakQuery(path)) return;  // refused where it entered; never written
  RecentProjectsFront(app.settings.RecentProjects, path);
  UtilHook(app.settings.recentMenuUpdate);
  AppIniFileWrite(app.settings);
}

std::string AppProjectZpkDirInitialGet(App& app) {
  // With a project open, its own folder is where the next project file is looked for.
  if (std::optional<std::string> folder = AppProjectFolderGet(app)) return *folder;
  std::optional<std::string> setting;
  if (auto it = app.settings.InitSettings.find("defaultzpkfiledirectory");
      it != app.settings.InitSettings.end())
    setting = it->second;
  Sys& sys = *app.sys;
  ZpkDirChecks checks{[&sys](const std::string& d) { return sys.isDirectory(d); },
                      [&sys](const std::string& d) { return sys.dirUsable(d); }};
  return ZpkDirInitialChoose(setting, app.layout.DefaultZPK_Dir, app.layout.defdir,
                             app.settings.iniPath, app.layout.platform, checks,
                             [&](const std::string& w) { UtilWarning(app.diag, w); });
}

void AppProjectHighLevelNew(App& app) {
  if (!SaveQuestion(app, "Save current project before proceeding?")) return;
  ProjectSession& s = app.setup.session;
  s.ProjIsOpen = true;
  s.ProjectName = AppProjectNewNameGet(s);
  s.ProjFilePath.clear();
  ReportsToTemporary(app);
  FileListEmpty(app);
  ReportsClear(app);
  UtilHook(app.ports.projectReports.backgroundSetAll, std::string("gray"));
  FileListLook(app, true);
  AppProjectDefaultLoad(app.project);
  AppProjectSettingsSave(app);
  UtilHook(app.window.title);
  AppSetupStatus(app);
  AppSetupTabControl(app, true);
  UtilHook(app.ports.projectReports.colorUpdate);
  UtilHook(app.ports.states.projectNew);
}

void AppProjectHighLevelOpen(App& app, const std::optional<std::string>& given) {
  AppSetupStatus(app, ChooserStatusText());
  if (!SaveQuestion(app, "Save current project before closing?")) {
    AppSetupStatus(app);
    return;
  }
  std::string path;
  if (given) {
    path = *given;
  } else {
    UtilHook(app.window.imageFocus, false);
    FileDialogRequest req = ProjectFileDialogRequest("Open Project", AppProjectZpkDirInitialGet(app));
    std::vector<std::string> chosen;
    if (app.window.openFile) chosen = app.window.openFile(req);
    UtilHook(app.window.imageFocus, true);
    AppSetupStatus(app);
    if (!chosen.empty()) path = chosen.front();
  }
  if (LineBreakRefused(app, "The project file name", path)) return;
  path = UtilAdjustSpace(path);
  if (path.empty()) return;
  app.layout.DefaultZPK_Dir = ProjectDialogDirGet(path);
  if (AppProjectOpen(app, path)) AppRecentProjectsFront(app, path);
}

bool AppProjectOpen(App& app, const std::string& path) {
  if (path.empty()) UtilPanic("AppProjectOpen");
  ProjectSession& s = app.setup.session;
  std::string problem = UtilFileCheck({.path = path, .recent = &app.recent});
  if (!problem.empty()) {
    app.diag.ui.dialog(DialogKind::Error, "Error", problem);
    AppSetupStatus(app);
    return false;
  }
  AppBrowseDirDefaultSet(app, path);
  s.ProjFilePath = path;
  s.ProjectName = BaseName(app, path);
  ReportsToTemporary(app);
  FileListEmpty(app);
  ReportsClear(app);
  UtilHook(app.window.redraw);
  if (!AppProjectRead(app.project, app.settings, app.diag, path)) {
    AppProjectClose(app);
    AppSetupStatus(app);
    return false;
  }
  s.ProjIsOpen = true;
  UtilHook(app.setup.ui.fileListSelectAll);
  ProjectShowOpen(app);
  UtilHook(app.ports.states.projectOpened);
  if (app.project.Project["OPT_BOX_LOAD_REPORTS"] == "1") {
    UtilHook(app.ports.projectReports.windowStateUpdate);
    UtilHook(app.ports.projectReports.clearAll);
    UtilHook(app.ports.projectReports.backgroundSetAll, std::string("white"));
    UtilHook(app.ports.projectReports.pathSet, true);
    UtilHook(app.ports.projectReports.loadAll, false);
    UtilHook(app.ports.projectReports.pathSet, false);
    // What the load set up (the editor's location, say) is no change of the user's.
    AppProjectSettingsSave(app);
  }
  return true;
}

bool AppProjectHighLevelSave(App& app) { return SaveRun(app) == SaveResult::Saved; }

bool AppProjectHighLevelSaveAs(App& app) { return SaveAsRun(app) == SaveResult::Saved; }

namespace {

SaveResult SaveRun(App& app) {
  if (!AppProjectOpenVerify(app)) return SaveResult::Cancelled;
  ProjectSession& s = app.setup.session;
  if (s.ProjFilePath.empty() || !app.sys->exists(s.ProjFilePath) ||
      s.ProjFilePath == app.layout.TemplateFile)
    return SaveAsRun(app);
  bool written = false;
  if (AppProjectUnsavedQuery(app)) {
    if (!AppProjectWrite(app.project, app.diag, s.ProjFilePath)) return SaveResult::Failed;
    written = true;
    AppRecentProjectsFront(app, s.ProjFilePath);
  }
  std::string reports;
  if (app.project.Project["OPT_BOX_SAVE_REPORTS"] == "1")
    reports = ReportsSave(app, UtilFileDirGet(s.ProjFilePath, {.platform = app.layout.platform}));
  AppProjectSettingsSave(app);
  UtilHook(app.window.title);
  AppSetupStatus(app, s.ProjectName + (written ? " - Saved" : " - Unchanged") + reports);
  return SaveResult::Saved;
}

SaveResult SaveAsRun(App& app) {
  if (!AppProjectOpenVerify(app)) return SaveResult::Cancelled;
  ProjectSession& s = app.setup.session;
  AppSetupStatus(app, ChooserStatusText());
  UtilHook(app.window.imageFocus, false);
  FileDialogRequest req =
      ProjectFileDialogRequest("Save Project As", AppProjectZpkDirInitialGet(app),
                               ProjectSaveAsInitialName(s.ProjectName, app.layout.platform));
  std::string answer;
  if (app.window.saveFile) answer = app.window.saveFile(req);
  UtilHook(app.window.imageFocus, true);
  if (LineBreakRefused(app, "The project file name", answer)) return SaveResult::Cancelled;
  answer = UtilAdjustSpace(answer);
  if (answer.empty()) {
    UtilWarning(app.diag, "Project file not saved");
    AppSetupStatus(app);
    return SaveResult::Cancelled;
  }
  app.layout.DefaultZPK_Dir = ProjectDialogDirGet(answer);
  AppBrowseDirDefaultSet(app, answer);
  s.ProjFilePath = answer;
  s.ProjectName = BaseName(app, answer);
  ReportsToTemporary(app);
  if (!AppProjectWrite(app.project, app.diag, answer)) return SaveResult::Failed;
  AppRecentProjectsFront(app, answer);
  std::string reports;
  if (app.project.Project["OPT_BOX_SAVE_REPORTS"] == "1") reports = ReportsSave(app, app.layout.defdir);
  AppProjectSettingsSave(app);
  UtilHook(app.window.title);
  AppSetupStatus(app, s.ProjectName + " - Saved" + reports);
  return SaveResult::Saved;
}

}  // namespace

void AppProjectHighLevelClose(App& app) {
  if (!AppProjectOpenVerify(app)) return;
  if (!SaveQuestion(app, "Save current project before closing?")) return;
  AppProjectClose(app);
}

void AppProjectClose(App& app) {
  ProjectSession& s = app.setup.session;
  std::string name = s.ProjectName;
  s.ProjIsOpen = false;
  s.ProjectName.clear();
  s.ProjFilePath.clear();
  ReportsToTemporary(app);
  FileListEmpty(app);
  AppSetupTabControl(app, false);
  UtilHook(app.ports.projectReports.backgroundSetAll, std::string("gray"));
  ReportsClear(app);
  FileListLook(app, false);
  AppProjectDefaultLoad(app.project);
  UtilHook(app.window.title);
  AppSetupStatus(app, name + " - Closed");
  UtilHook(app.ports.states.projectClosed);
}

void AppProjectHighLevelExit(App& app, bool required) {
  ProjectSession& s = app.setup.session;
  if (s.ProjIsOpen) {
    const std::string question = "Save current project before closing?";
    bool changed = AppProjectUnsavedQuery(app);
    if (required) {
      if (changed && TextEqualNoCase(Ask(app, DialogKind::YesNo, question), "Yes")) AppProjectHighLevelSave(app);
    } else if (changed) {
      // The menu Exit can be cancelled, so a failed save stops it as it stops New, Open and
      // Close: the user's changes are not thrown away after a write error.
      if (!SaveQuestion(app, question)) return;
    } else if (!TextEqualNoCase(Ask(app, DialogKind::OkCancel, "Close project and exit?"), "OK")) {
      return;
    }
  }
  AppProjectTemplateSave(app);
  if (app.window.programExit) app.window.programExit(0);
}

void AppProjectTemplateSave(App& app) {
  if (!app.setup.session.ProjIsOpen) {
    UtilWarning(app.diag, "No project is open");
    return;
  }
  AppProjectSettingsSave(app);
  BRASK_ProjectWrite(app.project, app.diag, app.layout.TemplateFile, true);
}
