/*
 * Fills the slots through which the main window, the setup code, the project record and the
 * selection port reach the file list. The stored lambdas hold the App by reference, and those that
 * need a context build it on each call, so the App must outlive the slots.
 */
#include "bind/bind_file_list.h"

#include <cctype>

#include "analysis/file_list/file_list_folder.h"
#include "analysis/file_list/file_list_view.h"
#include "app.h"
#include "bind/bind.h"
#include "util/sys.h"

namespace {

// The install's short-name tool, run without a shell (Windows paths with white space).
void ShortNameBind(App& app, Sys& sys) {
  // Takes argv by value so that the tool's path can go in front; the layout is read on each call,
  // not when binding.
  auto shortName = [&app, &sys](std::vector<std::string> argv) {
    argv.insert(argv.begin(), app.layout.SysBinDir + app.layout.slash + "l2s");
    // No output becomes an empty string. The loop then cuts trailing white space, so "C:\A~1"
    // followed by a line end comes back as "C:\A~1".
    std::string out = sys.commandOutput(argv).value_or("");
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    return out;
  };
  // Captures the helper by copy, since the local one is gone when this function returns.
  app.files.sys.shortName = [shortName](const std::string& p) {
    return shortName({"-qzbyp", p});
  };
  app.files.sys.shortNameStrict = [shortName](const std::string& p) {
    return shortName({"-qzbyp", "-strict", p});
  };
}

}  // namespace

FileListContext AppFileListContext(App& app) {
  return {.files = app.files,
          .kit = app.kit,
          .layout = app.layout,
          .diag = app.diag,
          .ports = app.ports,
          .window = app.window,
          .session = app.setup.session,
          .initSettings = app.settings.InitSettings,
          .recent = app.recent,
          .sys = app.sys};
}

void AppFileListBind(App& app, Sys& sys) {
  ShortNameBind(app, sys);
  MainCommandSlots& c = app.mainWindow.commands;
  c.fileAdd = [&app] { AppFileListHighLevelAdd(AppFileListContext(app)); };
  c.fileAddFolder = [&app] { AppFileListHighLevelAddFolder(AppFileListContext(app)); };
  c.fileRemove = [&app] { AppFileListHighLevelRemove(AppFileListContext(app)); };
  c.fileSelectAll = [&app] { AppFileListHighLevelSelectAll(AppFileListContext(app)); };
  c.fileSelectNone = [&app] { AppFileListHighLevelSelectNone(AppFileListContext(app)); };
  app.mainWindow.queries.fileListLength = [&app] {
    return static_cast<int>(AppFileListLengthGet(app.files));
  };
  SetupSlots& ui = app.setup.ui;
  ui.fileListEmpty = [&app] {
    AppFileListReset(app.files);
    AppFileListWindowClear(AppFileListContext(app));
  };
  ui.fileListLook = [&app](bool projectOpen) { AppFileListLook(AppFileListContext(app), projectOpen); };
  ui.fileListSelectAll = [&app] { AppFileListSelectAllRows(AppFileListContext(app)); };
  ui.fileListAddSelected = [&app](const std::vector<std::string>& paths) {
    return AppFileListAddSelected(AppFileListContext(app), paths);
  };
  AppFileSelectionBind(app);
}

void AppFileSelectionBind(App& app) {
  // Hands over a function that makes the context, not a finished one, so current values can be
  // read when the port is used.
  app.ports.files = AppFileListSelectionPort([&app] { return AppFileListContext(app); });
}

void AppFileListConnect(App& app) {
  FileList& fl = app.files;
  // Assigned here once: a later change of the layout's platform does not reach the list until this
  // runs again.
  fl.platform = app.layout.platform;
  fl.PF = app.layout.PF;
  ProjectSlots& slots = app.project.slots;
  // Adds first and refreshes afterwards, so that the window is drawn from the extended list.
  slots.fileListAdd = [&app](const std::vector<std::string>& paths) {
    const FileListContext ctx = AppFileListContext(app);
    AppFileListAdd(ctx, paths);
    AppFileListWindowRefresh(ctx);
  };
  // Passes only the list data; fileListEmpty clears the window as well.
  slots.fileListClear = [&app] { AppFileListReset(app.files); };
  slots.fileListPaths = [&app] { return FileListPaths(app.files); };
}
