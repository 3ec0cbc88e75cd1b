/*
 * Turns the check's words into a CheckOptions or a reason for refusing them. One pass from left to
 * right sets the options and stops at the first bad word, while project words are only collected
 * and are counted after the pass. Paths are worked out as text, without a look at the disk.
 */
#include "check/check_options.h"

#include <filesystem>

namespace {

// With cwd "/home/u/w", "../p.zpk" becomes "/home/u/p.zpk". The ".." is folded as text, so a
// symbolic link before it is not followed and the path need not exist.
std::string Absolute(const std::string& path, const std::string& cwd) {
  const std::filesystem::path p(path);
  return (p.is_absolute() ? p : std::filesystem::path(cwd) / p).lexically_normal().string();
}

std::optional<CheckFailOn> FailOnParse(const std::string& word) {
  if (word == "error") return CheckFailOn::Error;
  if (word == "warning") return CheckFailOn::Warning;
  if (word == "new") return CheckFailOn::New;
  return std::nullopt;
}

}  // namespace

CheckOptionsParsed CheckOptionsParse(const std::vector<std::string>& words, const std::string& cwd) {
  CheckOptions o;
  std::vector<std::string> projects;
  bool optionsEnded = false;  // after "--" every word is a project file, "-rf.zpk" too
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (optionsEnded) {
      projects.push_back(w);
      continue;
    }
    if (w == "--") {
      optionsEnded = true;
      continue;
    }
    // Returns with `project` still empty and the later words unread, so a caller has to test
    // `help` first. A bad word before it still wins.
    if (w == "--help" || w == "-h") {
      o.help = true;
      return {o, ""};
    }
    if (w == "--quiet" || w == "-q") {
      o.quiet = true;
      continue;
    }
    if (w == "--out" || w == "--sarif" || w == "--fail-on") {
      // The value may look like an option: "--out --quiet" names a folder "--quiet". An empty one
      // is refused, since Absolute would turn it into cwd.
      if (i + 1 >= words.size() || words[i + 1].empty()) return {std::nullopt, w + " needs a value"};
      // Stepping `i` here keeps the value from being read again as a project. When an option is
      // repeated, the last value stays.
      const std::string& value = words[++i];
      if (w == "--out") o.outDir = Absolute(value, cwd);
      else if (w == "--sarif") o.sarif = Absolute(value, cwd);
      else if (auto level = FailOnParse(value)) o.failOn = *level;
      else return {std::nullopt, "--fail-on takes error, warning or new, not \"" + value + "\""};
      continue;
    }
    // A lone "-" is refused here as well.
    if (w.starts_with("-")) return {std::nullopt, "unknown option \"" + w + "\""};
    projects.push_back(w);
  }
  if (projects.empty()) return {std::nullopt, "no project file given"};
  if (projects.size() > 1) return {std::nullopt, "one project file only, not \"" + projects[1] + "\" too"};
  o.project = Absolute(projects.front(), cwd);
  return {o, ""};
}

// The levels and the default stated here repeat FailOnParse and CheckOptions, so change them
// together.
std::string CheckUsageText() {
  return "Usage: kelvane --check PROJECT [--out DIR] [--sarif FILE] [--fail-on error|warning|new] [--quiet]\n"
         "\n"
         "Analyzes the project (a .zpk project file or a .lst file list) without a window, with the\n"
         "project's own settings, as Go does, and writes its reports to DIR (default: the project's\n"
         "folder) under the project's name; a file there that Kelvane did not write is left alone.\n"
         "Prints one line per finding (FILE:LINE: error #N: text) and a summary line.\n"
         "\n"
         "  --out DIR        the folder for the reports; new and fixed messages are counted\n"
         "                   against the analysis report already there\n"
         "  --sarif FILE     also write the findings as a SARIF 2.1.0 log\n"
         "  --fail-on LEVEL  error (default): status 2 when an error was found; warning: an\n"
         "                   error or a warning; new: a message that the previous report lacks\n"
         "  --quiet          no progress line on the terminal\n"
         "  --help           this text\n"
         "  --               the next word is the project file, even when it begins with \"-\"\n"
         "\n"
         "Exit status: 0 nothing at or above the --fail-on level was found, 2 something was,\n"
         "1 the check could not run (the reason on standard error; nothing is written).\n";
}
