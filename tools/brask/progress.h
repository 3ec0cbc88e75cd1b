// How the long steps after the files are read (resolution, the cross reference) tell how far
// they have got, without knowing where it is shown.
#pragma once

#include <cstddef>
#include <functional>

namespace brask {

// Called with how much of a step is done (from 1 to total); may be empty.
using ProgressStep = std::function<void(std::size_t done, std::size_t total)>;

}  // namespace brask
