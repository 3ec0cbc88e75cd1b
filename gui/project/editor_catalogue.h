// The editor catalogue: built-in editors of the platform merged with the user's saved
// definitions, and the personal editor list those definitions live in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "project/settings_state.h"

struct Diag;

class Sys;

// Separator of the five fields of a saved editor definition.
inline constexpr std::string_view kEditorFieldSep = "___";

// The prefix that makes a text-based Unix editor run inside a console window.
inline constexpr std::string_view kConsolePrefix = "xterm -e PROGRAM ";

// One saved editor definition: name, executable, directory, console flag, command template.
struct EditorDefinition {
  std::string name, exe, dir, flag, cmd;
};

// Splits a definition line at its first four separators; nothing when one is missing or the
// name is empty.
std::optional<EditorDefinition> EditorDefinitionParse(std::string_view line);

// The line that stores a definition.
std::string EditorDefinitionLine(const EditorDefinition& d);

// Builds the catalogue from the platform's built-in table (pf: the Program Files directory on
// Windows) and the output of "seteditor -load". Unix console editors get the xterm prefix
// unless their template already has it.
void BRASK_Init(EditorCatalogue& c, Platform platform, std::string_view pf,
                std::string_view seteditorOutput);

// Seconds that start-up waits for "seteditor -load".
inline constexpr int kSeteditorSeconds = 10;

// Runs "seteditor -load" from the bin directory; empty when it cannot be run. A seteditor that
// does not answer within kSeteditorSeconds is stopped, and start-up goes on without the saved
// editors after a warning that says so.
std::string SeteditorLoadRun(Sys& sys, Diag& d, const std::string& binDir, Platform platform);

// The personal editor list: "myeditor.lst" in the bin directory on Windows, ".myeditor.lst"
// in the home directory on Unix.
std::string PersonalEditorListPath(Platform platform, std::string_view home,
                                   std::string_view binDir);
