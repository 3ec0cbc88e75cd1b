// A fresh application with a small install tree of its own (settings file, a fake analyzer
// that prints a banner, toolbar images) and a home directory, for main-window tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app.h"
#include "bind/bind.h"
#include "util/sys.h"

struct FakeInstall {
  explicit FakeInstall(bool icons = true, const std::string& banner = "Kelvane Analyzer Rev 7.1.0042 (c) Tarrowin\n");
  ~FakeInstall();
  std::string root, dir, home;
};

// An X server of a chosen size; DISPLAY points to it for the duration of a test.
class ScopedXvfb {
 public:
  ScopedXvfb(int width, int height);
  ~ScopedXvfb();

 private:
  int pid_ = -1;
  std::string oldDisplay_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  // Runs the foundation start-up and the window's construction (AnalyzerSetup).
  // `beforeSetup` runs between the two, to spoil the install or the layout.
  void Build(bool icons = true, const std::function<void()>& beforeSetup = {});
  // Runs AnalyzerMain with the user's arguments (the install directory goes first).
  void Start(const std::vector<std::string>& userArgs);
  // Enabled state of every controlled widget, by "Menu:label", "image:name", "text:label",
  // "tabs" (all report tabs) and "setup".
  std::map<std::string, bool> Snapshot();
  void SetAll(bool enable);

  FakeInstall* install = nullptr;
  std::unique_ptr<ScopedXvfb> screen;  // outlives the application's display connection
  App app;
  MainWindowContext ctx = AppMainWindowContext(app);  // what the window's routines take
  SysUnix sys;
  int fileCount = 0;
  std::map<std::string, bool> reportsEnabled;
  bool setupEnabled = false;
  std::vector<std::string> opened;  // paths given to the project-open step
  int newProjects = 0;

  void TearDown() override { delete install; }
};
