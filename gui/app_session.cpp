#include "app_session.h"

#include "app.h"
#include "util/checks.h"
#include "util/path.h"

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

void AppBrowseDirDefaultSet(App& app, const std::optional<std::string>& path) {
  std::string p = path.value_or("");
  std::string dirOf =
      p.empty() ? "" : UtilFileDirGet(p, {.mustexist = false, .platform = app.layout.platform});
  app.layout.defdir = BrowseDirDefaultCompute(p, dirOf, app.layout.defdir,
                                              app.layout.SysTempPrefix, app.layout.SysProgDir);
}
