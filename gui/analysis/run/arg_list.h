// The analyzer's argument list: built from the open project's settings and the run's source
// files before every run, each setting validated on the way; the analyzer's environment;
// the analyzer executable's path.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/platform.h"

struct RunContext;
class Sys;

// Appends one argument to ArgList (an empty one is an internal error).
void AppArgAdd(const RunContext& ctx, const std::string& arg);
// Appends the switch of a checkbox project key for the option's current state; a disabled
// control counts as off.
void AppArgSwitchAddForProjectKey(const RunContext& ctx, const std::string& key);
// The switch text for an option state: the "(on|off)" group replaced by the alternative of
// the state; a plain switch while off gives nothing (empty).
std::string ArgSwitchForState(std::string_view text, bool on);

// What the argument list is built from, as values.
struct ArgListInput {
  std::map<std::string, std::string> project;                    // the project record
  std::vector<std::pair<std::string, std::string>> switches;     // the switch table, in emission order
  std::map<std::string, bool> boxesOn;  // each checkbox's control: enabled and not disabled
  std::vector<std::string> portabilityTargets;                   // the selected targets, in list order
  std::vector<std::string> files;       // the run's files, exactly as they are named
  std::vector<std::string> incdirs;     // the run's directories so far
  std::vector<std::string> useincs;     // the include directories the component list reported
  std::string reportBase;               // the reports' base ("-S")
  Platform platform = kHostPlatform;
  char slash = '/';
};
// A setting that fails validation: an error, or a dialog with its own title (OK only).
struct ArgListProblem {
  bool error = true;
  std::string title{};
  std::string text{};
};
// What the build gives back, for the run to apply.
struct ArgListResult {
  std::vector<std::string> args;    // the arguments, up to the failing setting if one fails
  std::vector<std::string> incdirs; // the run's directories, the input's and the new ones
  std::string globcpp;              // "-Mcpp:" argument of the preprocessor's options
  std::optional<ArgListProblem> problem;  // the first setting that failed: the build stopped there
  // Corrections: the preprocessor setting with the include tool's "-i" added or removed (when
  // the preprocessor is on), the preprocessor turned off (it was not found), the component
  // list's directories in the run's form (when they were read).
  std::optional<std::string> preprocessorSetting;
  bool preprocessorOff = false;
  std::optional<std::vector<std::string>> useincs;
};
// The argument list from the project record, the switch table and the run's files: a rule on
// values (it looks only at the file system, for the files' directories, the preprocessor and
// the include directories). A setting with a line break fails.
ArgListResult ArgListBuild(ArgListInput in);
// The switch of a checkbox project key for the option's state; a disabled control counts as
// off; empty when the key gives none.
std::string ArgSwitchForProjectKey(const ArgListInput& in, const std::string& key);
// The input of the run about to start, from the application (the switch table is made from
// the profile when the run has none yet).
ArgListInput AppArgListInput(const RunContext& ctx, const std::vector<std::string>& files);

// Builds ArgList from the project and the run's files (ArgListBuild) and applies what it
// gives back. False after a dialog about a setting that fails validation.
bool BRASK_RuntimeSwitchesSet(const RunContext& ctx, const std::vector<std::string>& files);
bool AppRuntimeSwitchesSet(const RunContext& ctx, const std::vector<std::string>& files);
// The error text for a value with a line break: `what` names the field ("The setting
// \"Define symbols\"", "The file name").
std::string ArgLineBreakText(const std::string& what, std::string_view value);
// The analyzer's "-Mcpp:" argument from globcpp: only the quotes around the options go, the
// user's own quotes inside them stay.
std::string ArgCppOptionsArg(const std::string& globcpp);

// Sets BRASKHOME, puts the program directory in front of PATH and sets ZPKRTE, once per
// process (nothing when ZPKRTE is already set).
void BRASK_RuntimeEnvSet(const RunContext& ctx, Sys& sys);
void AppRuntimeEnvSet(const RunContext& ctx, Sys& sys);
void AppRegisterEnvSet(const RunContext& ctx, Sys& sys);

// Splits a list setting at white space outside double-quoted stretches (quotes kept).
std::vector<std::string> ArgListSplitQuoted(std::string_view list);
// Splits a list setting at runs of blanks and commas.
std::vector<std::string> ArgListSplitWords(std::string_view list);
