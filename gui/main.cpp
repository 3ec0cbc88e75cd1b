// braskgui: the GUI program. Its first argument is the install directory.
#include <string>
#include <vector>

#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "util/startup.h"

int main(int argc, char** argv) {
  App app;
  SysUnix sys;
  const std::vector<std::string> args(argv + 1, argv + argc);
  return UtilRunGuarded(app.diag, app.layout, [&] {
    UtilStartup(app.diag, app.layout, sys, args);
    AppBind(app, sys);
    Main(AppMainWindowContext(app), sys, args);
  });
}
