// qzfs1: the Fortran-aware include tool. Without -H it writes the preprocessed source with
// "#line" markers to standard output; with -H it writes the include tree to standard error.
// A run over many files writes, on each stream, exactly what runs over each file alone would
// write one after the other (the option warnings with each file), so one run can stand for
// many; with -B each file's standard output comes as a block (kBlockHeader, its length, a
// line feed, the bytes), so that a caller can take the files apart again.
// Exit status: 0 when every source was read and written out (problems inside a source, such
// as a missing include, are messages on standard error), 1 when a source could not be read
// or an "#error" directive was met, 2 for unusable arguments.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "preprocessor.h"

int main(int argc, char** argv) {
  using namespace kelvane::qzpp;
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine line = CommandLineParse(args);
  auto warn = [&line] {
    for (const std::string& warning : line.warnings) std::cerr << "qzfs1/qzpp WARN: " << warning << "\n";
  };
  if (!line.error.empty()) {
    warn();
    std::cerr << "qzfs1/qzpp ERR: " << line.error << "\n" << "qzfs1: " << kUsage << "\n";
    return 2;
  }
  bool complete = true;
  for (const std::string& file : line.files) {
    warn();
    std::ostringstream block;
    std::ostream& out = line.blocks ? static_cast<std::ostream&>(block) : std::cout;
    try {
      complete = PreprocessorRun(line.options, file, out, std::cerr).complete && complete;
    } catch (const std::exception& e) {
      std::cerr << "qzfs1/qzpp ERR: " << e.what() << "\n";
      complete = false;
    }
    if (line.blocks) {
      const std::string text = block.str();
      std::cout << kBlockHeader << text.size() << "\n" << text;
    }
  }
  std::cout.flush();
  return complete ? 0 : 1;
}
