// The personal editor list: where it lives and the form of its lines. The front end appends
// to it ("Set Editor...") and reads it back through "seteditor -load", which reads it too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

// Separator of the five fields of a saved editor definition.
inline constexpr std::string_view kEditorFieldSep = "___";

// One saved editor definition: name, executable, directory, console flag, command template.
struct EditorDefinition {
  std::string name, exe, dir, flag, cmd;
};

// Splits a definition line at its first four separators; nothing when one is missing or the
// name is empty.
std::optional<EditorDefinition> EditorDefinitionParse(std::string_view line);

// The line that stores a definition.
std::string EditorDefinitionLine(const EditorDefinition& d);

// The personal editor list: "myeditor.lst" in the bin directory on Windows, ".myeditor.lst"
// in the home directory on Unix.
std::string PersonalEditorListPath(Platform platform, std::string_view home,
                                   std::string_view binDir);
