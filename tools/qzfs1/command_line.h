// The include tool's arguments: -H, -i, -P, -D/-U/-I (joined to their value or followed by
// it), then the source files.
#pragma once

#include <string>
#include <vector>

#include "preprocessor.h"

namespace kelvane::qzpp {

struct CommandLine {
  PreprocessorOptions options;
  std::vector<std::string> files;
  std::vector<std::string> warnings;  // options that were ignored
  std::string error;                  // set when the arguments cannot be used
};

CommandLine CommandLineParse(const std::vector<std::string>& args);

inline constexpr const char* kUsage = "usage: qzfs1 [-H] [-i] [-P] [-Dname[=value]] [-Uname] [-Idir] file...";

}  // namespace kelvane::qzpp
