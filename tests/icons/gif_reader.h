// A strict reader of single-image GIF files for the tests: it checks the block structure
// and decodes the LZW data the way image viewers do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::testing {

struct GifImage {
  int width = 0;
  int height = 0;
  int colours = 0;                   // entries in the global colour table
  int transparent = -1;
  std::vector<std::uint8_t> pixels;  // decoded indices
};

// Decodes LZW codes as a GIF reader does; nothing when the data is malformed.
std::optional<std::vector<std::uint8_t>> GifLzwDecode(const std::vector<std::uint8_t>& data, int minCodeSize);

// Parses a whole file; nothing (with `error` set) when it is not a valid GIF.
std::optional<GifImage> GifRead(const std::string& bytes, std::string& error);

}  // namespace kelvane::testing
