// The analyzer's command file (comment lines, the argument list, the run's source files),
// the component test that widens the run's files through `usescan`, and the chooser of the
// C preprocessor behind the setup screen's "Locate..." button.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/platform.h"

struct Layout;
struct RunContext;
struct UtilRand;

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

// What a command file is made from: the layout (its directory, name and line ends), the
// random generator (its name's suffix and its three comment lines), the arguments, whether
// the include tool's items are recorded, and the widening of the files before they are
// written (the component test; false abandons the file; none keeps the files).
struct CmdFileRequest {
  const Layout& layout;
  UtilRand& rand;
  const std::vector<std::string>& args;
  bool recordIncinfo = false;
  std::function<bool(std::vector<std::string>& files)> widen{};
};
// What making it gave: its path (empty when it was not made), the include tool's items of
// the arguments (recorded before the widening, whatever comes of it), and why it failed
// (empty when it was made, or abandoned by the widening).
struct CmdFileMade {
  std::string path;
  std::vector<std::string> incinfo;
  std::string error;
};
// Writes the command file for the files (widened in place first) in the private report
// directory, created afresh and never through a link; a failed file is removed again. The
// run and the batch check both make theirs here.
CmdFileMade CmdFileMake(const CmdFileRequest& request, std::vector<std::string>& files);

// Writes the command file for the run's files (widened in place by a component test) and
// returns its path, or empty after a dialog.
std::string AnalyzerCmdFileCreate(const RunContext& ctx, std::vector<std::string>& files);

// The "Locate..." command of the preprocessor entry, and its chooser.
void CheckPreproc(const RunContext& ctx);
std::optional<std::string> GetPreprocessor(const RunContext& ctx);
// The check text of a chosen preprocessor: without double quotes and one trailing separator
// (kept after ':', '/' or '\').
std::string PreprocCheckText(std::string path);
