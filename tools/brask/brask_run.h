// The analyzer's run: arguments and command file, sources, checks, reports
// and the console output.
#pragma once

#include <string>
#include <vector>

#include "process.h"

namespace brask {

// The exit status of a run that ended and reported at least one ERROR finding.
inline constexpr int kExitErrorsFound = 2;

// Runs the analyzer with the arguments after the program name; returns the
// exit status: 0 done without errors, 1 fatal, kExitErrorsFound done with
// errors. Without arguments prints the banner; "--help" and "--version" print
// the usage or the version and do nothing else.
//
// With `exitWhenDone` (the program's own main) a finished run ends the process at once with
// its status, its files written and closed: freeing the whole model of a large project one
// node at a time would only cost the user time.
int BraskRun(const std::vector<std::string>& args, ProcessRunner& runner, const std::string& selfPath,
             bool exitWhenDone = false);

}  // namespace brask
