// libFuzzer target for the include tool's engine: the input is a source file whose includes
// are served from memory ("a..." names the input itself, so cycles occur; "b..." names the
// input's second half; anything else is missing). The first byte picks the source form and
// the options. Every line of the text that begins with "#" must be a marker naming a file
// that was read: no macro may forge one.
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <sstream>
#include <set>
#include <string>

#include "expression.h"
#include "line_marker.h"
#include "preprocessor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  uint8_t flags = data[0];
  std::string source = (flags & 1) != 0 ? "dir/main.f" : "dir/main.F90";
  std::string half = text.substr(text.size() / 2);

  std::set<std::string> served;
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
    if (result.status == kelvane::tools::ReadStatus::Ok) served.insert(path);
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
  const std::string written = out.str();
  for (std::size_t start = 0; start < written.size();) {
    std::size_t end = written.find('\n', start);
    if (end == std::string::npos) end = written.size();
    const std::string_view line = std::string_view(written).substr(start, end - start);
    if (line.starts_with('#')) {
      const std::string_view prefix = "#line ";
      const std::size_t quote = line.find('"');
      const auto name = quote == std::string_view::npos ? std::nullopt
                                                        : kelvane::tools::LineMarkerNameRead(line.substr(quote));
      if (!line.starts_with(prefix) || !name || served.count(*name) == 0) std::abort();
    }
    start = end + 1;
  }

  kelvane::qzpp::ExprEvaluate(text);  // the expression parser on raw input too
  return 0;
}
