#include "png_writer.h"

#include <array>
#include <stdexcept>

namespace kelvane::icons {

namespace {

void Big32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  Big32(out, static_cast<std::uint32_t>(data.size()));
  std::string typed = std::string(type, 4) + data;
  out += typed;
  Big32(out, PngCrc32(typed));
}

// The rows, each after filter byte 0 (none).
std::vector<std::uint8_t> FilteredRows(const RgbaImage& image) {
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> rows;
  rows.reserve((stride + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);
    auto from = image.pixels.begin() + static_cast<long>(stride * static_cast<std::size_t>(y));
    rows.insert(rows.end(), from, from + static_cast<long>(stride));
  }
  return rows;
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::string ZlibStored(const std::vector<std::uint8_t>& data) {
  std::string out{"\x78\x01", 2};
  std::size_t at = 0;
  do {
    const std::size_t length = std::min<std::size_t>(65535, data.size() - at);
    const bool last = at + length == data.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xff);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xff);
    out += static_cast<char>((~length >> 8) & 0xff);
    out.append(reinterpret_cast<const char*>(data.data()) + at, length);
    at += length;
  } while (at < data.size());
  Big32(out, ZlibAdler32(data));
  return out;
}

}  // namespace

std::uint32_t PngCrc32(const std::string& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

std::uint32_t ZlibAdler32(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string PngEncode(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    throw std::invalid_argument("PngEncode: the pixels do not match the image's size");
  std::string out{"\x89PNG\r\n\x1a\n", 8};
  std::string header;
  Big32(header, static_cast<std::uint32_t>(image.width));
  Big32(header, static_cast<std::uint32_t>(image.height));
  header += std::string{"\x08\x06\x00\x00\x00", 5};  // 8 bits, RGBA, deflate, adaptive, no interlace
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", ZlibStored(FilteredRows(image)));
  Chunk(out, "IEND", "");
  return out;
}

}  // namespace kelvane::icons
