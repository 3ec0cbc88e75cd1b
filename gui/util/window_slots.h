// What every subsystem asks of the main window: the status line, the title, the choosers,
// the image buttons' focus, the program's end and the hooks that move the window between its
// states. The bindings beside main.cpp fill these slots at start-up; a fresh application
// (tests) has them empty, and an empty slot does nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A file chooser request: the project dialogs and the add-file dialog.
struct FileDialogRequest {
  std::string title{};
  std::string initialdir{};
  std::string initialfile{};
  std::string defaultextension{};
  std::vector<std::pair<std::string, std::string>> filetypes{};  // (description, pattern)
  bool multiple = false;
};

struct WindowSlots {
  std::function<void(const std::string& text)> status;  // AppStatusUpdate ("" = default)
  std::function<void(const std::string& text)> statusNotice;  // AppStatusNotice: a passing notice
  std::function<void()> title;                          // AppTitleUpdate
  std::function<void()> redraw;                         // let the window redraw
  std::function<void(bool enabled)> imageFocus;         // GuiButtonImageFocusControlAll
  std::function<void(int status)> programExit;          // GuiProgramExit
  // The choosers: the chosen paths (none when cancelled).
  std::function<std::vector<std::string>(const FileDialogRequest&)> openFile;
  std::function<std::string(const FileDialogRequest&)> saveFile;
  std::function<std::string(const std::string& title, const std::string& initialdir)> chooseDir;
  // The five hooks that the project, file-list and report code call after a change; they
  // move the main window between its states. The report store calls reportsLoadedHook once
  // reports are loaded: only then is the Reports menu on.
  std::function<void()> projectNewHook;
  std::function<void()> projectOpenHook;
  std::function<void()> projectCloseHook;
  std::function<void()> fileListUpdateHook;
  std::function<void()> reportWindowUpdateHook;
  std::function<void()> reportsLoadedHook;
};
