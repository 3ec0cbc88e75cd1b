// qzfs1: the Fortran-aware include tool. Without -H it writes the preprocessed source with
// "#line" markers to standard output; with -H it writes the include tree to standard error.
// Exit status: 0 when every source was read and written out (problems inside a source, such
// as a missing include, are messages on standard error), 1 when a source could not be read
// or an "#error" directive was met, 2 for unusable arguments.
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "preprocessor.h"

int main(int argc, char** argv) {
  using namespace kelvane::qzpp;
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine line = CommandLineParse(args);
  for (const std::string& warning : line.warnings) std::cerr << "qzfs1/qzpp WARN: " << warning << "\n";
  if (!line.error.empty()) {
    std::cerr << "qzfs1/qzpp ERR: " << line.error << "\n" << "qzfs1: " << kUsage << "\n";
    return 2;
  }
  bool complete = true;
  try {
    for (const std::string& file : line.files)
      complete = PreprocessorRun(line.options, file, std::cout, std::cerr).complete && complete;
  } catch (const std::exception& e) {
    std::cerr << "qzfs1/qzpp ERR: " << e.what() << "\n";
    return 1;
  }
  std::cout.flush();
  return complete ? 0 : 1;
}
