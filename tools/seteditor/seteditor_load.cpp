/*
 * Copies the valid saved definitions in their order and remembers their names, then adds those
 * built-in editors whose name is not among them and whose program the caller's find function
 * locates.
 */
#include "seteditor_load.h"

#include <set>

#include "base/editor_list.h"
#include "base/text_lines.h"

namespace {

struct KnownEditor {
  std::string_view name;
  std::string_view program;
  std::string_view cmd;
};

// Editors of today's desktops that open their own window.
constexpr KnownEditor kKnownEditors[] = {
    {"Visual Studio Code", "code", "-g PATH:LINENO"},
    {"gedit", "gedit", "+LINENO PATH"},
    {"Kate", "kate", "--line LINENO PATH"},
    {"Geany", "geany", "+LINENO PATH"},
};

}  // namespace

std::string SeteditorLoad(std::string_view savedList, const ProgramFind& find) {
  std::string out;
  std::set<std::string> saved;
  for (const std::string_view line : TextLines(savedList)) {
    const auto def = EditorDefinitionParse(line);
    if (!def) continue;
    saved.insert(def->name);
    out += EditorDefinitionLine(*def) + "\n";
  }
  for (const auto& e : kKnownEditors) {
    if (saved.count(std::string(e.name))) continue;
    const std::string path = find(e.program);
    const auto slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos) continue;
    // Splits the path at its last slash, which stays with the program: "/usr/bin/kate" gives
    // "/kate" and "/usr/bin". The test above ensures there is a slash to split at.
    out += EditorDefinitionLine({std::string(e.name), path.substr(slash), path.substr(0, slash),
                                 "N", std::string(e.cmd)}) +
           "\n";
  }
  return out;
}
