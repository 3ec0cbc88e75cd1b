// The analyzer's progress lines of its steps over the whole program, which follow the
// "Analyzing <n> of <m>: <file>" lines once every file is read: "Resolving <n> of <m> units"
// and "Cross-referencing <n> of <m> names".
#pragma once

#include <string>
#include <string_view>

// The status line's text for one console line (without its line end) when it is such a
// progress line: the line itself. Empty for any other line.
std::string AnalyzerStepProgressText(std::string_view line);
