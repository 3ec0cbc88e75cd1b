// Loading analysed sources into the line table: the file as it is with its
// Fortran INCLUDE lines expanded, or the output of a preprocessor with its
// line markers followed back to the files they name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model.h"
#include "options.h"
#include "process.h"

namespace brask {

// Free or fixed form of a file: the forced form, else by extension, else
// (for include files and unknown extensions) `fallbackFixed`.
bool FormIsFixed(const std::string& path, SourceForm forced, bool fallbackFixed);

// True when `text` is an INCLUDE line; `name` receives the file named.
bool IncludeLineParse(std::string_view text, bool fixedForm, std::string& name);

// A "#line N "file"" or "# N "file"" marker; false for any other line.
bool LineMarkerParse(std::string_view text, std::uint32_t& line, std::string& file);

// True when the bytes do not look like text (NUL bytes or mostly control characters).
bool LooksBinary(std::string_view bytes);

// The preprocessor command for one file: the program named by -#, else
// qzfs1 of the install (found from `selfPath`), with -Mcpp options, -D, -U
// and -I items and the file.
std::vector<std::string> PreprocessorCommand(const Options& opt, const std::string& selfPath,
                                             const std::string& file);

// Loads one analysed source and appends its lines to prog.src; adds a
// finding and returns false when it cannot be read.
bool SourceLoad(Program& prog, const std::string& path, const Options& opt, ProcessRunner& runner,
                const std::string& selfPath);

}  // namespace brask
