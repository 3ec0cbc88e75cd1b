// Starts the program on an install tree (a blank project), then waits for a child that
// sleeps the given seconds exactly as a run waits for the analyzer: the window marked busy,
// the logo animating, a poll and a redraw every WaitInterval milliseconds. Prints the
// program's own processor time (user and system, children excluded) over the wall time.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/main_window.h"
#include "analysis/main_window_wait.h"
#include "analysis/run/run_execute.h"
#include "app.h"
#include "bind/bind.h"
#include "util/process.h"
#include "util/startup.h"
#include "util/sys.h"
#include "widgets/tcl_call.h"

namespace {

double CpuSeconds() {
  rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: run_wait_bench PREFIX [SECONDS]\n");
    return 2;
  }
  const std::string seconds = argc > 2 ? argv[2] : "5";
  App app;
  SysUnix sys;
  const std::vector<std::string> args{argv[1], "-blank"};
  return UtilRunGuarded(app.diag, app.layout, [&] {
    UtilStartup(app.diag, app.layout, sys, args);
    AppBind(app, sys);
    AnalyzerMain(AppMainWindowContext(app), sys, args);
    KitUpdate(app.kit);
    // A console file as the analyzer leaves it: many progress lines.
    const std::string console = app.layout.ReportTmpDir + "/bench.out";
    {
      std::ofstream out(console);
      for (int i = 1; i <= 2000; ++i) out << "Analyzing " << i << " of 2000: /project/SRC/file" << i << ".f\n";
    }
    for (const char* mode : {"animated", "without animation", "as a run (panes busy, progress, Stop)"}) {
      const bool animate = mode[0] != 'w';
      const bool run = mode[0] == 'a' && mode[1] == 's';
      ProcessWaitUi ui = MainWindowWaitUiGet(app.kit, app.mainWindow, app.layout.WaitInterval, animate,
                                              run ? app.mainWindow.panes : "");
      if (run) {
        // The run's poll: the console file's tail read and parsed at every poll (it changes
        // size between polls, as a working analyzer's does).
        ui.poll = [&console] {
          std::ofstream(console, std::ios::app) << "x";
          std::ifstream in(console);
          in.seekg(-4096, std::ios::end);
          std::string tail(4096, '\0');
          in.read(tail.data(), 4096);
          (void)AnalyzerProgressText(tail, false);
        };
        ui.stopRequested = [] { return false; };
      }
      const double cpu0 = CpuSeconds();
      const auto wall0 = std::chrono::steady_clock::now();
      UtilProcessWaitArgv(ui, {"/bin/sleep", seconds}, {.animate = animate});
      const double cpu = CpuSeconds() - cpu0;
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
      std::printf("%s: wait %.2f s, GUI processor time %.3f s, share of one core %.2f %% (%zu frames, %d ms interval)\n",
                  mode, wall, cpu, 100.0 * cpu / wall, app.mainWindow.waitFrames.size(), app.layout.WaitInterval);
    }
    KitTry(app.kit, {"destroy", "."});
  });
}
