// Frames: the containers of the main window and the setup tabs.
#pragma once

#include <string>

#include "kit_state.h"
#include "tcl_call.h"

// Creates a frame with the given options (relief, border width, ...) and returns it; the
// caller places it (GuiPack or GuiGrid).
std::string GuiFrameCreate(KitState& kit, const std::string& parent, const KitOptions& options = {});
void GuiPack(KitState& kit, const std::string& widget, const KitOptions& options);
void GuiGrid(KitState& kit, const std::string& widget, const KitOptions& options);
// Takes a packed widget out of its parent's packing (it stays, unseen, until packed again).
void GuiPackForget(KitState& kit, const std::string& widget);
// Lays the widget over `over` (a sibling or a descendant of the widget's parent), filling it,
// above it; and takes it away again.
void GuiCoverPlace(KitState& kit, const std::string& widget, const std::string& over);
void GuiCoverRemove(KitState& kit, const std::string& widget);
// Whether the widget is packed now.
bool GuiPackedQuery(KitState& kit, const std::string& widget);
// Lets row and column `cell` of a frame's grid take the frame's extra space.
void GuiGridGrow(KitState& kit, const std::string& frame, int cell = 0);
// Lets row `row` of a frame's grid take the frame's extra height.
void GuiGridRowGrow(KitState& kit, const std::string& frame, int row);
// Lets column `column` of a frame's grid take the frame's extra width.
void GuiGridColumnGrow(KitState& kit, const std::string& frame, int column);
// Sets the widget's background colour ("gray" when the colour is empty).
void GuiFrameBackgroundSet(KitState& kit, const std::string& widget, const std::string& colour = "");
