// The seven toolbar images, 24 x 24: new, open, save, test, help, bug, config.
#pragma once

#include "canvas.h"

namespace kelvane::icons {

inline constexpr int kToolbarSize = 24;

Canvas NewIconDraw();     // a page with a star
Canvas OpenIconDraw();    // an open folder
Canvas SaveIconDraw();    // a diskette
Canvas TestIconDraw();    // a green "go" button
Canvas HelpIconDraw();    // a question mark on a blue disc
Canvas BugIconDraw();     // a beetle
Canvas ConfigIconDraw();  // a gear

}  // namespace kelvane::icons
