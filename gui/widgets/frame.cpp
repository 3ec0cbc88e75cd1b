/*
 * Each helper builds one Tk command as a list of words and runs it through KitCall; nothing about
 * the layout is kept here, so queries ask Tk itself.
 */
#include "frame.h"

std::string GuiFrameCreate(KitState& kit, const std::string& parent, const KitOptions& options) {
  std::string frame = KitWidgetName(kit, parent, "frame");
  KitWords create{"frame", frame};
  KitWordsAppend(create, options);
  KitCall(kit, create);
  return frame;
}

void GuiPack(KitState& kit, const std::string& widget, const KitOptions& options) {
  KitWords pack{"pack", widget};
  KitWordsAppend(pack, options);
  KitCall(kit, pack);
}

void GuiGrid(KitState& kit, const std::string& widget, const KitOptions& options) {
  KitWords grid{"grid", widget};
  KitWordsAppend(grid, options);
  KitCall(kit, grid);
}

// The widget's path doubles as its Tcl command; a themed frame would refuse this, having no
// -background option.
void GuiFrameBackgroundSet(KitState& kit, const std::string& widget, const std::string& colour) {
  KitCall(kit, {widget, "configure", "-background", colour.empty() ? "gray" : colour});
}

// One number serves both axes: cell 1 gives weight to row 1 and column 1, not to the whole grid.
void GuiGridGrow(KitState& kit, const std::string& frame, int cell) {
  KitCall(kit, {"grid", "rowconfigure", frame, cell, "-weight", "1"});
  GuiGridColumnGrow(kit, frame, cell);
}

void GuiGridColumnGrow(KitState& kit, const std::string& frame, int column) {
  KitCall(kit, {"grid", "columnconfigure", frame, column, "-weight", "1"});
}

void GuiGridRowGrow(KitState& kit, const std::string& frame, int row) {
  KitCall(kit, {"grid", "rowconfigure", frame, row, "-weight", "1"});
}

// Tk forgets the packing options and position too, so GuiPack must be given them again.
void GuiPackForget(KitState& kit, const std::string& widget) { KitCall(kit, {"pack", "forget", widget}); }

// An unmanaged widget yields an empty name, a gridded one "grid"; both count as not packed.
bool GuiPackedQuery(KitState& kit, const std::string& widget) {
  return KitCall(kit, {"winfo", "manager", widget}) == "pack";
}

void GuiCoverPlace(KitState& kit, const std::string& widget, const std::string& over) {
  KitCall(kit, {"place", widget, "-in", over, "-x", 0, "-y", 0, "-relwidth", 1, "-relheight", 1});
  // Placing does not change the stacking order, so a cover created before `over` would stay hidden
  // beneath it.
  KitCall(kit, {"raise", widget, over});
}

void GuiCoverRemove(KitState& kit, const std::string& widget) { KitCall(kit, {"place", "forget", widget}); }
