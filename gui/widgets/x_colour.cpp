#include "x_colour.h"

#include <dlfcn.h>

#include <bit>
#include <map>
#include <vector>

namespace {

// The server keeps the top 8 bits of a 16-bit primary; its ramp holds k * 257 at index k.
unsigned long RampIndex(unsigned short value) { return value >> 8; }

bool EightBitMask(unsigned long mask) {
  return mask != 0 && std::popcount(mask) == 8 && std::popcount((mask >> std::countr_zero(mask)) + 1) == 1;
}

unsigned short PrimaryOf(unsigned long mask, unsigned long pixel) {
  return static_cast<unsigned short>(((pixel & mask) >> std::countr_zero(mask)) * 257);
}

void PrimarySet(unsigned long mask, unsigned short* value, unsigned long* pixel) {
  unsigned long index = RampIndex(*value);
  *value = static_cast<unsigned short>(index * 257);
  *pixel |= index << std::countr_zero(mask);
}

// Where the answers for one colormap come from (Tk uses the default colormap of its screen),
// and how often each computed pixel was handed out and not yet freed: the server knows nothing
// of those, and would refuse to free them.
struct ColormapAnswers {
  Display* display = nullptr;
  Colormap colormap = 0;
  bool computedAnswers = false;
  std::map<unsigned long, long> computed;
};

std::vector<ColormapAnswers> g_colormaps;
bool g_computeEnabled = false;

const Visual* DefaultVisualOf(Display* display, Colormap colormap) {
  for (int screen = 0; screen < ScreenCount(display); ++screen)
    if (DefaultColormap(display, screen) == colormap) return DefaultVisual(display, screen);
  return nullptr;
}

bool SameColour(const XColor& a, const XColor& b) {
  return a.pixel == b.pixel && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Asks the server for two colours whose primaries lie between ramp entries, below and above
// their midpoints, and compares its answers with the computed ones.
bool ServerAgrees(Display* display, Colormap colormap, const Visual* visual) {
  const unsigned short tests[][3] = {{0x00c8, 0x7f18, 0xff7f}, {0x8081, 0xfeff, 0x0080}};
  for (const auto& rgb : tests) {
    XColor test{};
    test.red = rgb[0];
    test.green = rgb[1];
    test.blue = rgb[2];
    XColor computed = test;
    if (!KitTrueColourCompute(visual, &computed)) return false;
    if (!KitServerColourAlloc(display, colormap, &test) || !SameColour(test, computed)) return false;
  }
  return true;
}

ColormapAnswers* Find(Display* display, Colormap colormap) {
  for (auto& entry : g_colormaps)
    if (entry.display == display && entry.colormap == colormap) return &entry;
  return nullptr;
}

ColormapAnswers& AnswersFor(Display* display, Colormap colormap) {
  if (ColormapAnswers* known = Find(display, colormap)) return *known;
  ColormapAnswers& entry = g_colormaps.emplace_back(ColormapAnswers{display, colormap, false, {}});
  const Visual* visual = DefaultVisualOf(display, colormap);
  entry.computedAnswers = visual != nullptr && ServerAgrees(display, colormap, visual);
  return entry;
}

template <typename Function>
Function XlibFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace {

bool KitTrueColourVisual(const Visual* visual) {
  return visual != nullptr && visual->c_class == TrueColor && visual->bits_per_rgb == 8 &&
         EightBitMask(visual->red_mask) && EightBitMask(visual->green_mask) && EightBitMask(visual->blue_mask);
}

}  // namespace

bool KitTrueColourCompute(const Visual* visual, XColor* colour) {
  if (!KitTrueColourVisual(visual)) return false;
  unsigned long pixel = 0;
  PrimarySet(visual->red_mask, &colour->red, &pixel);
  PrimarySet(visual->green_mask, &colour->green, &pixel);
  PrimarySet(visual->blue_mask, &colour->blue, &pixel);
  colour->pixel = pixel;
  return true;
}

bool KitTrueColourOfPixel(const Visual* visual, XColor* colour) {
  if (!KitTrueColourVisual(visual)) return false;
  colour->red = PrimaryOf(visual->red_mask, colour->pixel);
  colour->green = PrimaryOf(visual->green_mask, colour->pixel);
  colour->blue = PrimaryOf(visual->blue_mask, colour->pixel);
  colour->flags = DoRed | DoGreen | DoBlue;
  return true;
}

void KitComputedColoursEnable(bool enabled) { g_computeEnabled = enabled; }

Status KitServerColourAlloc(Display* display, Colormap colormap, XColor* colour) {
  static const auto xlib = XlibFunction<Status (*)(Display*, Colormap, XColor*)>("XAllocColor");
  return xlib(display, colormap, colour);
}

// These take the place of Xlib's functions for Tk and every other library of the program.
extern "C" Status XAllocColor(Display* display, Colormap colormap, XColor* colour) {
  if (!g_computeEnabled) return KitServerColourAlloc(display, colormap, colour);
  ColormapAnswers& answers = AnswersFor(display, colormap);
  if (!answers.computedAnswers || !KitTrueColourCompute(DefaultVisualOf(display, colormap), colour))
    return KitServerColourAlloc(display, colormap, colour);
  ++answers.computed[colour->pixel];
  return 1;
}

// Frees at the server only the pixels it handed out itself.
extern "C" int XFreeColors(Display* display, Colormap colormap, unsigned long* pixels, int count,
                           unsigned long planes) {
  static const auto xlib = XlibFunction<int (*)(Display*, Colormap, unsigned long*, int, unsigned long)>("XFreeColors");
  ColormapAnswers* answers = Find(display, colormap);
  if (answers == nullptr || answers->computed.empty() || planes != 0)
    return xlib(display, colormap, pixels, count, planes);
  std::vector<unsigned long> server;
  for (int i = 0; i < count; ++i) {
    auto computed = answers->computed.find(pixels[i]);
    if (computed == answers->computed.end()) {
      server.push_back(pixels[i]);
    } else if (--computed->second == 0) {
      answers->computed.erase(computed);
    }
  }
  if (server.empty()) return 1;
  return xlib(display, colormap, server.data(), static_cast<int>(server.size()), planes);
}

int KitServerColoursQuery(Display* display, Colormap colormap, XColor* colours, int count) {
  static const auto xlib = XlibFunction<int (*)(Display*, Colormap, XColor*, int)>("XQueryColors");
  return xlib(display, colormap, colours, count);
}

// The colour of each pixel, which Tk asks for every colour it draws text in.
extern "C" int XQueryColors(Display* display, Colormap colormap, XColor* colours, int count) {
  ColormapAnswers* answers = g_computeEnabled ? &AnswersFor(display, colormap) : nullptr;
  const Visual* visual = answers != nullptr && answers->computedAnswers ? DefaultVisualOf(display, colormap) : nullptr;
  if (!KitTrueColourVisual(visual)) return KitServerColoursQuery(display, colormap, colours, count);
  for (int i = 0; i < count; ++i) KitTrueColourOfPixel(visual, &colours[i]);
  return 1;
}

extern "C" int XQueryColor(Display* display, Colormap colormap, XColor* colour) {
  return XQueryColors(display, colormap, colour, 1);
}

// A display opened later may get the same address: what was known of this one goes with it.
extern "C" int XCloseDisplay(Display* display) {
  static const auto xlib = XlibFunction<int (*)(Display*)>("XCloseDisplay");
  std::erase_if(g_colormaps, [display](const ColormapAnswers& entry) { return entry.display == display; });
  return xlib(display);
}
