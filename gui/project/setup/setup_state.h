// State of the project commands, the option controls and the setup screen, and the slots
// through which they reach the other subsystems. The bindings beside main.cpp fill the slots
// at start-up; a fresh state (tests) has them empty and then nothing is drawn.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "project/option_controls.h"
#include "project/project_session.h"

// What the project commands and the setup screen ask of the other subsystems.
struct SetupSlots {
  // The source file list: emptied with its window, its look, all rows selected.
  std::function<void()> fileListEmpty;
  std::function<void(bool projectOpen)> fileListLook;
  std::function<void()> fileListSelectAll;
  // Adds paths to the list with them selected beside the rows selected before; returns the
  // growth of the list.
  std::function<std::size_t(const std::vector<std::string>& paths)> fileListAddSelected;
  // The report-store side of a change of the "External Editor:" drop-down.
  std::function<void()> reportReload;
  // The preprocessor locator of the "Locate..." button.
  std::function<void()> checkPreproc;
};

// Widgets of the setup screen that other commands reach.
struct SetupScreenWidgets {
  std::string frame;        // the frame the screen was built into
  std::string portSystems;  // BRASK_PortSystems, the portability target list
  std::map<std::string, std::string> variables;  // record key -> Tcl variable of its control
  std::map<std::string, std::string> dropdowns;  // record key -> drop-down widget
  std::string editorShown;  // beside "External Editor:": the editor links open in with "None"
  std::string pasteFlags;   // the Source Config tab's "Paste compiler flags..." button
  bool built = false;
};

struct SetupState {
  ProjectSession session;
  OptionControls controls;
  SetupScreenWidgets screen;
  SetupSlots ui;
};
