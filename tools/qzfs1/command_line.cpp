/*
 * Turns the argument list into a CommandLine in one pass from left to right, in which options and
 * files may be mixed. An error ends the pass, while an unknown option only adds a warning.
 */
#include "command_line.h"

namespace kelvane::qzpp {

namespace {

// The value of -D, -U or -I: the rest of the argument, or the next argument.
bool ValueTake(const std::vector<std::string>& args, size_t& i, std::string& value, CommandLine& line) {
  value = args[i].substr(2);
  if (!value.empty()) return true;
  if (i + 1 >= args.size()) {
    line.error = "option " + args[i] + " needs a value";
    return false;
  }
  // Advancing the caller's index keeps the loop from reading the value again as a file. Whatever
  // comes next is taken, so "-D -P" gives the symbol text "-P".
  value = args[++i];
  return true;
}

}  // namespace

CommandLine CommandLineParse(const std::vector<std::string>& args) {
  CommandLine line;
  bool optionsEnd = false;
  for (size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is too short for an option and counts as a file.
    if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
      line.files.push_back(arg);
      continue;
    }
    std::string value;
    char option = arg[1];
    if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "-H") {
      line.options.tree = true;
    } else if (arg == "-i") {
      line.options.ignorePaths = true;
    } else if (arg == "-B") {
      line.blocks = true;
    } else if (arg == "-P") {
      line.options.lineMarkers = false;
    } else if (arg == "-C") {
      // comments are always kept
    } else if ((option == 'D' || option == 'U') && ValueTake(args, i, value, line)) {
      // Definitions and removals share one list, which keeps their order on the command line.
      line.options.symbols.push_back({.define = option == 'D', .text = value});
    } else if (option == 'I' && ValueTake(args, i, value, line)) {
      line.options.includeDirs.push_back(value);
    } else if (option != 'D' && option != 'U' && option != 'I') {
      line.warnings.push_back("unknown option " + arg + " ignored");
    }
  }
  if (line.error.empty() && line.files.empty()) line.error = "no source file given";
  return line;
}

}  // namespace kelvane::qzpp
