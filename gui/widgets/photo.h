// Photo images beyond the toolbar's: their size, a shrunk copy, and their deletion.
#pragma once

#include <string>

#include "kit_state.h"

struct GuiPhotoSize {
  int width = 0;
  int height = 0;
};
GuiPhotoSize GuiPhotoSizeGet(KitState& kit, const std::string& image);
// A new image keeping every factor-th pixel in both directions; the original stays.
std::string GuiPhotoShrink(KitState& kit, const std::string& image, int factor);
// A new image of `size` by `size` pixels in one colour (a mark beside a row).
std::string GuiPhotoSwatch(KitState& kit, const std::string& colour, int size);
void GuiPhotoDelete(KitState& kit, const std::string& image);
