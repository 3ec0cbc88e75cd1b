// The toolkit's file and directory choosers, modal over the main window. Each answers
// nothing when the user cancels or the chooser cannot open.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit_state.h"

struct GuiChooserOptions {
  std::string title{};
  std::string initialdir{};        // the chooser's own choice when empty
  std::string initialfile{};       // the save chooser's proposed name
  std::string defaultextension{};  // none when empty
  // (description, pattern); pairs of one description make one type of all their patterns
  std::vector<std::pair<std::string, std::string>> filetypes{};
  bool multiple = false;           // the open chooser takes several files
};

std::vector<std::string> GuiChooserFileOpen(KitState& kit, const GuiChooserOptions& options);
std::string GuiChooserFileSave(KitState& kit, const GuiChooserOptions& options);
// Only an existing directory can be chosen.
std::string GuiChooserDirectory(KitState& kit, const std::string& title, const std::string& initialdir);
