// The include tool's engine: runs one source file through the directives and Fortran
// INCLUDE lines, writing either the preprocessed text with "#line" markers or the include
// tree, and its own messages (each containing "qzfs1") to the error stream.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "macro_table.h"
#include "text_file.h"

namespace kelvane::qzpp {

struct SymbolAction {
  bool define = true;  // -D (true) or -U (false)
  std::string text;    // NAME, NAME=value or NAME(params)=body
};

struct PreprocessorOptions {
  bool tree = false;         // -H: include tree on the error stream instead of text
  bool ignorePaths = false;  // -i: directories and VMS logicals inside INCLUDE are dropped
  bool lineMarkers = true;   // -P turns the "#line" markers off
  std::vector<std::string> includeDirs;  // -I, searched in order
  std::vector<std::string> systemDirs = {"/usr/local/include", "/usr/include"};
  std::vector<SymbolAction> symbols;     // -D and -U in command-line order
  int maxIncludeDepth = 200;
  long maxIncludes = 100000;  // included files per run, so that includes that fan out end
};

// How files are read; tests and the fuzz target serve files from memory.
struct FileAccess {
  std::function<tools::ReadResult(const std::string&)> read = tools::TextFileRead;
};

struct RunSummary {
  int errors = 0;         // error messages written
  bool complete = false;  // the source was read and no "#error" stopped it
};

// Processes one source file. Problems inside it (missing includes, bad directives) are
// messages; the text is still written in full (a Fortran INCLUDE line whose file cannot be
// read stays as it is). Only the markers begin a line of the text with "#".
RunSummary PreprocessorRun(const PreprocessorOptions& options, const std::string& source, std::ostream& out,
                    std::ostream& err, const FileAccess& access = {});

// Indentation of one level of the include tree.
inline constexpr int kTreeIndent = 2;

// The INCLUDE name with directory parts, VMS logicals ("LIB:") and directories ("[a.b]"),
// and a trailing "/LIST" or "/NOLIST" qualifier removed.
std::string IncludeNameStrip(const std::string& name);

}  // namespace kelvane::qzpp
