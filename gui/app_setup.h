// The setup routines over the application object, kept for the callers that do not yet make
// a context of their own.
//
// The run and the reports, which write a few project settings directly, call the first two:
// they only use the project data layer, so this library (below the run and the reports) holds
// them. The tests of the run and the reports call the others, which make the setup context
// (AppSetupContext, gui/bind/bind_setup.cpp) and call the routine of the same name in
// gui/project/setup; they are defined in gui/bind and meant for those tests only.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct App;

// The record changed without the project's settings being told: every control shows it.
void SetupScreenRefresh(App& app);
// The dependency rule from the given keys (none: only the product buttons and the report tabs).
void AppCheckboxDependentSet(App& app, const std::vector<std::string>& keys);

// Defined in gui/bind/bind_setup.cpp.
void SetupControlsConnect(App& app);
bool AppProjectUnsavedQuery(App& app);
void AppProjectSettingsSave(App& app);
void AppProjectHighLevelNew(App& app);
bool AppProjectOpen(App& app, const std::string& path);
bool AppProjectHighLevelSave(App& app);
bool AppProjectHighLevelSaveAs(App& app);
void AppProjectHighLevelClose(App& app);
void AppProjectClose(App& app);
void AppProjectHighLevelImportBuild(App& app, const std::optional<std::string>& path);
