// State of the settings file and the editor catalogue: the general settings, the
// recent-projects list, the font section carried over on rewrite, and the editors.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/platform.h"

// The external editors the setup screen offers, by editor name.
struct EditorCatalogue {
  std::map<std::string, std::string> EditorCmd;    // argument template
  std::map<std::string, std::string> EditorName;   // executable with its leading separator
  std::map<std::string, std::string> EditorPath;   // default directory of the executable
  std::map<std::string, std::string> EditorTitle;  // window title of a running editor
  std::vector<std::string> EditorList = {"None"};  // "None", then the names in code order
};

struct SettingsState {
  Platform platform = kHostPlatform;
  std::string iniPath;                                // the settings path (SysIniFile)
  std::map<std::string, std::string> InitSettings;    // section "general", by normalised key
  std::vector<std::string> RecentProjects;            // most recent first
  std::vector<std::string> fontLines;                 // the file's font section, for rewrites
  EditorCatalogue editors;
  // The main window rebuilds its Recent Projects menu from RecentProjects.
  std::function<void()> recentMenuUpdate;
};
