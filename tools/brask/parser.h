// Turns the statements of one analysed source into program units with
// declarations and events.
#pragma once

#include <cstdint>

#include "model.h"
#include "scanner.h"

namespace brask {

// Parses the statements of analysed source number `topIndex` (an index into
// prog.tops); appends units and findings to `prog`.
void ParseSource(Program& prog, std::uint32_t topIndex, const ScanResult& scan);

// Message numbers the parser raises.
inline constexpr int kMsgUnbalancedParens = 11;
inline constexpr int kMsgMissingEnd = 14;
inline constexpr int kMsgStrayEnd = 15;
inline constexpr int kMsgRealWithoutKind = 207;
inline constexpr int kMsgTwoByteOverflow = 311;  // reported only with -2

}  // namespace brask
