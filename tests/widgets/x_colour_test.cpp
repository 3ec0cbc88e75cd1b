// Colours computed for a TrueColor display instead of asked of the X server (x_colour.h), and
// the balloon package sourced from its known file (kit_modules.h).
#include <gtest/gtest.h>
#include <X11/Xutil.h>
#include <tk.h>

#include <cstdlib>
#include <string>

#include "gui_test_support.h"
#include "kit_fixture.h"
#include "kit_modules.h"
#include "x_colour.h"

namespace {

class ColourTest : public KitTest {
 protected:
  Display* display() { return Tk_Display(Tk_MainWindow(kit.interp)); }
  Visual* visual() { return DefaultVisual(display(), DefaultScreen(display())); }
  Colormap colormap() { return DefaultColormap(display(), DefaultScreen(display())); }
};

XColor Rgb(unsigned short red, unsigned short green, unsigned short blue) {
  XColor colour{};
  colour.red = red;
  colour.green = green;
  colour.blue = blue;
  return colour;
}

TEST_F(ColourTest, ComputedColoursAreTheServersAnswers) {
  XColor probe = Rgb(0, 0, 0);
  if (!KitTrueColourCompute(visual(), &probe)) GTEST_SKIP() << "the display is not 24-bit TrueColor";
  // Each primary on its own over its whole range, then mixed, so that a swapped mask shows.
  for (unsigned value = 0; value <= 0xffff; value += 31) {
    auto v = static_cast<unsigned short>(value);
    auto w = static_cast<unsigned short>(0xffff - value);
    for (XColor asked : {Rgb(v, 0, 0), Rgb(0, v, 0), Rgb(0, 0, v), Rgb(v, w, v / 3u)}) {
      XColor computed = asked;
      XColor server = asked;
      ASSERT_TRUE(KitTrueColourCompute(visual(), &computed));
      ASSERT_TRUE(KitServerColourAlloc(display(), colormap(), &server));
      ASSERT_EQ(computed.pixel, server.pixel) << value;
      ASSERT_EQ(computed.red, server.red) << value;
      ASSERT_EQ(computed.green, server.green) << value;
      ASSERT_EQ(computed.blue, server.blue) << value;
    }
  }
  // And back: the colour of a pixel, each primary on its own and mixed.
  for (unsigned long index = 0; index < 256; index += 3) {
    for (unsigned long pixel : {index << 16, index << 8, index, (index << 16) | ((255 - index) << 8) | (index / 2)}) {
      XColor computed{};
      computed.pixel = pixel;
      XColor server = computed;
      ASSERT_TRUE(KitTrueColourOfPixel(visual(), &computed));
      ASSERT_TRUE(KitServerColoursQuery(display(), colormap(), &server, 1));
      ASSERT_EQ(computed.red, server.red) << pixel;
      ASSERT_EQ(computed.green, server.green) << pixel;
      ASSERT_EQ(computed.blue, server.blue) << pixel;
    }
  }
}

// A photo shown, read back from the screen pixel by pixel, and deleted with its colours: the
// server accepts the freeing of colours it never handed out only because they are not sent.
TEST_F(ColourTest, PhotoOnScreenHasItsOwnColoursAndFreesCleanly) {
  std::string image = TkRun(kit, {"image", "create", "photo", "-width", "16", "-height", "16"});
  const char* rows[] = {"#00c880", "#7f18ff", "#123456", "#fefefe"};
  for (int row = 0; row < 4; ++row)
    TkRun(kit, {image, "put", rows[row], "-to", "0", std::to_string(row * 4), "16", std::to_string(row * 4 + 4)});
  TkRun(kit, {"label", ".shown", "-image", image, "-borderwidth", "0", "-padx", "0", "-pady", "0"});
  TkRun(kit, {"pack", ".shown"});
  TkRun(kit, {"update"});
  EXPECT_EQ(TkRun(kit, {".shown", "cget", "-image"}), image);
  EXPECT_EQ(TkRun(kit, {"image", "width", image}) + "x" + TkRun(kit, {"image", "height", image}), "16x16");
  Window window = std::strtoul(TkRun(kit, {"winfo", "id", ".shown"}).c_str(), nullptr, 0);
  XImage* shot = XGetImage(display(), window, 0, 0, 16, 16, AllPlanes, ZPixmap);
  ASSERT_NE(shot, nullptr);
  for (int y = 0; y < 16; y += 3) {
    for (int x = 0; x < 16; x += 5) {
      std::string rgb = TkRun(kit, {image, "get", std::to_string(x), std::to_string(y)});
      int r = 0, g = 0, b = 0;
      ASSERT_EQ(std::sscanf(rgb.c_str(), "%d %d %d", &r, &g, &b), 3);
      XColor expected = Rgb(static_cast<unsigned short>(r * 257), static_cast<unsigned short>(g * 257),
                            static_cast<unsigned short>(b * 257));
      ASSERT_TRUE(KitServerColourAlloc(display(), colormap(), &expected));
      EXPECT_EQ(XGetPixel(shot, x, y), expected.pixel) << x << "," << y << " " << rgb;
    }
  }
  XDestroyImage(shot);
  TkRun(kit, {"destroy", ".shown"});
  TkRun(kit, {"image", "delete", image});
  TkRun(kit, {"update"});
  XSync(display(), False);  // an X error here ends the test program
  EXPECT_EQ(TkRun(kit, {"winfo", "exists", "."}), "1");
}

// The package folders are searched only when the known file is gone: the search would also
// register the packages that sit beside the balloon package.
TEST_F(ColourTest, BalloonPackageComesFromItsFileWithoutAPackageSearch) {
  if (KitBuiltTooltipFile().empty()) GTEST_SKIP() << "no balloon package file was found at build time";
  EXPECT_EQ(TkRun(kit, {"package", "present", "tooltip"}).empty(), false);
  EXPECT_EQ(TkRun(kit, {"info", "commands", "::tooltip::tooltip"}), "::tooltip::tooltip");
  EXPECT_EQ(TkRun(kit, {"package", "versions", "tipstack"}), "");
}

TEST(BalloonPackage, ComesFromThePackageSearchWhenItsFileIsGone) {
  KitState kit;
  kit.tooltipFile = "/nonexistent/kelvane/tooltip.tcl";
  GuiInit(kit, {.title = "Kelvane test", .width = 300, .height = 200});
  EXPECT_EQ(TkRun(kit, {"info", "commands", "::tooltip::tooltip"}), "::tooltip::tooltip");
  EXPECT_NE(TkRun(kit, {"package", "versions", "tipstack"}), "");
}

}  // namespace
