// The analyzer's console output: progress notes, problems with switches and
// files, and the fatal marker "brask (fatal):" when the run cannot go on.
#pragma once

#include <string>
#include <vector>

#include "progress.h"

namespace brask {

struct Console {
  std::vector<std::string> lines;
  bool fatal = false;
  int stream = -1;  // the console file while lines go to it as they come
};

// From now on each line goes to the console file as it comes (the lines so far first), so
// that the front end can show how far the run has got; the final flush replaces the file
// with the whole text all the same. Only a file that does not exist yet is written this
// way; otherwise the console is written at the flush alone.
void ConsoleStream(Console& console, const std::string& path);
// One line of the console. Its line breaks and form feeds are written as \n, \r and \f, so
// that a name in it (a source file, say) never starts a line of its own: only the analyzer
// writes the fatal marker at the start of a line.
void ConsoleNote(Console& console, const std::string& text);
// Records the fatal marker with its reason.
void ConsoleFatal(Console& console, const std::string& reason);
// The progress of one step as console lines "<verb> <n> of <m> <noun>" ("Resolving 12 of 800
// units"): a line each time the share done has grown by a whole percent, and one at the end,
// so a step writes at most a hundred lines however large it is.
ProgressStep ConsoleProgress(Console& console, std::string verb, std::string noun);

// Writes the lines to `path`, or to standard output when `path` is empty or
// cannot be written (then the reason goes to standard error).
void ConsoleFlush(Console& console, const std::string& path);

// After memory ran out: records the fatal marker and writes the console to `path` (standard
// output when empty); when even that needs memory that is not there, writes the marker line
// alone, and says it on standard error too.
void ConsoleOutOfMemory(Console& console, const std::string& path) noexcept;

}  // namespace brask
