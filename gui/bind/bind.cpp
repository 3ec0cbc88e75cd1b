#include "bind/bind.h"

void AppBind(App& app, Sys& sys) {
  AppMainWindowBind(app);
  AppSettingsBind(app);
  AppSetupBind(app, sys);
  AppFileListBind(app, sys);
  AppReportWindowBind(app);
  AppRunBind(app, sys);
}
