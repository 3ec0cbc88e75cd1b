// Go on a large project against the analyzer alone: starts the program on an install tree
// (a blank project), adds the files of LISTFILE with every report on (use hierarchy and
// include tree included, INCDIR as the include folder), and times Go from the command until
// every report is shown; then times the install's analyzer alone on the command file that Go
// wrote, with the same console and report files. Rounds alternate; prints each figure and
// the ratio of the medians, and Go until Tk is idle (bench/tk_idle.h) against the analyzer
// alone, per round.
// Usage (under xvfb-run): run_go_bench PREFIX LISTFILE INCDIR WORKDIR [ROUNDS]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tk_idle.h"
#include "analysis/file_list/file_list_view.h"
#include "analysis/main_window.h"
#include "analysis/run/run_execute.h"
#include "bind/bind_run.h"
#include "app.h"
#include "bind/bind.h"
#include "util/startup.h"
#include "util/sys.h"
#include "widgets/tcl_call.h"
#include "bind/bind_file_list.h"

namespace {

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the program and waits; its output goes to /dev/null.
void RunQuiet(const std::vector<std::string>& argv) {
  std::vector<char*> ptrs;
  for (const auto& a : argv) ptrs.push_back(const_cast<char*>(a.c_str()));
  ptrs.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    ::execv(ptrs[0], ptrs.data());
    _exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: run_go_bench PREFIX LISTFILE INCDIR WORKDIR [ROUNDS]\n");
    return 2;
  }
  const std::string work = argv[4];
  const int rounds = argc > 5 ? std::atoi(argv[5]) : 3;
  std::vector<std::string> files;
  std::ifstream list(argv[2]);
  for (std::string f; std::getline(list, f);)
    if (!f.empty()) files.push_back(f);
  App app;
  SysUnix sys;
  const std::vector<std::string> args{argv[1], "-blank"};
  return UtilRunGuarded(app.diag, app.layout, [&] {
    UtilStartup(app.diag, app.layout, sys, args);
    AppBind(app, sys);
    app.window.openFile = [&files](const FileDialogRequest&) { return files; };
    AnalyzerMain(AppMainWindowContext(app), sys, args);
    AppFileListHighLevelAdd(AppFileListContext(app));
    AppFileListHighLevelSelectAll(AppFileListContext(app));
    auto& p = app.project.Project;
    for (const char* key : {"OPT_BOX_XREF", "OPT_BOX_CTREE", "OPT_BOX_STATISTICS", "OPT_BOX_INCL", "OPT_BOX_USE"})
      p[key] = "1";
    p["SWITCH_LIST_INCLDIRS"] = argv[3];
    // The command file that Go writes is kept for the analyzer-alone runs: copied when the
    // status line says the analysis is in progress, the moment before the analyzer starts
    // (a wrapper script around the analyzer would add a shell's start to Go's time).
    const std::string brask = app.mainWindow.ProgPath, cmd = work + "/go.cmd";
    app.ports.status.show = [&app, cmd, slot = app.ports.status.show](const std::string& text) {
      if (text == "Analysis in progress...")
        for (const auto& e : std::filesystem::directory_iterator(app.layout.ReportTmpDir))
          if (e.path().filename().string().rfind("braskcmd.", 0) == 0)
            std::filesystem::copy_file(e.path(), cmd, std::filesystem::copy_options::overwrite_existing);
      if (slot) slot(text);
    };
    // The time of the run's steps that go through slots: the wait for the analyzer with the
    // include tool's runs beside it (the use hierarchy's tree and report are made during the
    // wait, once its runs have ended), the output's clean-up, the store's taking of the use
    // report and the loading of the reports; the rest is the run's own steps.
    double treeTime = 0, useTime = 0, loadTime = 0, cleanTime = 0, waitTime = 0;
    auto t0 = std::chrono::steady_clock::now();
    auto timed = [](auto slot, double& total) {
      return [slot, &total](auto&&... a) {
        const auto t = std::chrono::steady_clock::now();
        slot(a...);
        total += Since(t);
      };
    };
    app.ports.runReports.useMake = timed(app.ports.runReports.useMake, treeTime);
    app.ports.runReports.useTake = timed(app.ports.runReports.useTake, useTime);
    app.ports.projectReports.loadAll = timed(app.ports.projectReports.loadAll, loadTime);
    // The output's clean-up comes right after the wait for the analyzer and the tools beside it.
    app.ports.runReports.removeTripleNewlines = [&, slot = app.ports.runReports.removeTripleNewlines](const std::string& path) {
      waitTime = Since(t0);
      timed(slot, cleanTime)(path);
    };
    KitUpdate(app.kit);
    std::vector<double> go, alone, idle, ratio;
    for (int round = 0; round < rounds; ++round) {
      t0 = std::chrono::steady_clock::now();
      AnalyzerExecute(AppRunContext(app), sys);
      KitUpdate(app.kit);
      go.push_back(Since(t0));
      // Then until nothing is left to do: every shown text measured, no idle handler queued.
      bench::TkUntilIdle(app.kit);
      idle.push_back(Since(t0));
      if (app.mainWindow.statusText != "Ready") std::fprintf(stderr, "run ended with: %s\n", app.mainWindow.statusText.c_str());
      t0 = std::chrono::steady_clock::now();
      RunQuiet({brask, "-r" + work + "/alone.out", "-E" + cmd});
      alone.push_back(Since(t0));
      ratio.push_back(idle.back() / alone.back());
      std::printf("bench: round %d: Go until idle %.3f s, ratio to brask alone %.2f\n", round + 1, idle.back(),
                  ratio.back());
      std::printf("bench: round %d: Go %.3f s (until the analyzer and the include tool have ended %.3f s, of it the "
                  "use hierarchy %.3f s; output clean-up %.3f s, use report taken %.3f s, report load %.3f s), brask alone %.3f s\n",
                  round + 1, go.back(), waitTime, treeTime, cleanTime, useTime, loadTime, alone.back());
      treeTime = useTime = loadTime = cleanTime = waitTime = 0;
    }
    std::printf("bench: %zu files; median Go %.3f s, brask alone %.3f s, Go / brask %.2f\n", files.size(), Median(go),
                Median(alone), Median(go) / Median(alone));
    std::printf("bench: %zu files; Go until idle / brask alone per round: median %.2f, min %.2f, max %.2f "
                "(goal <= 1.5; median Go until idle %.3f s)\n",
                files.size(), Median(ratio), *std::min_element(ratio.begin(), ratio.end()),
                *std::max_element(ratio.begin(), ratio.end()), Median(idle));
    KitTry(app.kit, {"destroy", "."});
  });
}
