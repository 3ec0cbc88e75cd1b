// The editor the user already has: with the project's editor "None", links open in the first
// editor found among $VISUAL, $EDITOR, the personal editor list and a few common graphical
// editors. The project keeps "None"; the choice is made afresh from the environment.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"

class Sys;

// An editor found in the environment: what it is called, where the choice came from and how
// it is started (a command template in the catalogue's form: PROGRAM, LINENO, PATH).
struct AutoEditor {
  std::string name;  // shown on the setup screen ("gedit", a saved editor's name)
  std::string from;  // "$VISUAL", "$EDITOR", "personal editor list", "PATH"
  std::string exe;   // absolute path of the editor program
  std::string cmd;   // argument template
};

// The common graphical editors tried last, in this order.
inline constexpr std::string_view kAutoEditorFallbacks[] = {"code", "gedit", "kate", "geany"};

// The environment the choice reads: variable values by name (absent: unset) and the lines of
// the personal editor list. `programFind` gives the absolute path of an executable named by a
// bare name (searched on the absolute PATH entries) or by a path, empty when there is none.
struct AutoEditorInput {
  std::map<std::string, std::string> env;
  std::vector<std::string> personalList;
  std::function<std::string(const std::string&)> programFind;
};

// The first editor of $VISUAL, $EDITOR, the personal list, then kAutoEditorFallbacks whose
// program is found. A terminal editor (vi, vim, nano, emacs -nw, joe, ...) runs inside a
// terminal: x-terminal-emulator where that exists, else xterm; with neither it is passed over.
std::optional<AutoEditor> AutoEditorChoose(const AutoEditorInput& in);

// The choice on this system: the process environment, the personal editor list of the home
// directory (Unix), and the absolute PATH entries.
std::optional<AutoEditor> AutoEditorFind(const Sys& sys, Platform platform, const std::string& binDir);

// How the setup screen names the editor that links open with when the project's editor is
// "None": "Links open in gedit (from $VISUAL)", or the built-in source view when none is found.
std::string AutoEditorShownText(const std::optional<AutoEditor>& editor);
