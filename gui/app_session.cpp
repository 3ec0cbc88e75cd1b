#include "app_session.h"

#include "app.h"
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
  const std::string& file = app.setup.session.ProjFilePath;
  if (!app.setup.session.ProjIsOpen || file.empty() || file == app.layout.TemplateFile) return std::nullopt;
  const std::size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  std::string dir = file.substr(0, std::max<std::size_t>(slash, 1));
  if (!app.sys || !app.sys->isDirectory(dir)) return std::nullopt;
  return dir;
}

std::string AppStartFolderGet(App& app) {
  if (std::optional<std::string> folder = AppProjectFolderGet(app)) return *folder;
  std::error_code ec;
  const std::filesystem::path current = std::filesystem::current_path(ec);
  return ec ? std::string("/") : current.string();
}

void AppBrowseDirDefaultSet(App& app, const std::optional<std::string>& path) {
  std::string p = path.value_or("");
  std::string dirOf =
      p.empty() ? "" : UtilFileDirGet(p, {.mustexist = false, .platform = app.layout.platform});
  app.layout.defdir = BrowseDirDefaultCompute(p, dirOf, app.layout.defdir,
                                              app.layout.SysTempPrefix, app.layout.SysProgDir);
}
