// List boxes with a scroll bar on the right that is shown only when needed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit_state.h"
#include "tcl_call.h"

struct GuiListboxOptions {
  int width = 16;    // ListboxDefaultWidth, characters
  int height = 11;   // ListboxDefaultHeight, lines
  std::vector<std::string> entries{};
  KitOptions grid = {{"-sticky", "w"}};
  KitOptions extra{};       // further list box options
  bool horizontal = false;  // a scroll bar below as well
};
// Creates the list box in its own frame placed in the parent's grid; returns the list box.
std::string GuiListboxCreate(KitState& kit, const std::string& parent,
                             const GuiListboxOptions& options = {});
void GuiListboxControl(KitState& kit, const std::string& listbox, std::optional<bool> enable,
                       std::optional<int> index = std::nullopt);

// Contents and selection, read and written as values.
void GuiListboxSet(KitState& kit, const std::string& listbox, const std::vector<std::string>& entries);
std::vector<std::string> GuiListboxEntries(KitState& kit, const std::string& listbox);
std::vector<int> GuiListboxSelection(KitState& kit, const std::string& listbox);
void GuiListboxSelect(KitState& kit, const std::string& listbox, const std::vector<int>& indices);
