/*
 * Reads a GIF held in memory and turns its image data back into colour indices. GifRead walks the
 * blocks from the header to the trailer, joins the data sub-blocks of an image and hands them to
 * GifLzwDecode, then accepts the result if it has exactly one index per pixel. Both give nothing
 * on failure, and GifRead then also sets the error text.
 */
#include "gif_reader.h"

namespace kelvane::testing {

std::optional<std::vector<std::uint8_t>> GifLzwDecode(const std::vector<std::uint8_t>& data, int minCodeSize) {
  // The clear and end codes follow the colour codes: a minimum size of 2 gives clear 4, end 5 and
  // 6 as the first free code, read at first with 3 bits.
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::vector<std::vector<std::uint8_t>> table;
  auto reset = [&] {
    table.assign(static_cast<size_t>(end + 1), {});
    for (int i = 0; i < clear; ++i) table[static_cast<size_t>(i)] = {static_cast<std::uint8_t>(i)};
  };
  reset();
  int codeSize = minCodeSize + 1;
  size_t bitPos = 0;
  int previous = -1;
  std::vector<std::uint8_t> out;
  while (true) {
    if (bitPos + static_cast<size_t>(codeSize) > data.size() * 8) return std::nullopt;  // no end code
    int code = 0;
    // Bits are taken from the low end of each byte and codes may cross bytes: with 3 bits, 0x44
    // 0x01 reads as 4 (clear), 0, 5 (end).
    for (int i = 0; i < codeSize; ++i, ++bitPos)
      code |= ((data[bitPos / 8] >> (bitPos % 8)) & 1) << i;
    if (code == clear) {
      reset();
      codeSize = minCodeSize + 1;
      // The first code after a clear has no predecessor, so it must add no table entry.
      previous = -1;
      continue;
    }
    if (code == end) return out;
    std::vector<std::uint8_t> entry;
    if (code < static_cast<int>(table.size()) && !table[static_cast<size_t>(code)].empty()) {
      entry = table[static_cast<size_t>(code)];
    } else if (code == static_cast<int>(table.size()) && previous >= 0) {
      // The code names the entry that is only now being made, which is the previous string plus
      // its own first index. After clear, code 1 followed by code 6 gives 1 and then 1 1.
      entry = table[static_cast<size_t>(previous)];
      entry.push_back(entry.front());
    } else {
      return std::nullopt;
    }
    out.insert(out.end(), entry.begin(), entry.end());
    if (previous >= 0 && table.size() < 4096) {
      std::vector<std::uint8_t> added = table[static_cast<size_t>(previous)];
      added.push_back(entry.front());
      table.push_back(std::move(added));
      // Codes widen once the next free one no longer fits: when the table reaches 8 entries,
      // reading goes from 3 to 4 bits. At 12 bits the width stays, and the table stops at 4096
      // entries.
      if (static_cast<int>(table.size()) == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    previous = code;
  }
}

std::optional<GifImage> GifRead(const std::string& bytes, std::string& error) {
  // Reading past the end gives 0, so a cut-off file runs into one of the later checks instead of
  // out of the string.
  auto byte = [&](size_t i) { return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0; };
  auto word = [&](size_t i) { return byte(i) | (byte(i + 1) << 8); };
  GifImage image;
  if (bytes.size() < 13 || (bytes.compare(0, 6, "GIF89a") != 0 && bytes.compare(0, 6, "GIF87a") != 0)) {
    error = "no GIF header";
    return std::nullopt;
  }
  image.width = word(6);
  image.height = word(8);
  size_t pos = 13;
  if (byte(10) & 0x80) {
    // The low three bits hold the size as a power of two: 1 means 4 colours, whose 12 bytes are
    // skipped.
    image.colours = 1 << ((byte(10) & 7) + 1);
    pos += 3 * static_cast<size_t>(image.colours);
  }
  bool haveImage = false;
  while (pos < bytes.size()) {
    std::uint8_t kind = byte(pos++);
    if (kind == 0x3b) {
      if (!haveImage) error = "no image";
      return haveImage ? std::optional<GifImage>(image) : std::nullopt;
    }
    if (kind == 0x21) {
      std::uint8_t label = byte(pos++);
      // Here pos is at the length byte; the flags follow, then two delay bytes, then the
      // transparent index at pos + 4.
      if (label == 0xf9 && byte(pos) == 4 && (byte(pos + 1) & 1)) image.transparent = byte(pos + 4);
      while (pos < bytes.size() && byte(pos) != 0) pos += byte(pos) + 1u;
      ++pos;
    } else if (kind == 0x2c) {
      int x = word(pos), y = word(pos + 2), w = word(pos + 4), h = word(pos + 6);
      std::uint8_t flags = byte(pos + 8);
      pos += 9;
      if (flags & 0x80) pos += 3u * (1u << ((flags & 7) + 1));
      if (x + w > image.width || y + h > image.height) {
        error = "image outside the screen";
        return std::nullopt;
      }
      int minCodeSize = byte(pos++);
      std::vector<std::uint8_t> data;
      while (pos < bytes.size() && byte(pos) != 0) {
        size_t length = byte(pos);
        // A sub-block that claims more bytes than remain ends the collection, and the decoder gets
        // just what came before it.
        if (pos + 1 + length > bytes.size()) break;
        data.insert(data.end(), bytes.begin() + static_cast<long>(pos + 1),
                    bytes.begin() + static_cast<long>(pos + 1 + length));
        pos += 1 + length;
      }
      ++pos;
      // The range check must come first, because the decoder builds its table from this size
      // without testing it.
      auto pixels = minCodeSize >= 2 && minCodeSize <= 8 ? GifLzwDecode(data, minCodeSize) : std::nullopt;
      if (!pixels || pixels->size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        error = "image data does not decode to its size";
        return std::nullopt;
      }
      image.pixels = std::move(*pixels);
      haveImage = true;
    } else {
      error = "unknown block";
      return std::nullopt;
    }
  }
  // Running out of bytes is an error even when an image was decoded; success needs the trailer
  // byte.
  error = "no trailer";
  return std::nullopt;
}

}  // namespace kelvane::testing
