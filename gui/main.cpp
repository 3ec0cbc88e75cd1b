// braskgui: the GUI program. Its first argument is the install directory.
#include <string>
#include <vector>

#include "analysis/main_window.h"
#include "app.h"
#include "project/settings_file.h"
#include "project/setup_binding.h"
#include "reports/report_binding.h"
#include "util/startup.h"

namespace {

// Connects the subsystems to the main window's start-up steps and queries.
void AppStartupBind(App& app) {
  auto& mw = app.mainWindow;
  mw.startup.iniFileRead = [&app] { AppIniFileRead(app.settings, app.layout, app.layout.SysIniFile); };
  mw.queries.recentProjects = [&app] { return app.settings.RecentProjects; };
  app.settings.recentMenuUpdate = [&app] { AnalyzerRecentMenuFill(app); };
}

}  // namespace

int main(int argc, char** argv) {
  App app;
  SysUnix sys;
  const std::vector<std::string> args(argv + 1, argv + argc);
  return UtilRunGuarded(app.diag, app.layout, [&] {
    UtilStartup(app.diag, app.layout, sys, args);
    AppStartupBind(app);
    AppReportBind(app);
    AppSetupBind(app, sys);
    Main(app, sys, args);
  });
}
