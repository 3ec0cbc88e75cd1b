// A small PNG writer for the desktop icons: one 8-bit RGBA image, its pixel data in stored
// (uncompressed) deflate blocks, so that no compression library is needed at build time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane::icons {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // r, g, b, a per pixel (straight alpha), row by row
};

// The bytes of a PNG file holding the image; throws std::invalid_argument when the pixels do
// not match the size.
std::string PngEncode(const RgbaImage& image);

// CRC-32 of PNG chunks (ISO 3309) and Adler-32 of zlib streams.
std::uint32_t PngCrc32(const std::string& bytes);
std::uint32_t ZlibAdler32(const std::vector<std::uint8_t>& bytes);

}  // namespace kelvane::icons
