#include "kit_modules.h"

#include <cstdio>
#include <cstdlib>

#include "util/diag.h"
#include "tcl_call.h"

namespace {

bool KitPackageRequire(KitState& kit, const std::string& package, std::string* reason) {
  return KitTry(kit, {"package", "require", package}, reason);
}

}  // namespace

void KitModuleFailure(const std::string& name, const std::string& reason) {
  std::fputs(UtilComponentErrorText(name, reason).c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

void KitModulesLoad(KitState& kit) {
  for (const char* package : {"Ttk", "tooltip"}) {
    std::string reason;
    if (!KitPackageRequire(kit, package, &reason)) KitModuleFailure(package, reason);
  }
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
