#include "app_setup.h"

#include "app.h"
#include "project/setup/build_import_commands.h"
#include "project/setup/project_commands.h"
#include "project/setup/setup_context.h"
#include "project/setup/setup_tabs.h"

SetupContext AppSetupContext(App& app) {
  return SetupContext{.setup = app.setup, .kit = app.kit, .layout = app.layout, .diag = app.diag,
                      .ports = app.ports, .project = app.project, .settings = app.settings,
                      .sys = *app.sys, .window = app.window, .recent = app.recent, .files = app.files};
}

void SetupScreenRefresh(App& app) { SetupScreenRefresh(AppSetupContext(app)); }
void AppCheckboxDependentSet(App& app, const std::vector<std::string>& keys) {
  AppCheckboxDependentSet(AppSetupContext(app), keys);
}
void SetupControlsConnect(App& app) { SetupControlsConnect(AppSetupContext(app)); }
bool AppProjectUnsavedQuery(App& app) { return AppProjectUnsavedQuery(AppSetupContext(app)); }
void AppProjectSettingsSave(App& app) { AppProjectSettingsSave(AppSetupContext(app)); }
void AppProjectHighLevelNew(App& app) { AppProjectHighLevelNew(AppSetupContext(app)); }
bool AppProjectOpen(App& app, const std::string& path) { return AppProjectOpen(AppSetupContext(app), path); }
bool AppProjectHighLevelSave(App& app) { return AppProjectHighLevelSave(AppSetupContext(app)); }
bool AppProjectHighLevelSaveAs(App& app) { return AppProjectHighLevelSaveAs(AppSetupContext(app)); }
void AppProjectHighLevelClose(App& app) { AppProjectHighLevelClose(AppSetupContext(app)); }
void AppProjectClose(App& app) { AppProjectClose(AppSetupContext(app)); }
void AppProjectHighLevelImportBuild(App& app, const std::optional<std::string>& path) {
  AppProjectHighLevelImportBuild(AppSetupContext(app), path);
}
