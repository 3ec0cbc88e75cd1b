/*
 * Connects the settings to the main window's startup steps, its list of recent projects and the
 * refill of the recent menu; apart from the recent slots, made at once, the settings are read or
 * changed only when a slot is called.
 */
#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "project/settings_file.h"

void AppSettingsBind(App& app) {
  app.recent = AppRecentSlots(app.settings);
  MainWindowState& mw = app.mainWindow;
  mw.startup.iniFileRead = [&app] {
    AppIniFileRead(app.settings, app.layout, app.layout.SysIniFile);
  };
  mw.startup.windowGeometrySaved = [&app] { return AppIniMainGeometryGet(app.settings); };
  mw.startup.windowGeometryRemember = [&app](const std::string& geometry) {
    AppIniMainGeometryRemember(app.settings, geometry);
  };
  mw.queries.recentProjects = [&app] { return app.settings.RecentProjects; };
  app.settings.recentMenuUpdate = [ctx = AppMainWindowContext(app)] { AnalyzerRecentMenuFill(ctx); };
}
