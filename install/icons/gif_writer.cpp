/*
 * Serialises an indexed image into GIF bytes held in memory. GifEncode checks the image, writes
 * the header and colour table, then the optional transparency block and the image descriptor, and
 * finally cuts the output of GifLzwCompress into sub-blocks. The compressor builds its string
 * table as it goes and hands codes of growing width to BitPacker, in step with the table a reader
 * rebuilds from the same codes.
 */
#include "gif_writer.h"

#include <array>
#include <stdexcept>

namespace kelvane::icons {

namespace {

constexpr int kMaxCode = 4095;

// Packs variable-length codes least significant bit first.
class BitPacker {
 public:
  // Fewer than 8 bits wait between calls, so a 12-bit code brings the buffer to 19 bits at most.
  // Codes 4 and 5 of 3 bits each are held as 4 + (5 << 3) = 44.
  void Put(int code, int bits) {
    buffer_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xff));
      buffer_ >>= 8;
      count_ -= 8;
    }
  }

  // The last partial byte is padded with zero bits. The bytes are moved out, so the packer is
  // finished after this call.
  std::vector<std::uint8_t> Finish() {
    if (count_ > 0) bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xff));
    return std::move(bytes_);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint32_t buffer_ = 0;
  int count_ = 0;
};

// Low byte first: 270 is written as 0x0e 0x01.
void PutWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

// Smallest table exponent that holds the colours, at least 1: five colours need 3 bits, 256 need
// 8.
int TableBits(size_t colours) {
  int bits = 1;
  while ((size_t{1} << bits) < colours) ++bits;
  return bits;
}

}  // namespace

std::vector<std::uint8_t> GifLzwCompress(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  // next[code][byte]: the code of string(code) + byte, 0 when not in the table yet.
  std::vector<std::array<std::uint16_t, 256>> next(kMaxCode + 1);
  auto reset = [&] {
    // Zero can mean "absent" because added codes start above `end`.
    for (auto& row : next) row.fill(0);
  };
  BitPacker out;
  int codeSize = minCodeSize + 1;
  int lastCode = end;  // the highest code in the table
  out.Put(clear, codeSize);
  int current = -1;
  for (std::uint8_t value : indices) {
    if (value >= clear) throw std::invalid_argument("pixel index outside the colour table");
    if (current < 0) {
      current = value;
    } else if (next[static_cast<size_t>(current)][value] != 0) {
      current = next[static_cast<size_t>(current)][value];
    } else {
      out.Put(current, codeSize);
      next[static_cast<size_t>(current)][value] = static_cast<std::uint16_t>(++lastCode);
      // The reader's table lags one entry behind, so the width grows only once the new code no
      // longer fits. With minCodeSize 2, codes 6 and 7 keep 3 bits and adding 8 switches to 4.
      if (lastCode >= (1 << codeSize) && codeSize < 12) ++codeSize;
      // The table is full: the clear code goes out at the old width, and only then do both sides
      // start afresh.
      if (lastCode == kMaxCode) {
        out.Put(clear, codeSize);
        reset();
        codeSize = minCodeSize + 1;
        lastCode = end;
      }
      // The index that ended the match begins the next string, as it has not been written yet.
      current = value;
    }
  }
  if (current >= 0) {
    out.Put(current, codeSize);
    // The reader adds one more table entry after this code, which may widen the codes.
    if (lastCode + 1 >= (1 << codeSize) && codeSize < 12) ++codeSize;
  }
  out.Put(end, codeSize);
  return out.Finish();
}

std::string GifEncode(const IndexedImage& image) {
  if (image.palette.empty() || image.palette.size() > 256 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    throw std::invalid_argument("malformed image");
  int bits = TableBits(image.palette.size());
  std::string out = "GIF89a";
  PutWord(out, image.width);
  PutWord(out, image.height);
  // Five colours give bits = 3 and the byte 0xa2.
  out += static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1));  // global table, its size
  out += '\0';                                                      // background colour index
  out += '\0';                                                      // square pixels
  // The table must have exactly the declared power of two entries, so unused ones are filled with
  // black.
  for (size_t i = 0; i < (size_t{1} << bits); ++i) {
    Rgb colour = i < image.palette.size() ? image.palette[i] : Rgb{};
    out += static_cast<char>(colour.r);
    out += static_cast<char>(colour.g);
    out += static_cast<char>(colour.b);
  }
  if (image.transparent >= 0) {  // graphic control extension
    out += "\x21\xf9\x04";
    out += '\x01';
    PutWord(out, 0);
    out += static_cast<char>(image.transparent);
    out += '\0';
  }
  out += '\x2c';  // image descriptor: whole canvas, no local table, not interlaced
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, image.width);
  PutWord(out, image.height);
  out += '\0';
  // GIF does not allow a minimum code size below 2, even for a two-colour image.
  int minCodeSize = bits < 2 ? 2 : bits;
  out += static_cast<char>(minCodeSize);
  std::vector<std::uint8_t> data = GifLzwCompress(image.pixels, minCodeSize);
  // Each sub-block starts with its length, so 600 bytes go out as 255, 255 and 90.
  for (size_t pos = 0; pos < data.size(); pos += 255) {
    size_t length = data.size() - pos < 255 ? data.size() - pos : 255;
    out += static_cast<char>(length);
    out.append(reinterpret_cast<const char*>(data.data() + pos), length);
  }
  out += '\0';    // end of the image data
  out += '\x3b';  // trailer
  return out;
}

}  // namespace kelvane::icons
