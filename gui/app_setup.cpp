/*
 * Passes the project record and the control state out of the application object to routines that
 * take only those.
 */
#include "app_setup.h"

#include "app.h"
#include "project/option_controls.h"
#include "project/project_settings.h"

void SetupScreenRefresh(App& app) { ProjectSettingsReplaced(app.project); }

void AppCheckboxDependentSet(App& app, const std::vector<std::string>& keys) {
  AppCheckboxDependentSetByKey(app.setup.controls, app.project, keys);
}
