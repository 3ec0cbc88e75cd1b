#include "font.h"

#include "tcl_call.h"
#include "util/diag.h"

std::string GuiFontCreate(KitState& kit, const GuiFontOptions& options) {
  std::string name = "KelvaneFont" + std::to_string(++kit.nextId);
  KitCall(kit, {"font", "create", name, "-family", options.family, "-size", options.size,
                "-weight", options.bold ? "bold" : "normal", "-slant", options.italic ? "italic" : "roman"});
  return name;
}

std::string GuiFontOptionGet(KitState& kit, const std::string& font, const std::string& option) {
  return KitCall(kit, {"font", "configure", font, option});
}

void GuiFontsUsableCheck(KitState& kit) {
  // Tk itself starts without fonts; the first text to measure or draw fails with the font
  // engine's report, so one measurement now tells whether any text can be shown.
  std::string reason;
  if (!KitTry(kit, {"font", "measure", "TkDefaultFont", "0"}, &reason))
    UtilFatalError("No usable fonts on this display: the program cannot show any text.\n"
                   "Please install fonts or check the font configuration of this system.\n"
                   "Details: " + reason);
}
