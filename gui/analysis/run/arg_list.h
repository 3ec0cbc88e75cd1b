// The analyzer's argument list: built from the open project's settings and the run's source
// files before every run, each setting validated on the way; the analyzer's environment;
// the analyzer executable's path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"

struct App;
class Sys;

// Appends one argument to ArgList (an empty one is an internal error).
void AppArgAdd(App& app, const std::string& arg);
// Appends the switch of a checkbox project key for the option's current state; a disabled
// control counts as off.
void AppArgSwitchAddForProjectKey(App& app, const std::string& key);
// The switch text for an option state: the "(on|off)" group replaced by the alternative of
// the state; a plain switch while off gives nothing (empty).
std::string ArgSwitchForState(std::string_view text, bool on);

// Builds ArgList from the project and the run's files (taken exactly as they are named). False
// after a dialog about a setting that fails validation; a setting with a line break is one.
bool BRASK_RuntimeSwitchesSet(App& app, const std::vector<std::string>& files);
bool AppRuntimeSwitchesSet(App& app, const std::vector<std::string>& files);
// The error text for a value with a line break: `what` names the field ("The setting
// \"Define symbols\"", "The file name").
std::string ArgLineBreakText(const std::string& what, std::string_view value);
// The analyzer's "-Mcpp:" argument from globcpp: only the quotes around the options go, the
// user's own quotes inside them stay.
std::string ArgCppOptionsArg(const std::string& globcpp);

// Sets BRASKHOME, puts the program directory in front of PATH and sets ZPKRTE, once per
// process (nothing when ZPKRTE is already set).
void BRASK_RuntimeEnvSet(App& app, Sys& sys);
void AppRuntimeEnvSet(App& app, Sys& sys);
void AppRegisterEnvSet(App& app, Sys& sys);

// Splits a list setting at white space outside double-quoted stretches (quotes kept).
std::vector<std::string> ArgListSplitQuoted(std::string_view list);
// Splits a list setting at runs of blanks and commas.
std::vector<std::string> ArgListSplitWords(std::string_view list);
