// The analyzer's run: arguments and command file, sources, checks, reports
// and the console output.
#pragma once

#include <string>
#include <vector>

#include "process.h"

namespace brask {

// Runs the analyzer with the arguments after the program name; returns the
// exit status (0 done, 1 fatal). Without arguments prints the banner.
int BraskRun(const std::vector<std::string>& args, ProcessRunner& runner, const std::string& selfPath);

}  // namespace brask
