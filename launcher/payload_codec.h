// The payload encoding: the uuencode character mapping as one stream of four-character
// groups (no header, no length characters, no line breaks), each character 0x20 + a 6-bit value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Number of encoded characters per chunk of the image.
inline constexpr std::size_t PAYLOAD_CHUNK_SIZE = 100;

// Encodes text; the last group is filled with zero bytes, so the result is a multiple of 4 long.
std::string PayloadEncode(std::string_view text);

// Decodes every whole group of `encoded` (length a multiple of 4) into `out`, which must hold
// 3 * (length / 4) bytes.
void PayloadDecodeGroups(const char* encoded, std::size_t length, char* out);

// Cuts encoded text into pieces of PAYLOAD_CHUNK_SIZE characters; the last holds the rest.
std::vector<std::string_view> PayloadChunksCut(std::string_view encoded);
