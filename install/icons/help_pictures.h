// Pictures of the help pages, drawn like the toolbar images.
#pragma once

#include "canvas.h"

namespace kelvane::icons {

// A plan of the main window with its parts in colour, as the window lays them out: menu bar
// (grey-blue), toolbar with the logo (yellow); at the left the project label, the source
// file list and its buttons (green) and under them the setup tabs (blue); at the right the
// report tabs (orange); the status line (grey) at the bottom.
Canvas MainWindowPlanDraw();

}  // namespace kelvane::icons
