#include "console.h"

#include <cstdio>

#include "file_io.h"

namespace brask {

void ConsoleNote(Console& console, const std::string& text) { console.lines.push_back(text); }

void ConsoleFatal(Console& console, const std::string& reason) {
  console.fatal = true;
  console.lines.push_back("brask (fatal): " + reason);
}

void ConsoleFlush(const Console& console, const std::string& path) {
  std::string text;
  for (const auto& line : console.lines) text += line + "\n";
  if (!path.empty()) {
    std::string error;
    if (FileWriteReplacing(path, text, error)) return;
    std::fprintf(stderr, "brask: cannot write console output %s: %s\n", path.c_str(), error.c_str());
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace brask
