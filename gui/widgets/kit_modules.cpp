/*
 * Loads the Tk packages one after another and records in the kit state whether the optional one is
 * there. The first required package that fails ends the program, so the later ones are not tried.
 */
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
  struct Module {
    const char* package;
    bool required;
    bool* available;
  };
  const Module modules[] = {
      {"Ttk", true, nullptr},
      {"tooltip", true, nullptr},
      {"img::jpeg", false, &kit.jpegAvailable},
  };
  for (const auto& module : modules) {
    std::string reason;
    bool loaded = KitPackageRequire(kit, module.package, &reason);
    // Only an optional package has a flag to fill; for a required one the pointer is null and
    // failure is fatal.
    if (module.available) *module.available = loaded;
    if (!loaded && module.required) KitModuleFailure(module.package, reason);
  }
  // Tk 8.6 reads PNG photo images itself.
  kit.pngAvailable = true;
}

void KitLogClose(KitState& kit) {
  if (kit.logClose) kit.logClose();
}
