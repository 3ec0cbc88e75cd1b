// A small GIF89a writer: one indexed image with a global colour table, an optional
// transparent index and LZW-compressed pixel data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane::icons {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, row by row
  std::vector<Rgb> palette;          // at most 256 colours
  int transparent = -1;              // palette index shown as transparent, or -1
};

// The bytes of a GIF89a file holding the image.
std::string GifEncode(const IndexedImage& image);

// LZW data of a GIF image block (without the leading minimum code size byte and without
// sub-block framing), for codes of `minCodeSize` bits plus one.
std::vector<std::uint8_t> GifLzwCompress(const std::vector<std::uint8_t>& indices, int minCodeSize);

}  // namespace kelvane::icons
