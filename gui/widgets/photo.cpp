/*
 * Works on Tk images by name; the shrunk copy and the swatch are new images that live until
 * GuiPhotoDelete gets their names.
 */
#include "photo.h"

#include <cstdlib>

#include "tcl_call.h"

GuiPhotoSize GuiPhotoSizeGet(KitState& kit, const std::string& image) {
  return {std::atoi(KitCall(kit, {"image", "width", image}).c_str()),
          std::atoi(KitCall(kit, {"image", "height", image}).c_str())};
}

std::string GuiPhotoShrink(KitState& kit, const std::string& image, int factor) {
  std::string copy = KitCall(kit, {"image", "create", "photo"});
  // Rounds up: 100 pixels at factor 3 keep pixels 0, 3, ... 99, so 34.
  KitCall(kit, {copy, "copy", image, "-subsample", factor, factor});
  return copy;
}

std::string GuiPhotoSwatch(KitState& kit, const std::string& colour, int size) {
  std::string image = KitCall(kit, {"image", "create", "photo", "-width", size, "-height", size});
  // The second corner is exclusive, so this fills pixels 0 to size - 1.
  KitCall(kit, {image, "put", colour, "-to", 0, 0, size, size});
  return image;
}

// KitTry, so deleting an image that no longer exists raises no error.
void GuiPhotoDelete(KitState& kit, const std::string& image) { KitTry(kit, {"image", "delete", image}); }
