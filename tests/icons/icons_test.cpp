// The GIF writer round-trips through a strict reader, and the installed icon folder holds
// all eighteen images as valid GIF files of the sizes the toolbar expects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

#include "gif_reader.h"
#include "gif_writer.h"
#include "png_writer.h"
#include "tool_run.h"

namespace kelvane::testing {
namespace {

using icons::IndexedImage;

// Makes every palette entry different for up to 256 colours. The pixel count is not compared with
// the size, which lets the tests below build malformed images on purpose.
IndexedImage Image(int width, int height, size_t colours, const std::vector<std::uint8_t>& pixels) {
  IndexedImage image{.width = width, .height = height, .pixels = pixels, .palette = {}, .transparent = -1};
  for (size_t i = 0; i < colours; ++i)
    image.palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7});
  return image;
}

// Sends images of one row through writer and reader and compares the indices. The lengths sit
// around 256 and 4096, and 20000 pixels of noise over 256 colours need far more codes than the
// 4096 a table can hold. The fixed seed gives the same pixels on each run.
TEST(GifWriter, RoundTripsEveryTableSizeAndLength) {
  std::mt19937 random(7);
  struct Case {
    size_t colours;
    bool runs;  // long runs fill the code table quickly; noise grows it code by code
  };
  const Case cases[] = {{2, false}, {2, true}, {5, false}, {16, true}, {256, false}, {256, true}};
  for (const Case& c : cases) {
    for (int length : {1, 2, 3, 17, 255, 256, 511, 1000, 4093, 4096, 20000}) {
      std::vector<std::uint8_t> pixels(static_cast<size_t>(length));
      std::uint8_t value = 0;
      for (auto& pixel : pixels) {
        // Noise draws a new value for every pixel; in a run the value changes only when a draw
        // divides by 97, about once in 97 pixels.
        if (!c.runs || random() % 97 == 0) value = static_cast<std::uint8_t>(random() % c.colours);
        pixel = value;
      }
      std::string error;
      auto image = GifRead(icons::GifEncode(Image(length, 1, c.colours, pixels)), error);
      ASSERT_TRUE(image.has_value()) << c.colours << " colours, " << length << " pixels: " << error;
      EXPECT_EQ(image->pixels, pixels) << c.colours << " colours, " << length << " pixels";
    }
  }
}

TEST(GifWriter, WritesTransparencyAndRefusesMalformedImages) {
  IndexedImage image = Image(2, 2, 3, {0, 1, 2, 1});
  image.transparent = 2;
  std::string error;
  auto read = GifRead(icons::GifEncode(image), error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(read->transparent, 2);
  // Table sizes are powers of two, so three colours are written as four entries.
  EXPECT_EQ(read->colours, 4);

  // In turn: three pixels for a 2 x 2 image, an empty palette, and index 9 with just two colours.
  EXPECT_THROW(icons::GifEncode(Image(2, 2, 3, {0, 1, 2})), std::invalid_argument);
  EXPECT_THROW(icons::GifEncode(Image(1, 1, 0, {0})), std::invalid_argument);
  EXPECT_THROW(icons::GifEncode(Image(1, 1, 2, {9})), std::invalid_argument);
}

// The PNG writer's checksums against their published check values, and its refusal of pixels
// that do not fill the image (the package test reads every installed icon with an
// independent decoder).
TEST(PngWriter, ChecksumsMatchTheirCheckValuesAndBadSizesAreRefused) {
  EXPECT_EQ(icons::PngCrc32("123456789"), 0xcbf43926u);
  EXPECT_EQ(icons::PngCrc32("IEND"), 0xae426082u);
  const std::string wiki = "Wikipedia";
  EXPECT_EQ(icons::ZlibAdler32(std::vector<std::uint8_t>(wiki.begin(), wiki.end())), 0x11e60398u);
  EXPECT_THROW(icons::PngEncode({.width = 2, .height = 2, .pixels = std::vector<std::uint8_t>(15)}),
               std::invalid_argument);
  EXPECT_THROW(icons::PngEncode({.width = 0, .height = 1, .pixels = {}}), std::invalid_argument);
  const std::string png = icons::PngEncode({.width = 1, .height = 1, .pixels = {1, 2, 3, 4}});
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(png.size() - 8), std::string("IEND\xae\x42\x60\x82", 8));
}

// Runs the real install step for the icons component into a temporary folder, so a missing install
// rule fails here as well as a bad image. Seven toolbar images of 24 pixels, the logo and ten
// frames of 48 make eighteen.
TEST(InstalledIcons, AllEighteenImagesAreValidGifsOfTheirSize) {
  TempDir prefix;
  ToolResult install =
      ToolRun(CMAKE_COMMAND_PATH, {"--install", BUILD_DIR, "--component", "icons", "--prefix", prefix.path()});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  std::filesystem::path folder = std::filesystem::path(prefix.path()) / "braskgui.dir" / "icons";

  std::vector<std::pair<std::string, int>> expected = {{"new", 24},  {"open", 24}, {"save", 24},   {"test", 24},
                                                       {"help", 24}, {"bug", 24},  {"config", 24}, {"qzlogo", 48}};
  for (int frame = 1; frame <= 10; ++frame)
    expected.emplace_back(std::string("qzrock") + (frame < 10 ? "0" : "") + std::to_string(frame), 48);
  // The frames' pixels as byte strings: a set of byte vectors trips a false -Wstringop-overread
  // in GCC 12's vector comparison at -O3.
  std::set<std::string> frames;
  for (const auto& [name, size] : expected) {
    std::string path = (folder / (name + ".gif")).string();
    std::string error;
    auto image = GifRead(FileText(path), error);
    // Stops at the first unreadable image, since the checks after it use the decoded result.
    ASSERT_TRUE(image.has_value()) << path << ": " << error;
    EXPECT_EQ(image->width, size) << name;
    EXPECT_EQ(image->height, size) << name;
    EXPECT_GE(image->transparent, 0) << name;
    if (name.starts_with("qzrock")) frames.emplace(image->pixels.begin(), image->pixels.end());
  }
  // Equal frames would collapse in the set. Only indices are compared, so frames that differ just
  // in their palette would count as one.
  EXPECT_EQ(frames.size(), 10u) << "every wait frame differs from the others";
}

}  // namespace
}  // namespace kelvane::testing
