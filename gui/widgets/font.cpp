#include "font.h"

#include "tcl_call.h"

std::string GuiFontCreate(KitState& kit, const GuiFontOptions& options) {
  std::string name = "KelvaneFont" + std::to_string(++kit.nextId);
  KitCall(kit, {"font", "create", name, "-family", options.family, "-size", options.size,
                "-weight", options.bold ? "bold" : "normal", "-slant", options.italic ? "italic" : "roman"});
  return name;
}

std::string GuiFontOptionGet(KitState& kit, const std::string& font, const std::string& option) {
  return KitCall(kit, {"font", "configure", font, option});
}
