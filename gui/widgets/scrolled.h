// Scroll bars that appear only when the content does not fit.
#pragma once

#include <string>

#include "kit_state.h"

// Puts `widget` (a child of `frame`) into the frame's grid with a vertical scroll bar on its
// right and, when `horizontal`, one below it; each is shown only while needed.
void KitScrollbarsAttach(KitState& kit, const std::string& frame, const std::string& widget,
                         bool horizontal);
