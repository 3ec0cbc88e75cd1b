// The toolkit packages the program loads at start: Tk and its themed widgets and the
// balloon-help package are required; JPEG and PNG photo images are optional, and the JPEG
// package, which the first window does not need, loads when first asked for.
#pragma once

#include <string>

#include "kit_state.h"

void KitModulesLoad(KitState& kit);
// The file the balloon package was found in when the program was built ("" when not found).
std::string KitBuiltTooltipFile();
// Whether JPEG photo images can be read; loads their package at the first question.
bool KitJpegAvailable(KitState& kit);
// Reports a required package that cannot be loaded on standard error and ends the program.
[[noreturn]] void KitModuleFailure(const std::string& name, const std::string& reason);
// Closes the log through the slot the start-up filled (nothing when empty).
void KitLogClose(KitState& kit);
