// The setup context over the application's state (gui/bind makes the setup screen's and the
// project commands' connections with it), and the setup routines over the application object,
// kept for the callers that do not yet make a context of their own (the run, the reports and
// their tests): each makes the context and calls the routine of the same name in
// gui/project/setup. They sit here, in the library below the run and the reports, so that
// those libraries link; once no caller outside gui/bind is left, they move to gui/bind.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct App;
struct SetupContext;

SetupContext AppSetupContext(App& app);


void SetupScreenRefresh(App& app);
void AppCheckboxDependentSet(App& app, const std::vector<std::string>& keys);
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
