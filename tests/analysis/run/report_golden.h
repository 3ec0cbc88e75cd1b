// The golden data of the report identity test (report_golden_test.cpp): the normaliser that
// masks what changes from one run to the next, SHA-256 digests, and the golden folder's
// comparison, which names the report and its first differing line.
//
// A golden folder holds one file "NAME.txt" per text kept whole (its normalised bytes) and
// "digests.txt" for the texts kept as digests, one line each:
//   NAME SHA256 LINES BLOCK_LINES BLOCK_DIGEST,BLOCK_DIGEST,...
// where each block digest is the first 16 hex digits of the SHA-256 of BLOCK_LINES lines in
// turn, so that a mismatch can still be narrowed down to one block of lines.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The SHA-256 of the bytes, in 64 lower-case hex digits.
std::string GoldenSha256(std::string_view bytes);

// A path that differs between runs and the placeholder it becomes ("<PROJECT>").
struct GoldenMask {
  std::string path;
  std::string placeholder;
};

// The text with every path of `masks` replaced by its placeholder (the longest path first,
// so a folder inside another keeps its own name), then every date (2027-01-03, 3-Jan-2027,
// 01/03/2027), clock time (03:40:12) and duration in seconds ("in 0.12 s", "0.3 sec") replaced
// by <DATE>, <TIME> and <SECONDS>.
std::string GoldenNormalise(std::string text, const std::vector<GoldenMask>& masks);

// Empty when the texts are equal; otherwise the first line where they differ, numbered from
// 1, as it is in each ("line 12: golden \"...\" / now \"...\"", "(none)" past a text's end).
std::string GoldenFirstDifference(const std::string& golden, const std::string& now);

// A text kept as a digest.
struct GoldenDigest {
  std::string sha256;
  size_t lines = 0;
  size_t blockLines = 0;
  std::vector<std::string> blocks;
};
GoldenDigest GoldenDigestMake(const std::string& text);
// Empty when the text matches; otherwise the line counts and the first block that differs,
// with that block's first lines as they are now.
std::string GoldenDigestDifference(const GoldenDigest& golden, const std::string& now);

// Compares captured texts (name -> normalised text) with the golden folder: one message per
// name that is missing, unexpected or different; a name is compared with its whole text or
// with its digest, whichever of the two the folder holds.
std::vector<std::string> GoldenCompare(const std::filesystem::path& dir, const std::map<std::string, std::string>& texts);
// Rewrites the golden folder from the captured texts: texts up to `wholeLimit` bytes whole,
// larger ones as digests; the folder's other .txt files (names no longer captured) go.
void GoldenWrite(const std::filesystem::path& dir, const std::map<std::string, std::string>& texts, size_t wholeLimit);
// Whether the golden data is to be rewritten instead of compared: KELVANE_GOLDEN_UPDATE=1.
bool GoldenUpdateRequested();
