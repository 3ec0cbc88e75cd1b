// Portability checks for the -P targets and the -7 language level.
#pragma once

#include "model.h"
#include "options.h"

namespace brask {

void PortabilityChecks(Program& prog, const Options& opt);

}  // namespace brask
