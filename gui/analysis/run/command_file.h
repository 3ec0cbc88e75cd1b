// The analyzer's command file (comment lines, the argument list, the run's source files),
// the component test that widens the run's files through `usescan`, and the chooser of the
// C preprocessor behind the setup screen's "Locate..." button.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/platform.h"

struct App;

// The Unix name's suffix: pk in three digits, pt = (seconds / 1000) mod 100 in two, and
// pn = 251 pk pk + 53 pk + 42 mod 10000 in four. A pk outside 0..999 becomes 131.
std::string CmdFileSuffix(long pk, long long seconds);
// The command file's name inside dir: "braskcmd." + pid + uid + suffix (Unix), "brask.cmd"
// (Windows).
std::string CmdFileName(const std::string& dir, Platform p, long pid, long uid, const std::string& suffix);
// One argument line: empty or blank-only arguments give nothing; one with a blank is quoted.
std::optional<std::string> CmdFileArgLine(const std::string& arg);
// The Incinfo items of an argument ("-Ia,b" gives "-Ib" then "-Ia"); none for other
// arguments. An include folder whose name holds a blank is one item as it stands ("-I/my inc"),
// so that the include tool finds its files too; other quoted arguments are not recorded.
std::vector<std::string> CmdFileIncinfoItems(const std::string& arg);
// The component's source files and include directories from usescan's output.
struct UsescanResult {
  std::vector<std::string> files;
  std::vector<std::string> incdirs;
};
UsescanResult UsescanOutputParse(const std::string& output);

// Writes the command file for the run's files (widened in place by a component test) and
// returns its path, or empty after a dialog.
std::string AnalyzerCmdFileCreate(App& app, std::vector<std::string>& files);

// The "Locate..." command of the preprocessor entry, and its chooser.
void CheckPreproc(App& app);
std::optional<std::string> GetPreprocessor(App& app);
// The check text of a chosen preprocessor: without double quotes and one trailing separator
// (kept after ':', '/' or '\').
std::string PreprocCheckText(std::string path);
