// What the editor launch and printing work on, without an application object: the project,
// the settings, the kit (no window), the main window's state, the layout of a private
// directory, and the diagnostics with every dialog recorded as "title: text".
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/editor_launch.h"
#include "analysis/print_file.h"
#include "project/project_model.h"
#include "project/settings_file.h"

struct ProcessFixture {
  ProcessFixture() {
    dir = std::filesystem::temp_directory_path() /
          ("kelvane_process_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    layout.platform = Platform::Unix;
    layout.SysBinDir = dir.string();
    layout.ReportTmpDir = dir.string();
    layout.PID = 4711;
    layout.UID = 500;
    settings.iniPath = (dir / ".brask.ini").string();
    AppIniDefaultsFill(settings);
    AppProjectInit(project);
    diag.ui.dialog = [this](DialogKind, const std::string& title, const std::string& text) {
      dialogs.push_back(title + ": " + text);
      return std::string("OK");
    };
  }
  ~ProcessFixture() { std::filesystem::remove_all(dir); }

  EditorContext Editor() {
    return {.project = project.Project, .settings = settings, .kit = kit, .layout = layout, .diag = diag,
            .sys = SysHost(), .sourceViewOpen = sourceViewOpen};
  }
  PrintContext Print() {
    const auto it = project.Project.find("DATA_ENTRY_PRINTER_CMD");
    return {.kit = kit, .mainWindow = mainWindow, .layout = layout, .diag = diag,
            .printerCommand = it == project.Project.end() ? std::string() : it->second};
  }

  // An executable shell script in the private directory; returns its path.
  std::string Script(const std::string& name, const std::string& body) const {
    const std::filesystem::path p = dir / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), 0755);
    return p.string();
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Waits up to two seconds for a file to appear with some text.
  static std::string AwaitFile(const std::string& path) {
    for (int i = 0; i < 200; ++i) {
      std::string text = Slurp(path);
      if (!text.empty()) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }

  std::filesystem::path dir;
  ProjectStore project;
  SettingsState settings;
  KitState kit;
  MainWindowState mainWindow;
  Layout layout;
  Diag diag;
  std::function<void(const std::string& file, const std::string& line)> sourceViewOpen;
  std::vector<std::string> dialogs;  // "title: text" of each dialog shown
};
