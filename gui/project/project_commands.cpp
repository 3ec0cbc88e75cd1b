/*
 * Carries out the New, Open, Save, Save As, Close and Exit commands on the one App object. The
 * session holds the open flag, the project's name and its path, while the project record and the
 * selected targets are compared with a saved copy to tell whether anything is unsaved. New, Open
 * and Close pass through SaveQuestion first, which may run SaveRun, and that hands over to
 * SaveAsRun when there is no usable file to write to. The saved copy has to be taken after a load
 * or a write, or the next command would ask about changes nobody made. Windows and reports are
 * reached through slots that may be unset.
 */
#include "project/project_commands.h"

#include <cctype>
#include <filesystem>

#include <unistd.h>

#include "analysis/file_list_view.h"
#include "app.h"
#include "project/project_dialogs.h"
#include "project/project_file.h"
#include "project/project_model.h"
#include "project/settings_file.h"
#include "project/setup_tabs.h"
#include "util/path.h"
#include "util/text.h"

namespace {

// An unset slot is skipped, so the commands run without a window or a report module. A result of
// the slot is dropped, which is why the file choosers and programExit are tested and called
// directly instead.
template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

std::string Ask(App& app, const char* kind, const std::string& text) {
  return app.diag.ui.dialog(kind, "Question", text);
}

// Compares a dialog reply with a button label ignoring case, so "yes" matches "Yes". The casts
// matter because tolower is undefined for negative char values.
bool Is(const std::string& reply, std::string_view label) {
  if (reply.size() != label.size()) return false;
  for (std::size_t i = 0; i < reply.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(reply[i])) !=
        std::tolower(static_cast<unsigned char>(label[i])))
      return false;
  return true;
}

// Cancelled and Failed are kept apart because SaveQuestion lets a command go on after the first
// but stops it after the second. The public save functions reduce both to false.
enum class SaveResult { Saved, Cancelled, Failed };

// Declared ahead because SaveQuestion calls SaveRun, and SaveRun and SaveAsRun are defined further
// down, after the public functions they use.
SaveResult SaveRun(App& app);
SaveResult SaveAsRun(App& app);

// The save question of New, Open and Close: false when the user cancels. A save whose write
// fails also stops the command, so that unsaved settings are never thrown away after a
// write error; a Save As dialog that the user cancels lets the command go on.
bool SaveQuestion(App& app, const std::string& question) {
  // True means that the calling command may go ahead; with no open project or no change the user
  // isn't asked at all.
  if (!app.setup.session.ProjIsOpen || !AppProjectUnsavedQuery(app)) return true;
  std::string reply = Ask(app, "yesnocancel", question);
  if (Is(reply, "Cancel")) return false;
  // Any reply other than Cancel or Yes counts as No: the command goes on and the changes are
  // dropped.
  if (!Is(reply, "Yes")) return true;
  return SaveRun(app) != SaveResult::Failed;
}

void ReportsToTemporary(App& app) { Call(app.setup.session.reports.pathSet, false); }

// The project's file list and its window are emptied.
void FileListEmpty(App& app) {
  AppFileListReset(app.setup.files, app.project.Project);
  AppFileListWindowClear(app);
}

std::string BaseName(App& app, const std::string& path) {
  return UtilFileBasenameGet(path, {.extension = false, .platform = app.layout.platform});
}

// The project is open: look, saved copy, checkboxes, title, status, tabs, colour, hook.
void ProjectShowOpen(App& app) {
  AppFileListLook(app, true);
  // Makes the state just loaded the saved one, so AppProjectUnsavedQuery compares later edits with
  // it.
  AppProjectSettingsSave(app);
  AppCheckboxSpecialUpdate(app);
  Call(app.setup.ui.title);
  AppSetupStatus(app);
  AppSetupTabControl(app, true);
  Call(app.setup.session.reports.colorUpdate);
}

// The error_code form keeps is_directory from throwing on a missing or unreachable path; such a
// path simply gives false. The directory must be both readable and writable.
bool DirUsable(const std::string& d) {
  std::error_code ec;
  return std::filesystem::is_directory(d, ec) && ::access(d.c_str(), R_OK | W_OK) == 0;
}

}  // namespace

void AppSetupStatus(App& app, const std::string& text) { Call(app.setup.ui.status, text); }

bool AppProjectOpenVerify(App& app) {
  bool open = app.setup.session.ProjIsOpen;
  if (!open) UtilWarning(app.diag, "No project is open");
  AppSetupStatus(app);
  return open;
}

// The selected targets live outside the Project record, so they need a comparison of their own; a
// change in either one counts as unsaved.
bool AppProjectUnsavedQuery(App& app) {
  return AppProjectChangedQuery(app.project) ||
         app.project.targets->SelectedNames() != app.setup.session.SavedTargets;
}

// Both halves must be copied together, since AppProjectUnsavedQuery tests both and would go on
// reporting a change if one were left out.
void AppProjectSettingsSave(App& app) {
  app.project.SavedProj = app.project.Project;
  app.setup.session.SavedTargets = app.project.targets->SelectedNames();
}

// The settings are written at once, so the new order of the list doesn't depend on a later orderly
// exit.
void AppRecentProjectsFront(App& app, const std::string& path) {
  RecentProjectsFront(app.settings.RecentProjects, path);
  Call(app.settings.recentMenuUpdate);
  AppIniFileWrite(app.settings);
}

// No path and an empty path are treated alike, both giving an empty directory part. The new
// default is computed from the current one, so the call depends on what was set before.
void AppBrowseDirDefaultSet(App& app, const std::optional<std::string>& path) {
  std::string p = path.value_or("");
  std::string dirOf =
      p.empty() ? "" : UtilFileDirGet(p, {.mustexist = false, .platform = app.layout.platform});
  app.layout.defdir = BrowseDirDefaultCompute(p, dirOf, app.layout.defdir,
                                              app.layout.SysTempPrefix, app.layout.SysProgDir);
}

std::string AppProjectZpkDirInitialGet(App& app) {
  // Stays without a value when the settings lack the key, which lets ZpkDirInitialChoose tell a
  // missing setting from one that is present but empty. Using find avoids adding the key.
  std::optional<std::string> setting;
  if (auto it = app.settings.InitSettings.find("defaultzpkfiledirectory");
      it != app.settings.InitSettings.end())
    setting = it->second;
  ZpkDirChecks checks{[](const std::string& d) {
                        std::error_code ec;
                        return std::filesystem::is_directory(d, ec);
                      },
                      [](const std::string& d) { return DirUsable(d); }};
  return ZpkDirInitialChoose(setting, app.layout.DefaultZPK_Dir, app.layout.defdir,
                             app.settings.iniPath, app.layout.platform, checks,
                             [&](const std::string& w) { UtilWarning(app.diag, w); });
}

void AppProjectHighLevelNew(App& app) {
  if (!SaveQuestion(app, "Save current project before proceeding?")) return;
  ProjectSession& s = app.setup.session;
  s.ProjIsOpen = true;
  s.ProjectName = AppProjectNewNameGet(s);
  // An empty path marks a project that has never been saved; SaveRun then turns the first Save
  // into a Save As.
  s.ProjFilePath.clear();
  ReportsToTemporary(app);
  FileListEmpty(app);
  Call(s.reports.clearAll);
  Call(s.reports.backgroundSetAll, std::string("gray"));
  AppFileListLook(app, true);
  // The defaults must be loaded before the saved copy is taken on the next line, otherwise an
  // untouched new project would compare as changed.
  AppProjectDefaultLoad(app.project);
  AppProjectSettingsSave(app);
  Call(app.setup.ui.title);
  AppSetupStatus(app);
  AppSetupTabControl(app, true);
  Call(s.reports.colorUpdate);
  Call(app.setup.ui.projectNewHook);
}

// A given path, for example one already known to the caller, skips the file dialog but not the
// save question.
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
    Call(app.setup.ui.imageFocus, false);
    FileDialogRequest req = ProjectFileDialogRequest("Open Project", AppProjectZpkDirInitialGet(app));
    std::vector<std::string> chosen;
    // Without a chooser slot the list stays empty and the command ends just as if the user had
    // cancelled.
    if (app.setup.ui.openFile) chosen = app.setup.ui.openFile(req);
    Call(app.setup.ui.imageFocus, true);
    AppSetupStatus(app);
    if (!chosen.empty()) path = UtilAdjustSpace(chosen.front());
    if (path.empty()) return;
  }
  if (path.empty()) return;
  // The dialog directory is remembered even if the open then fails, while the recent list takes
  // the path only after a successful open.
  app.layout.DefaultZPK_Dir = ProjectDialogDirGet(path);
  if (AppProjectOpen(app, path)) AppRecentProjectsFront(app, path);
}

bool AppProjectOpen(App& app, const std::string& path) {
  if (path.empty()) UtilPanic("AppProjectOpen");
  ProjectSession& s = app.setup.session;
  // The check comes before any change to the session, so a path that fails it leaves the current
  // project open as it was.
  std::string problem = UtilFileCheck({.path = path, .recent = &app.recent});
  if (!problem.empty()) {
    app.diag.ui.dialog("error", "Error", problem);
    AppSetupStatus(app);
    return false;
  }
  AppBrowseDirDefaultSet(app, path);
  s.ProjFilePath = path;
  s.ProjectName = BaseName(app, path);
  ReportsToTemporary(app);
  FileListEmpty(app);
  Call(s.reports.clearAll);
  Call(app.setup.ui.redraw);
  // By now the former file list and path are already replaced, so a failed read can't go back to
  // the old project. AppProjectClose brings everything to the closed state, and the status call
  // after it replaces the "Closed" text.
  if (!AppProjectRead(app.project, app.settings, app.diag, path)) {
    AppProjectClose(app);
    AppSetupStatus(app);
    return false;
  }
  s.ProjIsOpen = true;
  AppFileListSelectAllRows(app);
  ProjectShowOpen(app);
  Call(app.setup.ui.projectOpenHook);
  // The report path is switched to the project only while the saved reports are loaded, then back
  // to the temporary place that ReportsToTemporary set earlier.
  if (app.project.Project["OPT_BOX_LOAD_REPORTS"] == "1") {
    Call(s.reports.windowStateUpdate);
    Call(s.reports.clearAll);
    Call(s.reports.backgroundSetAll, std::string("white"));
    Call(s.reports.pathSet, true);
    Call(s.reports.loadAll, false);
    Call(s.reports.pathSet, false);
  }
  return true;
}

bool AppProjectHighLevelSave(App& app) { return SaveRun(app) == SaveResult::Saved; }

bool AppProjectHighLevelSaveAs(App& app) { return SaveAsRun(app) == SaveResult::Saved; }

namespace {

SaveResult SaveRun(App& app) {
  if (!AppProjectOpenVerify(app)) return SaveResult::Cancelled;
  ProjectSession& s = app.setup.session;
  std::error_code ec;
  // Save becomes Save As when the project has no path, when its file has vanished, or when the
  // path is the template file, which AppProjectTemplateSave overwrites.
  if (s.ProjFilePath.empty() || !std::filesystem::exists(s.ProjFilePath, ec) ||
      s.ProjFilePath == app.layout.TemplateFile)
    return SaveAsRun(app);
  bool written = false;
  // An unchanged project isn't rewritten and doesn't move in the recent list, but its reports are
  // still saved below, and the status then says "Unchanged".
  if (AppProjectUnsavedQuery(app)) {
    if (!AppProjectWrite(app.project, app.diag, s.ProjFilePath)) return SaveResult::Failed;
    written = true;
    AppRecentProjectsFront(app, s.ProjFilePath);
  }
  if (app.project.Project["OPT_BOX_SAVE_REPORTS"] == "1") {
    std::string dir = UtilFileDirGet(s.ProjFilePath, {.platform = app.layout.platform});
    Call(s.reports.saveAll, dir, s.ProjectName);
  }
  AppProjectSettingsSave(app);
  Call(app.setup.ui.title);
  AppSetupStatus(app, s.ProjectName + (written ? " - Saved" : " - Unchanged"));
  return SaveResult::Saved;
}

SaveResult SaveAsRun(App& app) {
  if (!AppProjectOpenVerify(app)) return SaveResult::Cancelled;
  ProjectSession& s = app.setup.session;
  AppSetupStatus(app, ChooserStatusText());
  Call(app.setup.ui.imageFocus, false);
  FileDialogRequest req =
      ProjectFileDialogRequest("Save Project As", AppProjectZpkDirInitialGet(app),
                               ProjectSaveAsInitialName(s.ProjectName, app.layout.platform));
  std::string answer;
  if (app.setup.ui.saveFile) answer = UtilAdjustSpace(app.setup.ui.saveFile(req));
  Call(app.setup.ui.imageFocus, true);
  // An empty answer covers both a cancelled dialog and an unset slot; the session's path and name
  // are still untouched here.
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
  if (app.project.Project["OPT_BOX_SAVE_REPORTS"] == "1")
    Call(s.reports.saveAll, app.layout.defdir, s.ProjectName);
  AppProjectSettingsSave(app);
  Call(app.setup.ui.title);
  AppSetupStatus(app, s.ProjectName + " - Saved");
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
  // Copied before the session is cleared, because the closing status still needs the name.
  std::string name = s.ProjectName;
  s.ProjIsOpen = false;
  s.ProjectName.clear();
  s.ProjFilePath.clear();
  ReportsToTemporary(app);
  FileListEmpty(app);
  AppSetupTabControl(app, false);
  Call(s.reports.backgroundSetAll, std::string("gray"));
  Call(s.reports.clearAll);
  AppFileListLook(app, false);
  // Loading the defaults comes after the file list has been emptied, so no settings of the closed
  // project remain in the record.
  AppProjectDefaultLoad(app.project);
  Call(app.setup.ui.title);
  AppSetupStatus(app, name + " - Closed");
  Call(app.setup.ui.projectCloseHook);
}

void AppProjectHighLevelExit(App& app, bool required) {
  ProjectSession& s = app.setup.session;
  if (s.ProjIsOpen) {
    const std::string question = "Save current project before closing?";
    bool changed = AppProjectUnsavedQuery(app);
    // A required exit offers no Cancel and asks only about unsaved changes. Otherwise a changed
    // project gets the three-way question, and an unchanged one only a confirmation; Cancel, or
    // any reply but OK to the confirmation, keeps the program running.
    if (required) {
      if (changed && Is(Ask(app, "yesno", question), "Yes")) AppProjectHighLevelSave(app);
    } else if (changed) {
      std::string reply = Ask(app, "yesnocancel", question);
      if (Is(reply, "Cancel")) return;
      if (Is(reply, "Yes")) AppProjectHighLevelSave(app);
    } else if (!Is(Ask(app, "okcancel", "Close project and exit?"), "OK")) {
      return;
    }
  }
  AppProjectTemplateSave(app);
  if (app.setup.ui.programExit) app.setup.ui.programExit(0);
}

void AppProjectTemplateSave(App& app) {
  if (!app.setup.session.ProjIsOpen) {
    UtilWarning(app.diag, "No project is open");
    return;
  }
  AppProjectSettingsSave(app);
  // The final true asks for a template, whose project files section is left empty, so the settings
  // carry over without the source paths.
  BRASK_ProjectWrite(app.project, app.diag, app.layout.TemplateFile, true);
}
