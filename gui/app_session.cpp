/*
 * Unpacks the application object into the few members a routine takes and keeps nothing itself.
 * Where an inner call shares the outer name it does not recurse, because its argument types select
 * the other overload.
 */
#include "app_session.h"

#include "app.h"

void AppSetupStatus(App& app, const std::string& text) { StatusShow(app.ports.status, text); }
void AppSetupStatusNotice(App& app, const std::string& text) { StatusNotice(app.ports.status, text); }
bool AppProjectOpenVerify(App& app) { return AppProjectOpenVerify(app.setup.session, app.diag, app.ports.status); }
std::optional<std::string> AppProjectFolderGet(App& app) {
  return AppProjectFolderGet(app.setup.session, app.layout, app.sys);
}
std::string AppStartFolderGet(App& app) { return AppStartFolderGet(app.setup.session, app.layout, app.sys); }
void AppBrowseDirDefaultSet(App& app, const std::optional<std::string>& path) {
  AppBrowseDirDefaultSet(app.layout, path);
}
