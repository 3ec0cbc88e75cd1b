// State of the project commands, the option controls, the setup screen and the source file
// list, and the doors through which they reach the main window. The main window's binding
// fills the doors at start-up; a fresh state (tests) has them empty and then nothing is drawn.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/file_list.h"
#include "project/option_controls.h"
#include "project/project_session.h"

// A file chooser request: the project dialogs and the add-file dialog.
struct FileDialogRequest {
  std::string title{};
  std::string initialdir{};
  std::string initialfile{};
  std::string defaultextension{};
  std::vector<std::pair<std::string, std::string>> filetypes{};  // (description, pattern)
  bool multiple = false;
};

struct SetupUi {
  std::function<void(const std::string& text)> status;  // AppStatusUpdate ("" = default)
  std::function<void()> title;                          // AppTitleUpdate
  std::function<void()> redraw;                         // let the window redraw
  std::function<void(bool enabled)> imageFocus;         // GuiButtonImageFocusControlAll
  std::function<void(int status)> programExit;          // GuiProgramExit
  // The choosers: the chosen paths (none when cancelled).
  std::function<std::vector<std::string>(const FileDialogRequest&)> openFile;
  std::function<std::string(const FileDialogRequest&)> saveFile;
  std::function<std::string(const std::string& title, const std::string& initialdir)> chooseDir;
  // The framework hooks of the main window.
  std::function<void()> projectNewHook;
  std::function<void()> projectOpenHook;
  std::function<void()> projectCloseHook;
  std::function<void()> fileListUpdateHook;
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
  bool built = false;
};

struct SetupState {
  ProjectSession session;
  FileList files;
  OptionControls controls;
  SetupScreenWidgets screen;
  SetupUi ui;
};
