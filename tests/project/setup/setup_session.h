// The running program for the GUI tests of the project commands and the setup screen: an
// install tree shared by the runs of one test, and one run of the program with scripted
// choosers (under xvfb-run -a).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "fake_install.h"
#include "gui_test_support.h"
#include "util/startup.h"
#include "util/sys.h"
#include "widgets/setup_controls.h"
#include "widgets/tcl_call.h"

namespace setup_test {

namespace fs = std::filesystem;

// An install tree (settings file, a fake analyzer) and a home directory shared by the runs of
// one test, so that a second start finds what the first one left.
struct Install {
  Install() : root(FakeTestRoot("setup")) {
    FakeInstallWrite(root / "install", kFakeAnalyzerBanner, false);
    fs::create_directories(root / "home");
    fs::create_directories(root / "src");
    setenv("HOME", (root / "home").c_str(), 1);
  }
  ~Install() { fs::remove_all(root); }
  std::string Source(const std::string& name) {
    std::string p = (root / "src" / name).string();
    std::ofstream(p) << "      program p\n      end\n";
    return p;
  }
  fs::path root;
};

// One run of the program: start-up as braskgui does it, with scripted choosers.
struct Session {
  explicit Session(Install& in, const std::vector<std::string>& userArgs) {
    std::vector<std::string> args = {(in.root / "install").string()};
    args.insert(args.end(), userArgs.begin(), userArgs.end());
    UtilStartup(app.diag, app.layout, sys, args);
    AppBind(app, sys);
    app.window.openFile = [this](const FileDialogRequest& r) {
      requests.push_back(r);
      return chosen;
    };
    app.window.saveFile = [this](const FileDialogRequest& r) {
      requests.push_back(r);
      return saveAs;
    };
    app.window.programExit = [this](int status) { exitStatus = status; };
    AnalyzerMain(AppMainWindowContext(app), sys, args);
    // braskgui's event loop then maps and draws the window (start-up holds that until then).
    TkRun(app.kit, {"update", "idletasks"});
  }
  ~Session() { KitTry(app.kit, {"destroy", "."}); }

  std::string Widget(const std::string& checkboxKey) {
    return app.setup.controls.Checkbox.at(checkboxKey).widget;
  }
  bool Enabled(const std::string& widget) { return TkGet(app.kit, widget, "-state") != "disabled"; }
  void Invoke(const std::string& checkboxKey) { TkRun(app.kit, {Widget(checkboxKey), "invoke"}); }
  // Types a value into the control bound to a record key.
  void Type(const std::string& key, const std::string& value) {
    KitVariableSet(app.kit, app.setup.screen.variables.at(key), value);
  }
  std::string Shown(const std::string& key) {
    return KitVariableGet(app.kit, app.setup.screen.variables.at(key));
  }
  std::vector<std::string> Rows() {
    return KitListSplit(app.kit, TkRun(app.kit, {app.mainWindow.fileList, "get", "0", "end"}));
  }
  std::string Status() { return TkGet(app.kit, app.mainWindow.statusLine, "-text"); }

  App app;
  SysUnix sys;
  std::vector<FileDialogRequest> requests;
  std::vector<std::string> chosen;
  std::string saveAs;
  int exitStatus = -1;
};

}  // namespace setup_test
