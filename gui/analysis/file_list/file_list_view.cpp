/*
 * Keeps the list box of the main window in step with the FileList entries and hands the selected
 * files to the commands that need them. A change goes to the entries first;
 * AppFileListWindowRefresh then rebuilds rows and balloons, and the selection is put back last,
 * since it can only be set on rows that exist. Selections travel as paths, because row numbers can
 * move when files are added or removed. Routines that touch the list box leave it alone until it
 * has been created.
 */
#include "analysis/file_list/file_list_view.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "analysis/file_list/file_list.h"
#include "analysis/file_list/file_list_context.h"
#include "base/text_case.h"
#include "project/project_dialogs.h"
#include "project/session_routines.h"
#include "util/checks.h"
#include "util/file_check.h"
#include "util/text.h"
#include "widgets/balloon.h"
#include "widgets/frame.h"
#include "widgets/listbox.h"
#include "widgets/window.h"

namespace {

// The list box exists (the main window has been built).
bool Shown(const FileListContext& ctx) { return !ctx.files.listbox.empty() && ctx.kit.interp; }

// Gives no rows until the list box exists, so callers that run earlier simply see nothing
// selected.
std::vector<int> SelectedRows(const FileListContext& ctx) {
  if (!Shown(ctx)) return {};
  return GuiListboxSelection(ctx.kit, ctx.files.listbox);
}

std::vector<std::string> SelectedPaths(const FileListContext& ctx) {
  return FileListRowsToPaths(ctx.files, SelectedRows(ctx));
}

void Dialog(const FileListContext& ctx, const std::string& title, const std::string& text) {
  ctx.diag.ui.dialog(DialogKind::Ok, title, text);
}

// The per-row balloons show the nearest row's path; below the last row no balloon shows. The
// binding outlives the context: it keeps the list and the kit themselves.
void BalloonBelowRowsHide(const FileListContext& ctx) {
  FileList& fl = ctx.files;
  // Refresh runs many times but the binding adds to those already there, so it is made once for
  // the list box.
  if (fl.balloonFollowing) return;
  fl.balloonFollowing = true;
  KitState& kit = ctx.kit;
  // The list and kit are captured by reference and read at each pointer move, so the one binding
  // follows later refreshes; both must live as long as the list box.
  GuiBindPointerAdd(kit, fl.listbox, {"<Enter>", "<Motion>"}, [&fl, &kit](int, int y) {
    if (fl.balloonList.empty()) return;
    std::optional<GuiListboxRowPlace> row = GuiListboxRowAt(kit, fl.listbox, y);
    // An empty balloon text for this y means that the pointer is off the nearest row, and only
    // then is the balloon hidden.
    if (!row || !FileListBalloonText(fl, row->index, row->top, row->height, y).empty()) return;
    GuiBalloonHide(kit);
  });
}

// Falls back to "/" instead of throwing when the working directory cannot be read, for example
// because it was deleted.
std::string CurrentDir() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string("/") : p.string();
}

}  // namespace

// An empty string from check means that the file passed. With b.f, a.f and b.f all passing, the
// result is a.f, b.f: sorted, each path once.
std::vector<std::string> FileListSelectedCheck(
    const std::vector<std::string>& paths,
    const std::function<std::string(const std::string& path)>& check,
    const std::function<std::string(const std::string& question)>& ask) {
  std::vector<std::string> kept;
  for (const std::string& p : paths) {
    std::string problem = check(p);
    if (problem.empty()) {
      kept.push_back(p);
      continue;
    }
    // Refusing one question drops the files kept so far as well, so a caller must test for "quit"
    // before using the result as paths.
    if (!TextEqualNoCase(ask(FileListSkipQuestion(problem, p)), "OK")) return {"quit"};
  }
  // Sorted first because std::unique removes only equal neighbours.
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

// Empties only the rows; the entries and balloonList stay, so a later refresh brings the files
// back.
void AppFileListWindowClear(const FileListContext& ctx) {
  if (!Shown(ctx)) return;
  GuiListboxSet(ctx.kit, ctx.files.listbox, {});
}

void AppFileListWindowRefresh(const FileListContext& ctx) {
  FileList& fl = ctx.files;
  // Rebuilt even without a list box, so that balloonList matches the entries in either case.
  fl.balloonList.clear();
  if (!Shown(ctx)) {
    for (const auto& [path, name] : fl.entries) fl.balloonList.push_back(path);
    return;
  }
  GuiBalloonAttach(ctx.kit, ctx.kit.fileBalloon, fl.listbox, "");
  std::vector<std::string> names;
  // Names and paths are filled in one pass, which makes an index into balloonList the row number
  // in the list box.
  for (const auto& [path, name] : fl.entries) {
    names.push_back(name);
    fl.balloonList.push_back(path);
  }
  GuiListboxSet(ctx.kit, fl.listbox, names);
  for (std::size_t row = 0; row < fl.balloonList.size(); ++row)
    GuiBalloonItemAttach(ctx.kit, ctx.kit.fileBalloon, fl.listbox, static_cast<int>(row),
                         fl.balloonList[row]);
  // Bound after the per-row balloons, so that it acts after them on every pointer move.
  if (!fl.balloonList.empty()) BalloonBelowRowsHide(ctx);
}

void AppFileListLook(const FileListContext& ctx, bool projectOpen) {
  if (!Shown(ctx)) return;
  GuiFrameBackgroundSet(ctx.kit, ctx.files.listbox, projectOpen ? "white" : "gray");
}

void AppFileListSelectAllRows(const FileListContext& ctx) {
  if (!Shown(ctx)) return;
  GuiListboxSelectAll(ctx.kit, ctx.files.listbox);
}

std::vector<std::string> AppFileListAdd(const FileListContext& ctx, const std::vector<std::string>& paths) {
  return FileListAddPaths(ctx.files, paths,
                          [&ctx](const std::string& title, const std::string& text) { Dialog(ctx, title, text); });
}

std::size_t AppFileListAddSelected(const FileListContext& ctx, const std::vector<std::string>& paths) {
  const std::size_t before = ctx.files.entries.size();
  // Taken as paths before the add, while the rows still match the entries. A file at row 1 may
  // stand at row 2 once another has been added, so keeping row numbers could select the wrong
  // file.
  std::vector<std::string> selected = SelectedPaths(ctx);
  std::vector<std::string> added = AppFileListAdd(ctx, paths);
  selected.insert(selected.end(), added.begin(), added.end());
  AppFileListWindowRefresh(ctx);
  AppFileListSelectionSet(ctx, selected);
  // The growth in entries, not the number of paths passed in: a path that is already listed does
  // not count.
  return ctx.files.entries.size() - before;
}

std::vector<std::string> AppFileListSelectionGet(const FileListContext& ctx) { return SelectedPaths(ctx); }

// Refresh the list box first when the entries have changed, since the paths are turned into rows
// of the current list.
void AppFileListSelectionSet(const FileListContext& ctx, const std::vector<std::string>& paths) {
  if (!Shown(ctx)) return;
  GuiListboxSelect(ctx.kit, ctx.files.listbox, FileListPathsToRows(ctx.files, paths));
}

namespace {

// The selected paths through the file check; `ask` answers the question about each that fails.
std::vector<std::string> SelectedChecked(const FileListContext& ctx, const std::function<std::string(const std::string&)>& ask) {
  return FileListSelectedCheck(
      SelectedPaths(ctx), [&ctx](const std::string& p) { return UtilFileCheck({.path = p, .recent = &ctx.recent}); },
      ask);
}

}  // namespace

// An empty result means that no project is open, nothing is selected or every failing file was
// skipped; only "quit" means that the user stopped.
std::vector<std::string> AppFileListSelectedGet(const FileListContext& ctx) {
  if (!AppProjectOpenVerify(ctx.session, ctx.diag, ctx.ports.status)) return {};
  return SelectedChecked(ctx, [&ctx](const std::string& q) {
    return ctx.diag.ui.dialog(DialogKind::OkCancel, "Warning", q);
  });
}

// Answering "OK" to every skip question drops the failing files silently, so this never gives the
// "quit" marker.
std::vector<std::string> AppFileListSelectedUsable(const FileListContext& ctx) {
  return SelectedChecked(ctx, [](const std::string&) { return std::string("OK"); });
}

FileSelectionPort AppFileListSelectionPort(std::function<FileListContext()> context) {
  FileSelectionPort p;
  // The maker of the context is copied into each function, not a context, so the port can be
  // handed out before the list box exists.
  p.selectedUsable = [context] {
    const FileListContext ctx = context();
    return ctx.files.listbox.empty() ? std::vector<std::string>{} : AppFileListSelectedUsable(ctx);
  };
  p.selected = [context] { return AppFileListSelectedGet(context()); };
  p.paths = [context] { return FileListPaths(context().files); };
  p.selection = [context] { return AppFileListSelectionGet(context()); };
  // Selects the whole list, the files already there included, so the former list and selection
  // must be saved beforehand if restore is to bring them back.
  p.widen = [context](const std::vector<std::string>& files) {
    const FileListContext ctx = context();
    AppFileListAdd(ctx, files);
    AppFileListWindowRefresh(ctx);
    AppFileListSelectAllRows(ctx);
  };
  // The order matters: the list is emptied and refilled, the rows are rebuilt from it, and only
  // then can the selection be found among them.
  p.restore = [context](const std::vector<std::string>& list, const std::vector<std::string>& selection) {
    const FileListContext ctx = context();
    AppFileListReset(ctx.files);
    AppFileListAdd(ctx, list);
    AppFileListWindowRefresh(ctx);
    AppFileListSelectionSet(ctx, selection);
  };
  return p;
}

void AppFileListHighLevelSelectAll(const FileListContext& ctx) {
  if (!AppProjectOpenVerify(ctx.session, ctx.diag, ctx.ports.status)) return;
  AppFileListSelectAllRows(ctx);
}

// Needs no open project, unlike selecting all, as it can only take rows out of the selection.
void AppFileListHighLevelSelectNone(const FileListContext& ctx) {
  if (!Shown(ctx)) return;
  GuiListboxSelect(ctx.kit, ctx.files.listbox, {});
}

void AppFileListHighLevelAdd(const FileListContext& ctx) {
  if (!AppProjectOpenVerify(ctx.session, ctx.diag, ctx.ports.status)) return;
  FileList& fl = ctx.files;
  StatusShow(ctx.ports.status, ChooserStatusText());
  UtilHook(ctx.window.imageFocus, false);
  // Stays empty when the settings have no such key; FileListChooserFilter is then left to choose
  // without it.
  std::string filterSetting;
  if (auto it = ctx.initSettings.find("defaultaddfilefilter");
      it != ctx.initSettings.end())
    filterSetting = it->second;
  std::string filter = FileListChooserFilter(fl, filterSetting);
  std::string startDir = FileListChooserDir(fl, AppStartFolderGet(ctx.session, ctx.layout, ctx.sys));
  FileDialogRequest req{.title = "Add File",
                        .initialdir = startDir,
                        .filetypes = FileListChooserTypes(filter),
                        .multiple = true};
  std::vector<std::string> chosen;
  if (ctx.window.openFile) chosen = ctx.window.openFile(req);
  // Comes before the working directory is set below, because it is given the directory as the
  // chooser left it.
  if (!chosen.empty()) FileListChooserRemember(fl, chosen.front(), CurrentDir());
  std::error_code ec;
  // The overload with an error code keeps an unusable start folder from throwing in the middle of
  // the command.
  std::filesystem::current_path(startDir, ec);
  UtilHook(ctx.window.imageFocus, true);
  std::vector<std::string> paths;
  // A chosen name is kept exactly: "two  blanks.f90" is another file than "two blanks.f90".
  for (const std::string& c : chosen)
    if (!c.empty()) paths.push_back(c);
  if (paths.empty()) {
    // A cancelled chooser adds nothing and says nothing, but that the list is still empty.
    if (fl.entries.empty()) UtilWarning(ctx.diag, "No files are selected");
    StatusShow(ctx.ports.status);
    return;
  }
  const std::size_t added = AppFileListAddSelected(ctx, paths);
  // With a single file in the list its row is selected in any case, even if the add brought
  // nothing new.
  if (fl.entries.size() == 1) AppFileListSelectAllRows(ctx);
  AppBrowseDirDefaultSet(ctx.layout, paths.back());
  StatusNotice(ctx.ports.status, FileListAddedStatus(added));
  UtilHook(ctx.ports.states.fileListChanged);
}

void AppFileListHighLevelRemove(const FileListContext& ctx) {
  if (!AppProjectOpenVerify(ctx.session, ctx.diag, ctx.ports.status)) return;
  StatusShow(ctx.ports.status, ChooserStatusText());
  std::vector<std::string> paths = SelectedPaths(ctx);
  if (paths.empty()) {
    UtilWarning(ctx.diag, "No files are selected");
    StatusShow(ctx.ports.status);
    return;
  }
  if (!TextEqualNoCase(ctx.diag.ui.dialog(DialogKind::OkCancel, "Question", "Remove selected file(s) from project?"),
               "OK"))
    return;
  // No selection is put back after the refresh, because the selected files are the ones that go.
  FileListRemovePaths(ctx.files, paths);
  AppFileListWindowRefresh(ctx);
  UtilHook(ctx.ports.states.fileListChanged);
  StatusNotice(ctx.ports.status, FileListRemovedStatus(ctx.session.ProjectName, paths.size()));
}
