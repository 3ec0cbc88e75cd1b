// The include tool's arguments: -H, -i, -P, -B, -D/-U/-I (joined to their value or followed
// by it), then the source files.
#pragma once

#include <string>
#include <vector>

#include "preprocessor.h"

namespace kelvane::qzpp {

struct CommandLine {
  PreprocessorOptions options;
  bool blocks = false;                // -B: each file's standard output framed as a block
  std::vector<std::string> files;
  std::vector<std::string> warnings;  // options that were ignored
  std::string error;                  // set when the arguments cannot be used
};

CommandLine CommandLineParse(const std::vector<std::string>& args);

inline constexpr const char* kUsage = "usage: qzfs1 [-H] [-i] [-P] [-B] [-Dname[=value]] [-Uname] [-Idir] file...";

// The frame of one file's standard output under -B: this header with the block's length in
// bytes and a line feed, then the bytes.
inline constexpr const char* kBlockHeader = "qzfs1 block ";

}  // namespace kelvane::qzpp
