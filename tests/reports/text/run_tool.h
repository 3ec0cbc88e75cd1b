// Runs one of the install's tools for the report tests and benchmarks: no shell, standard
// output and standard error each to a file (or left alone when the path is empty). Also
// reads a whole file back.
#pragma once

#include <string>
#include <vector>

// The exit status, or -1 when the program could not be started.
int RunTool(const std::string& program, const std::vector<std::string>& args, const std::string& stdoutPath,
            const std::string& stderrPath, bool appendStderr = false);

// The file's bytes, or empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
