/*
 * Runs the bindings in a fixed order: AppFindingsBind wraps the reportViewsCreate hook stored
 * before it.
 */
#include "bind/bind.h"

#include "app.h"

void AppBind(App& app, Sys& sys) {
  app.sys = &sys;
  AppMainWindowBind(app);
  AppSettingsBind(app);
  AppSetupBind(app, sys);
  AppFileListBind(app, sys);
  AppReportWindowBind(app);
  AppFindingsBind(app);
  AppHelpBind(app);
  AppProcessBind(app);
  AppRunBind(app, sys);
}
