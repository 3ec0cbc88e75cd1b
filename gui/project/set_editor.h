// The editor "Locate..." command: lets the user choose the directory of the selected editor,
// checks it, and can save the definition in the personal editor list for later sessions.
#pragma once

#include <functional>
#include <string>

#include "project/project_store.h"
#include "project/settings_state.h"

struct Diag;

// What SetEditor needs from the windows and the file system.
struct SetEditorSlots {
  // The directory chooser on a list entry of the record, with a title: appends the chosen
  // directory (quoted when it holds a blank) or leaves the entry as it is.
  std::function<void(ProjectStore&, const std::string& key, const std::string& title)> dirSelect;
  std::function<bool(const std::string&)> dirExists;   // default: an existing directory
  std::function<bool(const std::string&)> executable;  // default: an executable regular file
};

void SetEditor(ProjectStore& p, SettingsState& s, Diag& d, const SetEditorSlots& slots,
               const std::string& editorListPath);

// Appends one line to the personal editor list by rewriting it beside itself; empty on
// success, else the system's error text.
std::string EditorListAppend(const std::string& path, const std::string& line, Platform platform);
