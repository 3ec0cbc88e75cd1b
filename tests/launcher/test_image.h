// A payload image of any text, built the way the payload build step builds one, for tests
// and benchmarks of the launcher.
#pragma once

#include <string>
#include <vector>

#include "payload_codec.h"
#include "payload_image.h"

struct TestImage {
  explicit TestImage(const std::string& text) : encoded(PayloadEncode(text)) {
    for (auto piece : PayloadChunksCut(encoded)) pieces.emplace_back(piece);
    for (auto& piece : pieces) chunks.push_back({std::int32_t(piece.size()), piece.c_str()});
    chunks.push_back({0, nullptr});
    image = {chunks.data(), std::int32_t(encoded.size()), std::int32_t(text.size()), "@@", 'D'};
  }
  std::string encoded;
  std::vector<std::string> pieces;
  std::vector<PayloadChunk> chunks;
  PayloadImage image{};
};
