// The Help subsystem: the Help menu's commands (also F1, the help button and the logo
// button), the system browser found at start-up, the viewers' tear-down at program end, and
// the detached start of browsers.
#include "bind/bind_help.h"

#include "app.h"
#include "bind/bind.h"
#include "help/help_menu.h"
#include "util/browser.h"
#include "util/process.h"

HelpContext AppHelpContext(App& app) {
  return {.help = app.help, .kit = app.kit, .layout = app.layout, .coreRevision = app.mainWindow.CoreRevision};
}

void AppHelpBind(App& app) {
  auto& c = app.mainWindow.commands;
  c.helpIndex = [&app] { AppHelpHighLevelIndex(AppHelpContext(app)); };
  c.helpGuiman = [&app] { AppHelpHighLevelGuiman(AppHelpContext(app)); };
  c.helpAppman = [&app] { AppHelpHighLevelAppman(AppHelpContext(app)); };
  c.helpContact = [&app] { AppHelpHighLevelContact(AppHelpContext(app)); };
  c.helpHomepage = [&app] { AppHelpHighLevelHomepage(AppHelpContext(app)); };
  c.helpAbout = [&app] { AppHelpHighLevelAbout(AppHelpContext(app)); };
  app.mainWindow.startup.browserDefaultGet = [&app] {
    app.help.browser = UtilBrowserDefaultGet({.darwin = app.layout.IsDarwin});
  };
  if (!app.help.spawn) app.help.spawn = UtilProcessSpawnArgv;
  app.kit.beforeDestroy.push_back([&app] { HelpViewerCleanup(app.kit, app.help.pool); });
}
