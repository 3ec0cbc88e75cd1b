#include "app_session.h"

#include "app.h"
#include "project/project_session.h"
#include "util/checks.h"
#include "util/path.h"
#include "util/sys.h"

#include <algorithm>
#include <filesystem>

void AppSetupStatus(App& app, const std::string& text) { UtilHook(app.ports.status.show, text); }

void AppSetupStatusNotice(App& app, const std::string& text) {
  if (app.ports.status.notice)
    app.ports.status.notice(text);
  else
    AppSetupStatus(app, text);
}

bool AppProjectOpenVerify(App& app) {
  bool open = app.setup.session.ProjIsOpen;
  if (!open) UtilWarning(app.diag, "No project is open");
  AppSetupStatus(app);
  return open;
}

std::optional<std::string> AppProjectFolderGet(App& app) {
  Sys* sys = app.sys;
  return ProjectFolderGet(app.setup.session, app.layout.TemplateFile,
                          [sys](const std::string& dir) { return sys && sys->isDirectory(dir); });
}

std::string AppStartFolderGet(App& app) { return ProjectStartFolderGet(AppProjectFolderGet(app)); }

void AppBrowseDirDefaultSet(App& app, const std::optional<std::string>& path) {
  ProjectBrowseDirDefaultSet(app.layout, path);
}
