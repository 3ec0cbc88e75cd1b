// Pictures of the help pages, drawn like the toolbar images.
#pragma once

#include "canvas.h"

namespace kelvane::icons {

// A plan of the main window with its parts in colour: menu bar (grey-blue), toolbar with the
// logo (yellow), source file list (green), setup tabs (blue), report tabs (orange), status
// line (grey).
Canvas MainWindowPlanDraw();

}  // namespace kelvane::icons
