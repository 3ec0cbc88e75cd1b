/*
 * Packs three bytes at a time into four printable characters of six bits and unpacks them again;
 * the fill bytes of a short last group decode as zeros, so the original length has to be kept
 * elsewhere.
 */
#include "payload_codec.h"

namespace {

char EncodedChar(unsigned value) { return static_cast<char>(0x20 + (value & 0x3F)); }

// The mask folds 0x60 onto 0, the value of a space, so either character decodes to the same six
// bits.
unsigned CharValue(char c) { return (static_cast<unsigned char>(c) - 0x20) & 0x3F; }

}  // namespace

std::string PayloadEncode(std::string_view text) {
  std::string out;
  out.reserve((text.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < text.size(); i += 3) {
    unsigned b0 = static_cast<unsigned char>(text[i]);
    unsigned b1 = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    unsigned b2 = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
    out += EncodedChar(b0 >> 2);
    out += EncodedChar(((b0 & 0x03) << 4) | (b1 >> 4));
    out += EncodedChar(((b1 & 0x0F) << 2) | (b2 >> 6));
    // EncodedChar keeps the low six bits; the two high bits of b2 already went out in the third
    // character.
    out += EncodedChar(b2);
  }
  return out;
}

void PayloadDecodeGroups(const char* encoded, std::size_t length, char* out) {
  for (std::size_t i = 0; i + 4 <= length; i += 4) {
    unsigned a = CharValue(encoded[i]);
    unsigned b = CharValue(encoded[i + 1]);
    unsigned c = CharValue(encoded[i + 2]);
    unsigned d = CharValue(encoded[i + 3]);
    *out++ = static_cast<char>((a << 2) | (b >> 4));
    *out++ = static_cast<char>(((b & 0x0F) << 4) | (c >> 2));
    *out++ = static_cast<char>(((c & 0x03) << 6) | d);
  }
}

std::vector<std::string_view> PayloadChunksCut(std::string_view encoded) {
  std::vector<std::string_view> chunks;
  for (std::size_t i = 0; i < encoded.size(); i += PAYLOAD_CHUNK_SIZE) {
    chunks.push_back(encoded.substr(i, PAYLOAD_CHUNK_SIZE));
  }
  return chunks;
}
