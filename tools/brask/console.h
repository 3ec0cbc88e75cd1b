// The analyzer's console output: progress notes, problems with switches and
// files, and the fatal marker "brask (fatal):" when the run cannot go on.
#pragma once

#include <string>
#include <vector>

namespace brask {

struct Console {
  std::vector<std::string> lines;
  bool fatal = false;
};

void ConsoleNote(Console& console, const std::string& text);
// Records the fatal marker with its reason.
void ConsoleFatal(Console& console, const std::string& reason);
// Writes the lines to `path`, or to standard output when `path` is empty or
// cannot be written (then the reason goes to standard error).
void ConsoleFlush(const Console& console, const std::string& path);

// After memory ran out: records the fatal marker and writes the console to `path` (standard
// output when empty); when even that needs memory that is not there, writes the marker line
// alone, and says it on standard error too.
void ConsoleOutOfMemory(Console& console, const std::string& path) noexcept;

}  // namespace brask
