#include <cctype>

#include "analysis/file_list/file_list_folder.h"
#include "analysis/file_list/file_list_view.h"
#include "app.h"
#include "bind/bind.h"
#include "util/sys.h"

namespace {

// The install's short-name tool, run without a shell (Windows paths with white space).
void ShortNameBind(App& app, Sys& sys) {
  auto shortName = [&app, &sys](std::vector<std::string> argv) {
    argv.insert(argv.begin(), app.layout.SysBinDir + app.layout.slash + "l2s");
    std::string out = sys.commandOutput(argv).value_or("");
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    return out;
  };
  app.files.sys.shortName = [shortName](const std::string& p) {
    return shortName({"-qzbyp", p});
  };
  app.files.sys.shortNameStrict = [shortName](const std::string& p) {
    return shortName({"-qzbyp", "-strict", p});
  };
}

}  // namespace

void AppFileListBind(App& app, Sys& sys) {
  ShortNameBind(app, sys);
  MainCommandSlots& c = app.mainWindow.commands;
  c.fileAdd = [&app] { AppFileListHighLevelAdd(app); };
  c.fileAddFolder = [&app] { AppFileListHighLevelAddFolder(app); };
  c.fileRemove = [&app] { AppFileListHighLevelRemove(app); };
  c.fileSelectAll = [&app] { AppFileListHighLevelSelectAll(app); };
  c.fileSelectNone = [&app] { AppFileListHighLevelSelectNone(app); };
  app.mainWindow.queries.fileListLength = [&app] {
    return static_cast<int>(AppFileListLengthGet(app.files));
  };
  SetupSlots& ui = app.setup.ui;
  ui.fileListEmpty = [&app] {
    AppFileListReset(app.files);
    AppFileListWindowClear(app);
  };
  ui.fileListLook = [&app](bool projectOpen) { AppFileListLook(app, projectOpen); };
  ui.fileListSelectAll = [&app] { AppFileListSelectAllRows(app); };
  ui.fileListAddSelected = [&app](const std::vector<std::string>& paths) { return AppFileListAddSelected(app, paths); };
  AppFileSelectionBind(app);
}

void AppFileSelectionBind(App& app) {
  FileSelectionPort& p = app.ports.files;
  p.selectedUsable = [&app] {
    return app.files.listbox.empty() ? std::vector<std::string>{} : AppFileListSelectedUsable(app);
  };
  p.selected = [&app] { return AppFileListSelectedGet(app); };
  p.paths = [&app] {
    std::vector<std::string> out;
    for (const auto& [path, name] : app.files.entries) out.push_back(path);
    return out;
  };
  p.selection = [&app] { return AppFileListSelectionGet(app); };
  p.widen = [&app](const std::vector<std::string>& files) {
    AppFileListAdd(app, files);
    AppFileListWindowRefresh(app);
    AppFileListSelectAllRows(app);
  };
  p.restore = [&app](const std::vector<std::string>& list, const std::vector<std::string>& selection) {
    AppFileListReset(app.files);
    AppFileListAdd(app, list);
    AppFileListWindowRefresh(app);
    AppFileListSelectionSet(app, selection);
  };
}

void AppFileListConnect(App& app) {
  FileList& fl = app.files;
  fl.platform = app.layout.platform;
  fl.PF = app.layout.PF;
  ProjectSlots& slots = app.project.slots;
  slots.fileListAdd = [&app](const std::vector<std::string>& paths) {
    AppFileListAdd(app, paths);
    AppFileListWindowRefresh(app);
  };
  slots.fileListClear = [&app] { AppFileListReset(app.files); };
  slots.fileListPaths = [&app] {
    std::vector<std::string> out;
    for (const auto& [path, name] : app.files.entries) out.push_back(path);
    return out;
  };
}
