// What the editor launch and printing work on, without an application object: the project,
// the settings, the kit (no window), the main window's state, the layout of a private
// directory (tests/util/program_scratch.h), and the diagnostics with every dialog recorded
// as "title: text".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analysis/editor_launch.h"
#include "analysis/print_file.h"
#include "project/project_model.h"
#include "project/settings_file.h"
#include "program_scratch.h"

struct ProcessFixture : ProgramScratch {
  ProcessFixture() {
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

  EditorContext Editor() {
    return {.project = project.Project, .settings = settings, .kit = kit, .layout = layout, .diag = diag,
            .sys = SysHost(), .sourceViewOpen = sourceViewOpen};
  }
  PrintContext Print() {
    const auto it = project.Project.find("DATA_ENTRY_PRINTER_CMD");
    return {.kit = kit, .mainWindow = mainWindow, .layout = layout, .diag = diag,
            .printerCommand = it == project.Project.end() ? std::string() : it->second};
  }

  ProjectStore project;
  SettingsState settings;
  KitState kit;
  MainWindowState mainWindow;
  Layout layout;
  Diag diag;
  std::function<void(const std::string& file, const std::string& line)> sourceViewOpen;
  std::vector<std::string> dialogs;  // "title: text" of each dialog shown
};
