/*
 * Moves the program between having a project and having none, and keeps the session, the project
 * record, the report views and the recent list in step. The session holds the open flag, name and
 * path; the record is compared with a saved copy to tell whether there is something to save.
 * Commands that would discard a project go through a save question first, while AppProjectOpen and
 * AppProjectClose ask nothing and rely on their caller for that. The saved copy is refreshed after
 * a load or a successful write, so a failed write leaves the project counting as changed.
 */
#include "project/setup/project_commands.h"


#include "project/setup/setup_context.h"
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
bool LineBreakRefused(const SetupContext& ctx, std::string_view what, const std::string& name) {
  // True means that the user has been told and the caller must stop.
  if (!TextLineBreakQuery(name)) return false;
  ctx.diag.ui.dialog(DialogKind::Error, "Error", TextLineBreakMessage(what, name));
  SetupStatusShow(ctx);
  return true;
}

std::string Ask(const SetupContext& ctx, DialogKind kind, const std::string& text) {
  return ctx.diag.ui.dialog(kind, "Question", text);
}

// Cancelled and Failed are kept apart for SaveQuestion, which stops the running command on Failed
// only. The public Save and Save As fold both into false.
enum class SaveResult { Saved, Cancelled, Failed };

SaveResult SaveRun(const SetupContext& ctx);
SaveResult SaveAsRun(const SetupContext& ctx);

// The project's reports saved beside it; what the status line adds when some were not:
// "; reports not saved: " and their labels.
std::string ReportsSave(const SetupContext& ctx, const std::string& dir) {
  // Without a saveAll slot the list stays empty and so does the text. A report that could not be
  // saved changes the status line but not the SaveResult.
  const auto& saveAll = ctx.ports.projectReports.saveAll;
  const std::vector<std::string> notSaved =
      saveAll ? saveAll(dir, ctx.setup.session.ProjectName) : std::vector<std::string>{};
  return notSaved.empty() ? "" : "; reports not saved: " + TextJoin(notSaved, ", ");
}

// The save question of New, Open, Close and the menu Exit: false when the user cancels. A
// save whose write fails also stops the command, so that unsaved settings are never thrown
// away after a write error; a Save As dialog that the user cancels lets the command go on.
bool SaveQuestion(const SetupContext& ctx, const std::string& question) {
  // Without an open project or without changes there is nothing to ask, and the command goes on.
  // Of the replies, Cancel stops, Yes saves, and whatever else comes back counts as No.
  if (!ctx.setup.session.ProjIsOpen || !AppProjectUnsavedQuery(ctx)) return true;
  std::string reply = Ask(ctx, DialogKind::YesNoCancel, question);
  if (TextEqualNoCase(reply, "Cancel")) return false;
  if (!TextEqualNoCase(reply, "Yes")) return true;
  return SaveRun(ctx) != SaveResult::Failed;
}

// New, Open, Close and Save As each call this once the session has its new name and path.
void ReportsToTemporary(const SetupContext& ctx) { UtilHook(ctx.ports.projectReports.pathSet, false); }

// The project's file list and its window are emptied.
void FileListEmpty(const SetupContext& ctx) { UtilHook(ctx.setup.ui.fileListEmpty); }

void FileListLook(const SetupContext& ctx, bool projectOpen) { UtilHook(ctx.setup.ui.fileListLook, projectOpen); }

std::string BaseName(const SetupContext& ctx, const std::string& path) {
  return ProjectNameFromPath(path, ctx.layout.platform);
}

// The report views are cleared and the report texts and temporary report files go with them,
// so that no later save or reload takes the previous project's reports for this one's.
void ReportsClear(const SetupContext& ctx) {
  UtilHook(ctx.ports.projectReports.clearAll);
  UtilHook(ctx.ports.projectReports.purgeAll);
}

// The project is open: look, saved copy, checkboxes, title, status, tabs, colour, hook.
void ProjectShowOpen(const SetupContext& ctx) {
  FileListLook(ctx, true);
  AppProjectSettingsSave(ctx);
  AppCheckboxSpecialUpdate(ctx);
  UtilHook(ctx.window.title);
  SetupStatusShow(ctx);
  AppSetupTabControl(ctx, true);
  UtilHook(ctx.ports.projectReports.colorUpdate);
}

}  // namespace

bool AppProjectUnsavedQuery(const SetupContext& ctx) {
  // The target selection is compared separately, against a copy in the session, so a change of
  // targets alone is enough to bring up the save question.
  return AppProjectChangedQuery(ctx.project) ||
         ProjectTargetsKept(ctx.project) != ctx.setup.session.SavedTargets;
}

// Refreshes the copies in memory that AppProjectUnsavedQuery compares with; writing the project
// file is a separate step that the save commands do first. The mirror call precedes the copy so
// that what it puts into the record is in both sides of the comparison.
void AppProjectSettingsSave(const SetupContext& ctx) {
  ProjectFileListMirrorSet(ctx.project);
  ctx.project.SavedProj = ctx.project.Project;
  ctx.setup.session.SavedTargets = ProjectTargetsKept(ctx.project);
}

void AppRecentProjectsFront(const SetupContext& ctx, const std::string& path) {
  if (TextLineBreakQuery(path)) return;  // refused where it entered; never written
  // The menu is rebuilt from the list, so the list changes first. The file comes last, since
  // AppIniFileWrite ends in a fatal error when it cannot write.
  RecentProjectsFront(ctx.settings.RecentProjects, path);
  UtilHook(ctx.settings.recentMenuUpdate);
  AppIniFileWrite(ctx.settings);
}

std::string AppProjectZpkDirInitialGet(const SetupContext& ctx) {
  // With a project open, its own folder is where the next project file is looked for.
  if (std::optional<std::string> folder = SetupProjectFolderGet(ctx)) return *folder;
  std::optional<std::string> setting;
  // Looked up with find because operator[] would insert an empty entry, and the setting would then
  // no longer count as absent when defaults are filled in. An absent setting reaches the choice
  // below as nullopt, distinct from an empty one.
  if (auto it = ctx.settings.InitSettings.find("defaultzpkfiledirectory");
      it != ctx.settings.InitSettings.end())
    setting = it->second;
  Sys& sys = ctx.sys;
  ZpkDirChecks checks{[&sys](const std::string& d) { return sys.isDirectory(d); },
                      [&sys](const std::string& d) { return sys.dirUsable(d); }};
  return ZpkDirInitialChoose(setting, ctx.layout.DefaultZPK_Dir, ctx.layout.defdir,
                             ctx.settings.iniPath, ctx.layout.platform, checks,
                             [&](const std::string& w) { UtilWarning(ctx.diag, w); });
}

void AppProjectHighLevelNew(const SetupContext& ctx) {
  // The question has to come before the session is touched: a Yes saves under the old name and
  // path.
  if (!SaveQuestion(ctx, "Save current project before proceeding?")) return;
  ProjectSession& s = ctx.setup.session;
  s.ProjIsOpen = true;
  s.ProjectName = AppProjectNewNameGet(s);
  // The empty path makes the first Save of this project turn into a Save As.
  s.ProjFilePath.clear();
  ReportsToTemporary(ctx);
  FileListEmpty(ctx);
  ReportsClear(ctx);
  UtilHook(ctx.ports.projectReports.backgroundSetAll, std::string("gray"));
  FileListLook(ctx, true);
  // The defaults are loaded before the saved copy is taken, so a new project starts out as
  // unchanged.
  AppProjectDefaultLoad(ctx.project);
  AppProjectSettingsSave(ctx);
  UtilHook(ctx.window.title);
  SetupStatusShow(ctx);
  AppSetupTabControl(ctx, true);
  UtilHook(ctx.ports.projectReports.colorUpdate);
  UtilHook(ctx.ports.states.projectNew);
}

void AppProjectHighLevelOpen(const SetupContext& ctx, const std::optional<std::string>& given) {
  SetupStatusShow(ctx, ChooserStatusText());
  if (!SaveQuestion(ctx, "Save current project before closing?")) {
    SetupStatusShow(ctx);
    return;
  }
  std::string path;
  if (given) {
    path = *given;
  } else {
    UtilHook(ctx.window.imageFocus, false);
    FileDialogRequest req = ProjectFileDialogRequest("Open Project", AppProjectZpkDirInitialGet(ctx));
    std::vector<std::string> chosen;
    if (ctx.window.openFile) chosen = ctx.window.openFile(req);
    UtilHook(ctx.window.imageFocus, true);
    SetupStatusShow(ctx);
    if (!chosen.empty()) path = chosen.front();
  }
  // The name is checked as it was given, before UtilAdjustSpace alters it. A cancelled chooser
  // leaves the path empty and ends at the test below.
  if (LineBreakRefused(ctx, "The project file name", path)) return;
  path = UtilAdjustSpace(path);
  if (path.empty()) return;
  // Set before the file is opened, so the folder is remembered even when the open fails. The
  // recent list, by contrast, takes the path on success only.
  ctx.layout.DefaultZPK_Dir = ProjectDialogDirGet(path);
  if (AppProjectOpen(ctx, path)) AppRecentProjectsFront(ctx, path);
}

// The path must not be empty, which is a panic, and the caller must have dealt with unsaved
// changes of the current project.
bool AppProjectOpen(const SetupContext& ctx, const std::string& path) {
  if (path.empty()) UtilPanic("AppProjectOpen");
  ProjectSession& s = ctx.setup.session;
  // Checked before anything is altered, so a file that fails here leaves the current project open
  // as it was. The recent slots let the check report a missing recent project.
  std::string problem = UtilFileCheck({.path = path, .recent = &ctx.recent});
  if (!problem.empty()) {
    ctx.diag.ui.dialog(DialogKind::Error, "Error", problem);
    SetupStatusShow(ctx);
    return false;
  }
  ProjectBrowseDirDefaultSet(ctx.layout, path);
  s.ProjFilePath = path;
  s.ProjectName = BaseName(ctx, path);
  ReportsToTemporary(ctx);
  FileListEmpty(ctx);
  ReportsClear(ctx);
  UtilHook(ctx.window.redraw);
  // By now the previous project's file list and reports are gone and the session names the new
  // file, so a failed read cannot go back and closes instead. The status call after the close
  // replaces the "- Closed" text.
  if (!AppProjectRead(ctx.project, ctx.settings, ctx.diag, path)) {
    AppProjectClose(ctx);
    SetupStatusShow(ctx);
    return false;
  }
  s.ProjIsOpen = true;
  UtilHook(ctx.setup.ui.fileListSelectAll);
  ProjectShowOpen(ctx);
  UtilHook(ctx.ports.states.projectOpened);
  // Saved reports are loaded only after the project is shown as open, and into views that were
  // cleared again.
  if (ctx.project.Project["OPT_BOX_LOAD_REPORTS"] == "1") {
    UtilHook(ctx.ports.projectReports.windowStateUpdate);
    UtilHook(ctx.ports.projectReports.clearAll);
    UtilHook(ctx.ports.projectReports.backgroundSetAll, std::string("white"));
    UtilHook(ctx.ports.projectReports.showSaved);
    // What the load set up (the editor's location, say) is no change of the user's.
    AppProjectSettingsSave(ctx);
  }
  return true;
}

bool AppProjectHighLevelSave(const SetupContext& ctx) { return SaveRun(ctx) == SaveResult::Saved; }

bool AppProjectHighLevelSaveAs(const SetupContext& ctx) { return SaveAsRun(ctx) == SaveResult::Saved; }

namespace {

SaveResult SaveRun(const SetupContext& ctx) {
  if (!SetupProjectOpenVerify(ctx)) return SaveResult::Cancelled;
  ProjectSession& s = ctx.setup.session;
  // Three cases need a path from the user: a project never saved, one whose file is gone from
  // disk, and one opened from the template file, which Exit overwrites without a file list.
  if (s.ProjFilePath.empty() || !ctx.sys.exists(s.ProjFilePath) ||
      s.ProjFilePath == ctx.layout.TemplateFile)
    return SaveAsRun(ctx);
  bool written = false;
  // An unchanged project is not written again and does not move up in the recent list; the status
  // then reads "- Unchanged". Its reports are still saved when the option is on.
  if (AppProjectUnsavedQuery(ctx)) {
    // Returns before the saved copy is refreshed, so the changes still count as unsaved.
    if (!AppProjectWrite(ctx.project, ctx.diag, s.ProjFilePath)) return SaveResult::Failed;
    written = true;
    AppRecentProjectsFront(ctx, s.ProjFilePath);
  }
  std::string reports;
  if (ctx.project.Project["OPT_BOX_SAVE_REPORTS"] == "1")
    reports = ReportsSave(ctx, UtilFileDirGet(s.ProjFilePath, {.platform = ctx.layout.platform}));
  AppProjectSettingsSave(ctx);
  UtilHook(ctx.window.title);
  SetupStatusShow(ctx, s.ProjectName + (written ? " - Saved" : " - Unchanged") + reports);
  return SaveResult::Saved;
}

SaveResult SaveAsRun(const SetupContext& ctx) {
  if (!SetupProjectOpenVerify(ctx)) return SaveResult::Cancelled;
  ProjectSession& s = ctx.setup.session;
  SetupStatusShow(ctx, ChooserStatusText());
  UtilHook(ctx.window.imageFocus, false);
  FileDialogRequest req =
      ProjectFileDialogRequest("Save Project As", AppProjectZpkDirInitialGet(ctx),
                               ProjectSaveAsInitialName(s.ProjectName, ctx.layout.platform));
  std::string answer;
  if (ctx.window.saveFile) answer = ctx.window.saveFile(req);
  UtilHook(ctx.window.imageFocus, true);
  if (LineBreakRefused(ctx, "The project file name", answer)) return SaveResult::Cancelled;
  answer = UtilAdjustSpace(answer);
  if (answer.empty()) {
    UtilWarning(ctx.diag, "Project file not saved");
    SetupStatusShow(ctx);
    return SaveResult::Cancelled;
  }
  ctx.layout.DefaultZPK_Dir = ProjectDialogDirGet(answer);
  ProjectBrowseDirDefaultSet(ctx.layout, answer);
  s.ProjFilePath = answer;
  s.ProjectName = BaseName(ctx, answer);
  ReportsToTemporary(ctx);
  // Written without asking whether anything changed, unlike SaveRun, because the chosen file may
  // not hold this project yet.
  if (!AppProjectWrite(ctx.project, ctx.diag, answer)) return SaveResult::Failed;
  AppRecentProjectsFront(ctx, answer);
  std::string reports;
  if (ctx.project.Project["OPT_BOX_SAVE_REPORTS"] == "1") reports = ReportsSave(ctx, ctx.layout.defdir);
  AppProjectSettingsSave(ctx);
  UtilHook(ctx.window.title);
  SetupStatusShow(ctx, s.ProjectName + " - Saved" + reports);
  return SaveResult::Saved;
}

}  // namespace

void AppProjectHighLevelClose(const SetupContext& ctx) {
  if (!SetupProjectOpenVerify(ctx)) return;
  if (!SaveQuestion(ctx, "Save current project before closing?")) return;
  AppProjectClose(ctx);
}

// Also the way out of a failed read in AppProjectOpen. The defaults are loaded without refreshing
// the saved copy, so AppProjectUnsavedQuery has no meaning until the next project is there;
// SaveQuestion and Exit test ProjIsOpen first for that reason.
void AppProjectClose(const SetupContext& ctx) {
  ProjectSession& s = ctx.setup.session;
  // Copied because the status line at the end still needs the name after the session has dropped
  // it.
  std::string name = s.ProjectName;
  s.ProjIsOpen = false;
  s.ProjectName.clear();
  s.ProjFilePath.clear();
  ReportsToTemporary(ctx);
  FileListEmpty(ctx);
  AppSetupTabControl(ctx, false);
  UtilHook(ctx.ports.projectReports.backgroundSetAll, std::string("gray"));
  ReportsClear(ctx);
  FileListLook(ctx, false);
  AppProjectDefaultLoad(ctx.project);
  UtilHook(ctx.window.title);
  SetupStatusShow(ctx, name + " - Closed");
  UtilHook(ctx.ports.states.projectClosed);
}

void AppProjectHighLevelExit(const SetupContext& ctx, bool required) {
  ProjectSession& s = ctx.setup.session;
  if (s.ProjIsOpen) {
    const std::string question = "Save current project before closing?";
    bool changed = AppProjectUnsavedQuery(ctx);
    // A required exit asks only when something changed, offers no Cancel, and goes on whatever the
    // save returns. The other exit always asks when a project is open: the save question for a
    // changed project, OK or Cancel for an unchanged one.
    if (required) {
      if (changed && TextEqualNoCase(Ask(ctx, DialogKind::YesNo, question), "Yes")) AppProjectHighLevelSave(ctx);
    } else if (changed) {
      // The menu Exit can be cancelled, so a failed save stops it as it stops New, Open and
      // Close: the user's changes are not thrown away after a write error.
      if (!SaveQuestion(ctx, question)) return;
    } else if (!TextEqualNoCase(Ask(ctx, DialogKind::OkCancel, "Close project and exit?"), "OK")) {
      return;
    }
  }
  AppProjectTemplateSave(ctx);
  if (ctx.window.programExit) ctx.window.programExit(0);
}

void AppProjectTemplateSave(const SetupContext& ctx) {
  if (!ctx.setup.session.ProjIsOpen) {
    UtilWarning(ctx.diag, "No project is open");
    return;
  }
  // This makes unsaved changes count as saved, which is harmless at Exit but would silence the
  // save question if the function were called while work goes on. The record is not reverted after
  // a No, so the declined changes still reach the template.
  AppProjectSettingsSave(ctx);
  BRASK_ProjectWrite(ctx.project, ctx.diag, ctx.layout.TemplateFile, true);
}
