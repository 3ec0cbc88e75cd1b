// The "Go" command (menu, toolbar, Alt+g): checks, argument list and command file, the
// analyzer waited for while the window stays drawn, include tree and use hierarchy, the
// output check and the loading of the new reports.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"
#include "project/project_store.h"
#include "util/process.h"

struct Layout;
struct RunContext;
class Sys;

void AnalyzerExecute(const RunContext& ctx, Sys& sys);
// Stop (Run menu, the analyze button during a run, Escape): ends the running analysis and its
// tools; nothing when no run waits or a stop is already under way.
void AnalyzerStop(const RunContext& ctx);

// The analyzer's words for a run: the program, "-r" with the output file base + ".out", the
// preprocessor's options when there are any, "-E" with the command file.
std::vector<std::string> AnalyzerArgv(const std::string& program, const std::string& base, const std::string& globcpp,
                                      const std::string& cmdFile, Platform p, const std::string& pf);
// The include tree's runs of the include tool (none when the project has the report off): all
// the files in one run (a few, for a very long list), each appending what one run per file
// would write to base + ".inc".
std::vector<ProcessRun> IncludeTreeRuns(const ProjectRecord& project, const Layout& layout,
                                        const std::vector<std::string>& incinfo, const std::vector<std::string>& files,
                                        const std::string& base);

// An analyzer argument as handed over: blank runs collapsed, separator runs turned into one
// platform separator, and on Windows the Program Files directory replaced by pf.
std::string AnalyzerArgNormalise(const std::string& arg, Platform p, const std::string& pf);
// The logged command line: the words joined by blanks, the preprocessor options at cppIndex
// (-1: none) in double quotes.
std::string AnalyzerCommandLogLine(const std::vector<std::string>& argv, int cppIndex);
// The existing directories of an INCLUDE value (split at the platform's list separator, one
// trailing separator removed, the short form on Windows).
std::vector<std::string> IncludeEnvDirs(const std::string& include, Platform p,
                                        const std::function<std::string(const std::string&)>& shortName);
// "brask", optional white space and "(fatal):" in any letter case, at the start of a line as
// the analyzer writes it (a file name inside a progress line is no marker).
bool AnalyzerFatalMarkerFind(std::string_view text);
// The status line's progress text from the end of the analyzer's console file: the last
// complete line "Analyzing <n> of <m>: <file>" as "Analyzing <n> of <m>: <file>", the file
// name cut to its last 60 characters and control characters shown as "?". `whole` says the
// text starts at the file's start (otherwise its first line may be a part and is skipped).
// A later step's progress line (progress_line.h) counts as well, shown as it is.
// Empty when no such line is there.
std::string AnalyzerProgressText(std::string_view tail, bool whole);
// The analyzer's output file cannot be read or holds the fatal marker. Only a regular file is
// read.
bool AnalyzerOutputFatal(const std::string& path);
// Why the analyzer's output must not be read: it is not a regular file (a FIFO, a link to a
// device) or holds more than maxBytes; empty when it is usable or missing.
std::string AnalyzerOutputProblem(const std::string& path, long long maxBytes);
