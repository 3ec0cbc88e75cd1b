// List boxes with a scroll bar on the right that is shown only when needed.
#pragma once

#include <functional>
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
void GuiListboxSelectAll(KitState& kit, const std::string& listbox);
// Add one row to the selection, or clear it, also while the list box is disabled (its state
// is restored afterwards).
void GuiListboxSelectionAdd(KitState& kit, const std::string& listbox, int index);
void GuiListboxSelectionClear(KitState& kit, const std::string& listbox);

// Enabled: black on white with multiple selection. Disabled: grey on light grey, the
// selection cleared and no clicks taken, so a disabled list never holds a selection.
// (GuiListboxControl changes only the look and leaves the list box taking clicks.)
void GuiListboxStateSet(KitState& kit, const std::string& listbox, bool enabled);
// Runs `action` with the selected row after a click or key has changed the selection.
void GuiListboxSelectBind(KitState& kit, const std::string& listbox, std::function<void(int index)> action);
// The number of rows the list box asks for.
void GuiListboxHeightSet(KitState& kit, const std::string& listbox, int rows);

// The row nearest to the vertical position `y` (pixels in the list box) and where it lies;
// nothing when the list is empty or that row is scrolled out of view.
struct GuiListboxRowPlace {
  int index;
  int top;     // pixels from the list box's top
  int height;  // pixels
};
std::optional<GuiListboxRowPlace> GuiListboxRowAt(KitState& kit, const std::string& listbox, int y);
