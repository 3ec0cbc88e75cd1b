// The batch check's command line: braskgui INSTALLDIR --check PROJECT [--out DIR]
// [--sarif FILE] [--fail-on error|warning|new] [--quiet], or --check --help.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What makes the check fail (exit status 2): an error, an error or a warning, or a message
// that the reports already in the output folder do not have.
enum class CheckFailOn { Error, Warning, New };

struct CheckOptions {
  std::string project;  // the project file, absolute
  std::string outDir;   // where the reports go, absolute; empty: beside the project
  std::string sarif;    // the SARIF log's file, absolute; empty: none
  CheckFailOn failOn = CheckFailOn::Error;
  bool quiet = false;   // no progress line, even on a terminal
  bool help = false;    // --help: the usage text, nothing else
};

// The options, or why they are not usable (then the usage text follows the reason).
struct CheckOptionsParsed {
  std::optional<CheckOptions> options;
  std::string error;
};

// The words after "--check"; relative paths are taken from `cwd`.
CheckOptionsParsed CheckOptionsParse(const std::vector<std::string>& words, const std::string& cwd);

// The usage text of --help and of a bad option.
std::string CheckUsageText();
