// Named fonts: created once by a window that needs its own fonts (the help viewer), and the
// start-up check that the display has a usable font at all.
#pragma once

#include <string>

#include "kit_state.h"

struct GuiFontOptions {
  std::string family{};
  int size = 10;
  bool bold = false;
  bool italic = false;
};
// Creates a named font and returns its name.
std::string GuiFontCreate(KitState& kit, const GuiFontOptions& options);
// The family, size, weight and slant Tk gives the font ("-family", "-size", ...).
std::string GuiFontOptionGet(KitState& kit, const std::string& font, const std::string& option);
// Ends the program with a fatal error when Tk cannot allocate even its default font (a display
// or font configuration with no usable fonts), before any widget or text needs one.
void GuiFontsUsableCheck(KitState& kit);
