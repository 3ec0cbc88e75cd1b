// Turns the statements of one analysed source into program units with
// declarations and events.
#pragma once

#include <cstdint>

#include "message_numbers.h"
#include "model.h"
#include "scanner.h"

namespace brask {

// Parses the statements of analysed source number `topIndex` (an index into
// prog.tops); appends units and findings to `prog`.
void ParseSource(Program& prog, std::uint32_t topIndex, const ScanResult& scan);


}  // namespace brask
