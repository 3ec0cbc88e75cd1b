/*
 * Gives main-window tests a private install tree, a virtual X display and an application whose
 * outside steps are replaced by recorders. Build makes the install, runs the start-up, puts the
 * recorders in place and constructs the window; Start then runs the analyzer's main routine with
 * that install directory in front of the user's arguments. Build has to come before Start, which
 * dereferences the install pointer that Build sets. Snapshot and SetAll read and write the same
 * set of widgets through one shared menu table, so a test can force a state and compare what a
 * command made of it.
 */
#include "main_window_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "analysis/main_window.h"
#include "bind/bind.h"
#include "fake_install.h"
#include "profile/brask_reports.h"
#include "util/startup.h"
#include "widgets/button.h"
#include "widgets/menu.h"
#include "widgets/tab_data.h"

namespace fs = std::filesystem;

namespace {

int installCounter = 0;  // distinct install trees within one test process

// The labels are the lookup keys for the menu entries, so they must match the menu text exactly.
const std::map<std::string, std::vector<std::string>> kMenuItems = {
    {"Project", {"New", "Open", "Close", "Save", "Save As...", "Import Build...", "Recent Projects", "Exit"}},
    {"File", {"Add File", "Add Folder...", "Remove File", "Select All", "Deselect All"}},
    {"Action", {"Go"}},
    {"Report", {"Save", "Save As", "Print"}}};

}  // namespace

FakeInstall::FakeInstall(bool icons, const std::string& banner) {
  // Process id plus counter makes the name unique: the second install of process 812 is
  // "kelvane-mw-812-2".
  root = (fs::temp_directory_path() / ("kelvane-mw-" + std::to_string(getpid()) + "-" +
                                       std::to_string(++installCounter))).string();
  dir = root + "/install";
  home = root + "/home";
  fs::create_directories(home);
  // The banner stands between single quotes in the shell script, so it must not contain one
  // itself.
  FakeInstallWrite(dir, "#!/bin/sh\nprintf '%s' '" + banner + "'\n", icons);
}

FakeInstall::~FakeInstall() {
  // The error_code overload reports failure without throwing, which matters in a destructor.
  std::error_code error;
  fs::remove_all(root, error);
}

// Xvfb picks a free display number itself and writes it to the pipe; the constructor waits for
// that line, so the server is ready when it returns.
ScopedXvfb::ScopedXvfb(int width, int height) {
  const char* display = std::getenv("DISPLAY");
  oldDisplay_ = display ? display : "";
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(fds[1]);
    // Tk keeps a display open until the process ends, so the server lives as long as its
    // last client: -terminate ends it when the test process goes.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-terminate", static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit keeps the child from running the test process's exit
    // handlers.
    _exit(127);
  }
  // With the parent's write end closed, the read loop sees end of file if the child dies;
  // otherwise it would wait forever.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  setenv("DISPLAY", (":" + number).c_str(), 1);
}

ScopedXvfb::~ScopedXvfb() { setenv("DISPLAY", oldDisplay_.c_str(), 1); }

void MainWindowTest::Build(bool icons, const std::function<void()>& beforeSetup) {
  install = new FakeInstall(icons);
  setenv("HOME", install->home.c_str(), 1);
  UtilStartup(app.diag, app.layout, sys, {install->dir});
  AppMainWindowBind(app);
  auto& mw = app.mainWindow;
  mw.queries.fileListLength = [this] { return fileCount; };
  mw.queries.reportEnabled = [this](const std::string& key) {
    auto found = reportsEnabled.find(key);
    // A report that the test does not mention counts as enabled.
    return found == reportsEnabled.end() || found->second;
  };
  mw.queries.setupTabsControl = [this](bool enable) { setupEnabled = enable; };
  mw.startup.projectOpen = [this](const std::string& path) { opened.push_back(path); };
  mw.commands.projectNew = [this] { ++newProjects; };
  if (beforeSetup) beforeSetup();
  AnalyzerSetup(ctx, sys);
}

void MainWindowTest::Start(const std::vector<std::string>& userArgs) {
  std::vector<std::string> args = {install->dir};
  args.insert(args.end(), userArgs.begin(), userArgs.end());
  AnalyzerMain(ctx, sys, args);
}

std::map<std::string, bool> MainWindowTest::Snapshot() {
  std::map<std::string, bool> state;
  auto& mw = app.mainWindow;
  for (const auto& [menu, labels] : kMenuItems)
    for (const auto& label : labels) state[menu + ":" + label] = GuiMenuItemEnabledQuery(app.kit, mw.menus.at(menu), label);
  for (const auto& [name, button] : mw.imageButtons) state["image:" + name] = GuiButtonEnabledQuery(app.kit, button);
  for (const auto& [label, button] : mw.textButtons) state["text:" + label] = GuiButtonEnabledQuery(app.kit, button);
  bool tabs = true;
  // One disabled tab makes the whole "tabs" entry false.
  for (const auto& report : ReportCatalogueOrdered()) tabs = tabs && GuiTabDataPageEnabledQuery(app.kit, report.key);
  state["tabs"] = tabs;
  state["setup"] = setupEnabled;
  return state;
}

void MainWindowTest::SetAll(bool enable) {
  auto& mw = app.mainWindow;
  for (const auto& [menu, labels] : kMenuItems) GuiMenuItemControl(app.kit, enable, mw.menus.at(menu), labels);
  for (const auto& [name, button] : mw.imageButtons) GuiButtonStateControl(app.kit, enable, false, {button});
  for (const auto& [label, button] : mw.textButtons) GuiButtonStateControl(app.kit, enable, true, {button});
  for (const auto& report : ReportCatalogueOrdered()) GuiTabDataPageControl(app.kit, enable, {report.key});
  // The setup screen is only a flag here, the one that the setupTabsControl recorder writes.
  setupEnabled = enable;
}
