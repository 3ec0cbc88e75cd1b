#include "analysis/file_list/file_list_view.h"

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "analysis/file_list/file_list.h"
#include "app.h"
#include "app_session.h"
#include "base/text_case.h"
#include "project/project_dialogs.h"
#include "util/checks.h"
#include "util/file_check.h"
#include "util/text.h"
#include "widgets/balloon.h"
#include "widgets/frame.h"
#include "widgets/listbox.h"
#include "widgets/window.h"

namespace {

// The list box exists (the main window has been built).
bool Shown(App& app) { return !app.files.listbox.empty() && app.kit.interp; }

std::vector<int> SelectedRows(App& app) {
  if (!Shown(app)) return {};
  return GuiListboxSelection(app.kit, app.files.listbox);
}

std::vector<std::string> SelectedPaths(App& app) {
  return FileListRowsToPaths(app.files, SelectedRows(app));
}

void Dialog(App& app, const std::string& title, const std::string& text) {
  app.diag.ui.dialog(DialogKind::Ok, title, text);
}

// The per-row balloons show the nearest row's path; below the last row no balloon shows.
void BalloonBelowRowsHide(App& app) {
  FileList& fl = app.files;
  if (fl.balloonFollowing) return;
  fl.balloonFollowing = true;
  GuiBindPointerAdd(app.kit, fl.listbox, {"<Enter>", "<Motion>"}, [&app](int, int y) {
    FileList& list = app.files;
    if (list.balloonList.empty()) return;
    std::optional<GuiListboxRowPlace> row = GuiListboxRowAt(app.kit, list.listbox, y);
    if (!row || !FileListBalloonText(list, row->index, row->top, row->height, y).empty()) return;
    GuiBalloonHide(app.kit);
  });
}

std::string CurrentDir() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::string("/") : p.string();
}

}  // namespace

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
    if (!TextEqualNoCase(ask(FileListSkipQuestion(problem, p)), "OK")) return {"quit"};
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

void AppFileListWindowClear(App& app) {
  if (!Shown(app)) return;
  GuiListboxSet(app.kit, app.files.listbox, {});
}

void AppFileListWindowRefresh(App& app) {
  FileList& fl = app.files;
  fl.balloonList.clear();
  if (!Shown(app)) {
    for (const auto& [path, name] : fl.entries) fl.balloonList.push_back(path);
    return;
  }
  GuiBalloonAttach(app.kit, app.kit.fileBalloon, fl.listbox, "");
  std::vector<std::string> names;
  for (const auto& [path, name] : fl.entries) {
    names.push_back(name);
    fl.balloonList.push_back(path);
  }
  GuiListboxSet(app.kit, fl.listbox, names);
  for (std::size_t row = 0; row < fl.balloonList.size(); ++row)
    GuiBalloonItemAttach(app.kit, app.kit.fileBalloon, fl.listbox, static_cast<int>(row),
                         fl.balloonList[row]);
  // Bound after the per-row balloons, so that it acts after them on every pointer move.
  if (!fl.balloonList.empty()) BalloonBelowRowsHide(app);
}

void AppFileListLook(App& app, bool projectOpen) {
  if (!Shown(app)) return;
  GuiFrameBackgroundSet(app.kit, app.files.listbox, projectOpen ? "white" : "gray");
}

void AppFileListSelectAllRows(App& app) {
  if (!Shown(app)) return;
  GuiListboxSelectAll(app.kit, app.files.listbox);
}

std::vector<std::string> AppFileListAdd(App& app, const std::vector<std::string>& paths) {
  return FileListAddPaths(app.files, paths,
                          [&app](const std::string& title, const std::string& text) { Dialog(app, title, text); });
}

std::size_t AppFileListAddSelected(App& app, const std::vector<std::string>& paths) {
  const std::size_t before = app.files.entries.size();
  std::vector<std::string> selected = SelectedPaths(app);
  std::vector<std::string> added = AppFileListAdd(app, paths);
  selected.insert(selected.end(), added.begin(), added.end());
  AppFileListWindowRefresh(app);
  AppFileListSelectionSet(app, selected);
  return app.files.entries.size() - before;
}

std::vector<std::string> AppFileListSelectionGet(App& app) { return SelectedPaths(app); }

void AppFileListSelectionSet(App& app, const std::vector<std::string>& paths) {
  if (!Shown(app)) return;
  GuiListboxSelect(app.kit, app.files.listbox, FileListPathsToRows(app.files, paths));
}

namespace {

// The selected paths through the file check; `ask` answers the question about each that fails.
std::vector<std::string> SelectedChecked(App& app, const std::function<std::string(const std::string&)>& ask) {
  return FileListSelectedCheck(
      SelectedPaths(app), [&app](const std::string& p) { return UtilFileCheck({.path = p, .recent = &app.recent}); },
      ask);
}

}  // namespace

std::vector<std::string> AppFileListSelectedGet(App& app) {
  if (!AppProjectOpenVerify(app)) return {};
  return SelectedChecked(app, [&app](const std::string& q) {
    return app.diag.ui.dialog(DialogKind::OkCancel, "Warning", q);
  });
}

std::vector<std::string> AppFileListSelectedUsable(App& app) {
  return SelectedChecked(app, [](const std::string&) { return std::string("OK"); });
}

void AppFileListHighLevelSelectAll(App& app) {
  if (!AppProjectOpenVerify(app)) return;
  AppFileListSelectAllRows(app);
}

void AppFileListHighLevelSelectNone(App& app) {
  if (!Shown(app)) return;
  GuiListboxSelect(app.kit, app.files.listbox, {});
}

void AppFileListHighLevelAdd(App& app) {
  if (!AppProjectOpenVerify(app)) return;
  FileList& fl = app.files;
  AppSetupStatus(app, ChooserStatusText());
  UtilHook(app.window.imageFocus, false);
  std::string filterSetting;
  if (auto it = app.settings.InitSettings.find("defaultaddfilefilter");
      it != app.settings.InitSettings.end())
    filterSetting = it->second;
  std::string filter = FileListChooserFilter(fl, filterSetting);
  std::string startDir = FileListChooserDir(fl, AppStartFolderGet(app));
  FileDialogRequest req{.title = "Add File",
                        .initialdir = startDir,
                        .filetypes = FileListChooserTypes(filter),
                        .multiple = true};
  std::vector<std::string> chosen;
  if (app.window.openFile) chosen = app.window.openFile(req);
  if (!chosen.empty()) FileListChooserRemember(fl, chosen.front(), CurrentDir());
  std::error_code ec;
  std::filesystem::current_path(startDir, ec);
  UtilHook(app.window.imageFocus, true);
  std::vector<std::string> paths;
  // A chosen name is kept exactly: "two  blanks.f90" is another file than "two blanks.f90".
  for (const std::string& c : chosen)
    if (!c.empty()) paths.push_back(c);
  if (paths.empty()) {
    // A cancelled chooser adds nothing and says nothing, but that the list is still empty.
    if (fl.entries.empty()) UtilWarning(app.diag, "No files are selected");
    AppSetupStatus(app);
    return;
  }
  const std::size_t added = AppFileListAddSelected(app, paths);
  if (fl.entries.size() == 1) AppFileListSelectAllRows(app);
  AppBrowseDirDefaultSet(app, paths.back());
  AppSetupStatusNotice(app, FileListAddedStatus(added));
  UtilHook(app.ports.states.fileListChanged);
}

void AppFileListHighLevelRemove(App& app) {
  if (!AppProjectOpenVerify(app)) return;
  AppSetupStatus(app, ChooserStatusText());
  std::vector<std::string> paths = SelectedPaths(app);
  if (paths.empty()) {
    UtilWarning(app.diag, "No files are selected");
    AppSetupStatus(app);
    return;
  }
  if (!TextEqualNoCase(app.diag.ui.dialog(DialogKind::OkCancel, "Question", "Remove selected file(s) from project?"),
               "OK"))
    return;
  FileListRemovePaths(app.files, paths);
  AppFileListWindowRefresh(app);
  UtilHook(app.ports.states.fileListChanged);
  AppSetupStatusNotice(app, FileListRemovedStatus(app.setup.session.ProjectName, paths.size()));
}
