// What the subsystems ask of the main window besides its ports (util/ports.h: the status
// line and the window's states): the title, the choosers, the image buttons' focus and the
// program's end. The bindings beside main.cpp fill these slots at start-up; a fresh
// application (tests) has them empty, and an empty slot does nothing.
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
  std::function<void()> title;                          // AppTitleUpdate
  std::function<void()> redraw;                         // let the window redraw
  std::function<void(bool enabled)> imageFocus;         // GuiButtonImageFocusControlAll
  std::function<void(int status)> programExit;          // GuiProgramExit
  // The choosers: the chosen paths (none when cancelled).
  std::function<std::vector<std::string>(const FileDialogRequest&)> openFile;
  std::function<std::string(const FileDialogRequest&)> saveFile;
  std::function<std::string(const std::string& title, const std::string& initialdir)> chooseDir;
};
