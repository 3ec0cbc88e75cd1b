// libFuzzer target for the include tool's engine: the input is a source file whose includes
// are served from memory ("a..." names the input itself, so cycles occur; "b..." names the
// input's second half; anything else is missing). The first byte picks the source form and
// the options.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "expression.h"
#include "preprocessor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  uint8_t flags = data[0];
  std::string source = (flags & 1) != 0 ? "dir/main.f" : "dir/main.F90";
  std::string half = text.substr(text.size() / 2);

  kelvane::qzpp::FileAccess access;
  access.read = [&](const std::string& path) {
    kelvane::tools::ReadResult result;
    std::string base = path.substr(path.rfind('/') + 1);
    if (path == source || base.starts_with('a')) {
      result.status = kelvane::tools::ReadStatus::Ok;
      result.text = text;
    } else if (base.starts_with('b')) {
      result.status = kelvane::tools::ReadStatus::Ok;
      result.text = half;
    }
    return result;
  };

  kelvane::qzpp::PreprocessorOptions options;
  options.tree = (flags & 2) != 0;
  options.ignorePaths = (flags & 4) != 0;
  options.includeDirs = {"inc"};
  options.maxIncludeDepth = 20;
  options.maxIncludes = 200;
  if ((flags & 8) != 0) options.symbols.push_back({.define = true, .text = "DEBUG=1"});
  std::ostringstream out, err;
  kelvane::qzpp::PreprocessorRun(options, source, out, err, access);

  kelvane::qzpp::ExprEvaluate(text);  // the expression parser on raw input too
  return 0;
}
