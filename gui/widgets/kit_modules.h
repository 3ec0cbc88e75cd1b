// The toolkit packages the program loads at start: Tk and its themed widgets and the
// balloon-help package are required; JPEG and PNG photo images are optional.
#pragma once

#include <string>

#include "kit_state.h"

void KitModulesLoad(KitState& kit);
// Reports a required package that cannot be loaded on standard error and ends the program.
[[noreturn]] void KitModuleFailure(const std::string& name, const std::string& reason);
// Closes the log through the slot the start-up filled (nothing when empty).
void KitLogClose(KitState& kit);
