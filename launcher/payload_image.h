// The payload image that the build step emits into the launcher's initialised data.
#pragma once

#include <cstdint>

// One piece of the encoded payload: its length and its first character (NUL-terminated).
struct PayloadChunk {
  std::int32_t length;
  const char* text;
};

// The whole image: the chunk table ends with an entry whose length is 0.
struct PayloadImage {
  const PayloadChunk* chunks;
  std::int32_t encodedLength;
  std::int32_t decodedLength;
  const char* dumpPrefix;  // two characters
  char dumpKey;
};

// The image of this build (generated from the bootstrap text).
extern const PayloadImage kPayloadImage;
