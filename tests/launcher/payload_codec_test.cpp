// Encoding and decoding of the payload, chunking and assembly of the payload text.
#include <gtest/gtest.h>

#include <string>

#include "payload_assemble.h"
#include "payload_codec.h"

namespace {

// 37 is odd, so the bytes run 11, 48, 85 and on through all 256 values before repeating; longer
// texts thus hold zero bytes and bytes above 0x7F.
std::string Bytes(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>((i * 37 + 11) & 0xFF);
  return text;
}

}  // namespace

TEST(PayloadCodec, RoundTripKeepsEveryLengthAndByte) {
  for (std::size_t length = 0; length <= 300; ++length) {
    std::string text = Bytes(length);
    std::string encoded = PayloadEncode(text);
    ASSERT_EQ(encoded.size() % 4, 0u) << length;
    // Length 4 takes two groups, 8 characters or 6 bytes, so the fill is 2. Too few groups would
    // wrap this unsigned difference to a huge number and fail the next check.
    std::size_t fill = 3 * (encoded.size() / 4) - length;
    ASSERT_LE(fill, 2u) << length;
    for (char c : encoded) ASSERT_TRUE(c >= 0x20 && c <= 0x5F) << length;

    // The decoder is not told the text length, so the buffer has room for whole groups and the
    // fill is cut off before comparing.
    std::string decoded(3 * (encoded.size() / 4), '\x7F');
    PayloadDecodeGroups(encoded.data(), encoded.size(), decoded.data());
    EXPECT_EQ(decoded.substr(0, length), text) << length;
  }
}

TEST(PayloadCodec, UsesTheUuencodeMapping) {
  // The bytes 43 61 74 split into the six-bit values 16, 54, 5 and 52; adding 32 gives 0, V, % and
  // T.
  EXPECT_EQ(PayloadEncode("Cat"), "0V%T");
  EXPECT_EQ(PayloadEncode(std::string("\0\0\0", 3)), "    ");
  EXPECT_EQ(PayloadEncode("\xFF\xFF\xFF"), "____");
}

TEST(PayloadCodec, ChunksHoldAHundredCharactersAndTheLastTheRest) {
  struct Case {
    std::size_t encoded;
    std::size_t chunks;
    std::size_t last;
  };
  for (Case c : {Case{0, 0, 0}, Case{4, 1, 4}, Case{100, 1, 100}, Case{104, 2, 4},
                 Case{400, 4, 100}, Case{1000004, 10001, 4}}) {
    std::string encoded(c.encoded, 'A');
    auto chunks = PayloadChunksCut(encoded);
    ASSERT_EQ(chunks.size(), c.chunks) << c.encoded;
    std::string joined;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_EQ(chunks[i].size(), i + 1 < chunks.size() ? 100u : c.last);
      joined += chunks[i];
    }
    EXPECT_EQ(joined, encoded);
  }
}

TEST(PayloadAssemble, EnclosesTheGuiSectionInOneComment) {
  // Inner comment marks become other byte pairs, because REXX comments nest and a stray mark would
  // move the end of the enclosing one.
  std::string text = PayloadAssemble("say 1\nexit 0", "#progname braskgui 32-bit\na /* b /* c */\n");
  EXPECT_EQ(text,
            "say 1\nexit 0\n/*----- PERL CODE STARTS BELOW -----*/\n/*\n"
            "#progname braskgui 32-bit\na \xA0\xA1 b \xA0\xA1 c \xA2\xA3\n*/\n");
}

TEST(PayloadAssemble, ImageSourceCarriesLengthsAndDumpSettings) {
  // 150 bytes make 50 groups, thus 200 characters in two full chunks.
  std::string source = PayloadImageSource(std::string(150, 'x'), "@\"", '\\');
  EXPECT_NE(source.find("{100, kChunk0}"), std::string::npos);
  EXPECT_NE(source.find("{100, kChunk1}"), std::string::npos);
  EXPECT_NE(source.find("{0, nullptr}"), std::string::npos);
  EXPECT_NE(source.find("kChunks, 200, 150, \"@\\\"\", '\\\\'}"), std::string::npos) << source;
}
