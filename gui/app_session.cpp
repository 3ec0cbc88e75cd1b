#include "app_session.h"

#include "app.h"
#include "project/project_session.h"
#include "util/checks.h"
#include "util/path.h"
#include "util/sys.h"

#include <algorithm>
#include <filesystem>

void StatusShow(const StatusPort& status, const std::string& text) { UtilHook(status.show, text); }

void StatusNotice(const StatusPort& status, const std::string& text) {
  if (status.notice)
    status.notice(text);
  else
    StatusShow(status, text);
}

bool AppProjectOpenVerify(const ProjectSession& session, Diag& diag, const StatusPort& status) {
  const bool open = session.ProjIsOpen;
  if (!open) UtilWarning(diag, "No project is open");
  StatusShow(status);
  return open;
}

std::optional<std::string> AppProjectFolderGet(const ProjectSession& session, const Layout& layout, Sys* sys) {
  return ProjectFolderGet(session, layout.TemplateFile,
                          [sys](const std::string& dir) { return sys && sys->isDirectory(dir); });
}

std::string AppStartFolderGet(const ProjectSession& session, const Layout& layout, Sys* sys) {
  return ProjectStartFolderGet(AppProjectFolderGet(session, layout, sys));
}

void AppBrowseDirDefaultSet(Layout& layout, const std::optional<std::string>& path) {
  ProjectBrowseDirDefaultSet(layout, path);
}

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
