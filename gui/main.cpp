// braskgui: the GUI program. Its first argument is the install directory; "--check" after it
// runs the batch check instead, and "--help" prints the usage, before anything of the toolkit
// starts.
#include <iostream>
#include <string>
#include <vector>

#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "check/check_main.h"
#include "util/startup.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (CheckRequested(args)) {
    SysUnix sys;
    return CheckMain(args, sys);
  }
  if (UsageRequested(args)) {
    std::cout << ProgramUsageText();
    return 0;
  }
  App app;
  SysUnix sys;
  return UtilRunGuarded(app.diag, app.layout, [&] {
    UtilStartup(app.diag, app.layout, sys, args);
    AppBind(app, sys);
    Main(AppMainWindowContext(app), sys, args);
  });
}
