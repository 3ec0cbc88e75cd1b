/*
 * Adds the source files found under a chosen folder to the file list. The folder is walked once
 * with the default exclude patterns, which gives the counts for the dialog, and a second time only
 * when the patterns were edited there. The files found then go through the add routine shared with
 * Add File, which keeps the earlier selection. A cancelled or failed step resets the status line
 * and leaves the list untouched.
 */
#include "analysis/file_list/file_list_folder.h"

#include "analysis/file_list/file_list.h"
#include "analysis/file_list/file_list_view.h"
#include "analysis/file_list/file_list_context.h"
#include "project/folder_walk.h"
#include "project/project_dialogs.h"
#include "project/session_routines.h"
#include "util/checks.h"
#include "widgets/dialog_forms.h"

FolderAskAnswer AppFileListFolderAsk(const FileListContext& ctx, const std::string& folder, const std::string& counts) {
  GuiDialogTextAnswer a = GuiDialogTextAsk(
      ctx.kit, {.title = "Add Folder",
                .lines = {"Folder: " + folder, counts + " (with the patterns below)"},
                .prompt = "Leave out (one pattern a line, matched below the folder):",
                .text = FolderExcludeDefaultText(),
                .labels = {"Add", "Cancel"},
                .multiline = true,
                .width = 50,
                .height = 5});
  // Any button but "Add" counts as a refusal. The text comes back either way, so the caller must
  // look at add first.
  return {a.button == "Add", a.text};
}

void AppFileListHighLevelAddFolder(const FileListContext& ctx) {
  if (!AppProjectOpenVerify(ctx.session, ctx.diag, ctx.ports.status)) return;
  FileList& fl = ctx.files;
  StatusShow(ctx.ports.status, ChooserStatusText());
  UtilHook(ctx.window.imageFocus, false);
  const std::string start = FileListChooserDir(fl, AppStartFolderGet(ctx.session, ctx.layout, ctx.sys));
  std::string folder;
  if (ctx.window.chooseDir) folder = ctx.window.chooseDir("Add Folder", start);
  // Runs before the test for an empty folder, so that a cancelled chooser gets its focus hook back
  // too.
  UtilHook(ctx.window.imageFocus, true);
  if (folder.empty()) {
    StatusShow(ctx.ports.status);
    return;
  }
  const std::string defaults = FolderExcludeDefaultText();
  FolderWalkResult walk = FolderWalk(folder, FolderExcludePatterns(defaults));
  if (!walk.error.empty()) {
    ctx.diag.ui.dialog(DialogKind::Error, "Error", walk.error);
    StatusShow(ctx.ports.status);
    return;
  }
  FolderAskAnswer answer = AppFileListFolderAsk(ctx, folder, FolderWalkCountText(walk));
  if (!answer.add) {
    StatusShow(ctx.ports.status);
    return;
  }
  if (answer.excludeText != defaults) walk = FolderWalk(folder, FolderExcludePatterns(answer.excludeText));
  // Counted before the add: afterwards the newly added files would be found in entries as well and
  // be reported as known.
  std::size_t known = 0;
  for (const std::string& f : walk.files) known += fl.entries.count(f);
  const std::size_t added = AppFileListAddSelected(ctx, walk.files);
  if (fl.entries.size() == 1) AppFileListSelectAllRows(ctx);
  fl.lastDir = folder;
  if (!walk.files.empty()) AppBrowseDirDefaultSet(ctx.layout, walk.files.back());
  StatusShow(ctx.ports.status, FileListFolderAddedStatus(added, known, walk.unreadable.size()));
  UtilHook(ctx.ports.states.fileListChanged);
}
