/*
 * Sets up an App without a window and steers it through hooks: the dialog hooks of the diagnostics
 * and of the run end in one recorder, which notes the question and takes the answer from the
 * scripted replies. The constructor does the wiring in a fixed order, since later calls work on
 * what earlier ones put into the App. The destructor removes the private directory with what the
 * tests wrote there.
 */
#include "run_test_app.h"

#include <sys/stat.h>
#include <unistd.h>

#include "analysis/file_list/file_list_view.h"
#include "bind/bind.h"
#include "profile/brask_switches.h"
#include "project/project_model.h"
#include "project/settings_file.h"
#include "project/setup/setup_context.h"
#include "project/setup/setup_tabs.h"

namespace fs = std::filesystem;

RunTestApp::RunTestApp() {
  // The process id and the test's name keep test processes that run side by side apart.
  // current_test_info() is null outside a running test, so the object can be made only inside one.
  dir = fs::temp_directory_path() /
        ("kelvane_run_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  app = std::make_unique<App>();
  App& a = *app;
  a.layout.platform = Platform::Unix;
  a.layout.SysTempPrefix = "/tmp/";
  a.layout.SysProgDir = dir.string();
  a.layout.SysBinDir = dir.string();
  a.layout.ReportTmpDir = dir.string();
  a.layout.ReportTmpBase = "/tmp/brasktmp500-4711/brask";
  a.layout.PID = 4711;
  a.layout.UID = 500;
  a.settings.iniPath = (dir / ".brask.ini").string();
  a.recent = AppRecentSlots(a.settings);
  AppIniDefaultsFill(a.settings);
  // The hooks keep this object's address. Scripted replies are used up in order and are not
  // compared with the labels offered.
  auto record = [this](const std::string& title, const std::string& text, std::vector<std::string> labels) {
    dialogs.push_back(title + ": " + text);
    buttons.push_back(labels);
    std::string reply = labels.empty() ? "OK" : labels.front();
    if (!replies.empty()) {
      reply = replies.front();
      replies.pop_front();
    }
    return reply;
  };
  a.diag.ui.dialog = [record](DialogKind, const std::string& title, const std::string& text) {
    return record(title, text, {"OK"});
  };
  a.run.ui.dialog = [record](const std::string& title, const std::string& text, const std::string& first,
                             const std::vector<std::string>& trailing) {
    std::vector<std::string> labels{first};
    // Entries that are empty or start with a digit are not recorded as buttons: first "Yes" with
    // trailing "", "300" and "No" gives the labels Yes and No.
    for (const auto& t : trailing)
      if (!t.empty() && !std::isdigit(static_cast<unsigned char>(t[0]))) labels.push_back(t);
    return record(title, text, labels);
  };
  a.run.ui.error = [record](const std::string& text) { record("Error", text, {"OK"}); };
  a.ports.status.show = [this](const std::string& t) { status = t; };
  AppFileListConnect(a);
  AppFileSelectionBind(a);
  SetupControlsConnect(AppSetupContext(a));
  AppProjectInit(a.project);
  // Dependencies() works on the registered controls, so the boxes have to be registered before it
  // is called.
  for (const auto& [box, key] : a.project.CheckboxKeyToProjectKey) CheckboxRegister(a.setup.controls, box, "");
  Dependencies();
  a.run.ProjectKeyToSwitch = BRASK_ProjectKeyToSwitch(Platform::Unix, "/tmp/", 4711);
  a.setup.session.ProjIsOpen = true;
  a.setup.session.ProjectName = "project1";
}

RunTestApp::~RunTestApp() { fs::remove_all(dir); }

void RunTestApp::Dependencies() { AppCheckboxDependentSetAll(app->setup.controls, app->project); }

std::string RunTestApp::Make(const std::string& name, const std::string& text) {
  fs::path p = dir / name;
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
  return p.string();
}

std::string RunTestApp::Script(const std::string& name, const std::string& body) {
  std::string p = Make(name, "#!/bin/sh\n" + body);
  ::chmod(p.c_str(), 0755);
  return p;
}

std::string RunTestApp::Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
