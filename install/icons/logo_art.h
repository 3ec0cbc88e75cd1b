// The logo (48 x 48): a faceted crystal on a dark blue disc. The ten wait frames turn the
// crystal by 12 degrees each (120 degrees in all, which its six-fold shape makes a seamless
// loop) while a glint flares and fades.
#pragma once

#include "canvas.h"

namespace kelvane::icons {

inline constexpr int kLogoSize = 48;
inline constexpr int kLogoFrames = 10;

// The crystal turned by `turnDegrees`, with a glint of strength 0..1, `pixels` square
// (the drawing is made for kLogoSize and scaled).
Canvas LogoDraw(double turnDegrees, double glint, int pixels = kLogoSize);

// The program's icon: the still logo at `pixels` square (the desktop's icon sizes).
Canvas AppIconDraw(int pixels);

// Frame 0..9 of the wait animation.
Canvas LogoFrameDraw(int frame);

}  // namespace kelvane::icons
