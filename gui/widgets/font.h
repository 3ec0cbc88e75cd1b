// Named fonts: created once by a window that needs its own fonts (the help viewer).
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
