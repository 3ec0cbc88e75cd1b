// The editor launch and printing: the location port that the reports and the file list's right
// click use, and the report store's printing.
#include "bind/bind_process.h"

#include "app.h"
#include "bind/bind.h"

namespace {

// The record's value of a key, empty when the record has none.
std::string RecordValue(const App& app, const std::string& key) {
  const auto it = app.project.Project.find(key);
  return it == app.project.Project.end() ? std::string() : it->second;
}

}  // namespace

EditorContext AppEditorContext(App& app) {
  return {.project = app.project.Project,
          .settings = app.settings,
          .kit = app.kit,
          .layout = app.layout,
          .diag = app.diag,
          .sys = *app.sys,
          .sourceViewOpen = app.reports.sourceViewOpen};
}

PrintContext AppPrintContext(App& app) {
  return {.kit = app.kit,
          .mainWindow = app.mainWindow,
          .layout = app.layout,
          .diag = app.diag,
          .printerCommand = RecordValue(app, "DATA_ENTRY_PRINTER_CMD")};
}

void AppProcessBind(App& app) {
  LocationPort& location = app.ports.location;
  location.open = [&app](const std::string& file, const std::optional<std::string>& line) {
    UtilProcessEditorLineOpen(AppEditorContext(app), file, line);
  };
  location.editorAvailable = [&app] { return AppEditorAvailable(AppEditorContext(app)); };
  location.openInEditor = [&app](const std::string& file, const std::optional<std::string>& line) {
    AppEditorLineLaunch(AppEditorContext(app), file, line);
  };
  app.reports.printFile = [&app](const std::string& text) { return UtilPrintFile(AppPrintContext(app), text); };
}
