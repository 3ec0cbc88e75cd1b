#include "analysis/file_list/file_list_folder.h"

#include "analysis/file_list/file_list.h"
#include "analysis/file_list/file_list_view.h"
#include "app.h"
#include "app_session.h"
#include "project/folder_walk.h"
#include "project/project_dialogs.h"
#include "util/checks.h"
#include "widgets/dialog_forms.h"

FolderAskAnswer AppFileListFolderAsk(App& app, const std::string& folder, const std::string& counts) {
  GuiDialogTextAnswer a = GuiDialogTextAsk(
      app.kit, {.title = "Add Folder",
                .lines = {"Folder: " + folder, counts + " (with the patterns below)"},
                .prompt = "Leave out (one pattern a line, matched below the folder):",
                .text = FolderExcludeDefaultText(),
                .labels = {"Add", "Cancel"},
                .multiline = true,
                .width = 50,
                .height = 5});
  return {a.button == "Add", a.text};
}

void AppFileListHighLevelAddFolder(App& app) {
  if (!AppProjectOpenVerify(app)) return;
  FileList& fl = app.files;
  AppSetupStatus(app, ChooserStatusText());
  UtilHook(app.window.imageFocus, false);
  const std::string start = FileListChooserDir(fl, AppStartFolderGet(app));
  std::string folder;
  if (app.window.chooseDir) folder = app.window.chooseDir("Add Folder", start);
  UtilHook(app.window.imageFocus, true);
  if (folder.empty()) {
    AppSetupStatus(app);
    return;
  }
  const std::string defaults = FolderExcludeDefaultText();
  FolderWalkResult walk = FolderWalk(folder, FolderExcludePatterns(defaults));
  if (!walk.error.empty()) {
    app.diag.ui.dialog(DialogKind::Error, "Error", walk.error);
    AppSetupStatus(app);
    return;
  }
  FolderAskAnswer answer = AppFileListFolderAsk(app, folder, FolderWalkCountText(walk));
  if (!answer.add) {
    AppSetupStatus(app);
    return;
  }
  if (answer.excludeText != defaults) walk = FolderWalk(folder, FolderExcludePatterns(answer.excludeText));
  std::size_t known = 0;
  for (const std::string& f : walk.files) known += fl.entries.count(f);
  const std::size_t added = AppFileListAddSelected(app, walk.files);
  if (fl.entries.size() == 1) AppFileListSelectAllRows(app);
  fl.lastDir = folder;
  if (!walk.files.empty()) AppBrowseDirDefaultSet(app, walk.files.back());
  AppSetupStatus(app, FileListFolderAddedStatus(added, known, walk.unreadable.size()));
  UtilHook(app.ports.states.fileListChanged);
}
