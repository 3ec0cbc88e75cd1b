#include "kit_modules.h"

#include <cstdio>
#include <cstdlib>

#include "util/diag.h"
#include "tcl_call.h"

namespace {

bool KitPackageRequire(KitState& kit, const std::string& package, std::string* reason) {
  return KitTry(kit, {"package", "require", package}, reason);
}

// The balloon package from the file it was found in when the program was built: Tcl's search
// of the package folders (some 2.5 ms at start-up) is needed only where that file is gone.
bool KitTooltipSourced(KitState& kit) {
  std::string file = kit.tooltipFile.value_or(KitBuiltTooltipFile());
  return !file.empty() && KitTry(kit, {"source", file}) &&
         KitTry(kit, {"package", "present", "tooltip"});
}

}  // namespace

std::string KitBuiltTooltipFile() {
#ifdef KELVANE_TOOLTIP_FILE
  return KELVANE_TOOLTIP_FILE;
#else
  return "";
#endif
}

void KitModuleFailure(const std::string& name, const std::string& reason) {
  std::fputs(UtilComponentErrorText(name, reason).c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

void KitModulesLoad(KitState& kit) {
  std::string reason;
  if (!KitPackageRequire(kit, "Ttk", &reason)) KitModuleFailure("Ttk", reason);
  if (!KitTooltipSourced(kit) && !KitPackageRequire(kit, "tooltip", &reason)) KitModuleFailure("tooltip", reason);
  // Tk 8.6 reads PNG photo images itself.
  kit.pngAvailable = true;
}

bool KitJpegAvailable(KitState& kit) {
  if (!kit.jpegAvailable) kit.jpegAvailable = KitPackageRequire(kit, "img::jpeg", nullptr);
  return *kit.jpegAvailable;
}

void KitLogClose(KitState& kit) {
  if (kit.logClose) kit.logClose();
}
