// Colour allocation on a TrueColor display without a round trip to the X server.
//
// Tk asks the X server for every colour it uses, one request and one wait at a time, and the
// first photo image shown asks for 256 shades of each primary before it can draw: about ten
// milliseconds of the program's start-up. On a 24-bit TrueColor visual the colormap is a fixed,
// read-only ramp per primary, so the answer the server gives is known here: each primary cut to
// its top 8 bits. The program's own definition of XAllocColor (x_colour.cpp) answers
// such requests itself once two test colours asked of the server came back as computed, and
// passes every other request (another visual or colormap, a server whose ramp differs) to Xlib;
// XQueryColor and XQueryColors likewise give a pixel's colour on such a colormap.
#pragma once

#include <X11/Xlib.h>

// The pixel and the exact colour a 24-bit TrueColor visual with 8 bits a primary gives for
// `colour`'s red, green and blue; false when `visual` is not such a visual.
bool KitTrueColourCompute(const Visual* visual, XColor* colour);

// Sets `colour`'s red, green and blue to those of its pixel on such a visual; false when
// `visual` is not one.
bool KitTrueColourOfPixel(const Visual* visual, XColor* colour);

// Lets XAllocColor compute its answers where it can (off until called: the program turns it on
// before Tk opens its display).
void KitComputedColoursEnable(bool enabled);

// Xlib's own XAllocColor and XQueryColors: requests to the server.
Status KitServerColourAlloc(Display* display, Colormap colormap, XColor* colour);
int KitServerColoursQuery(Display* display, Colormap colormap, XColor* colours, int count);
