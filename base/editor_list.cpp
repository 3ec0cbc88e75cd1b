/*
 * Converts an editor definition to and from one line of text, and gives the path of the list that
 * holds such lines.
 */
#include "editor_list.h"

std::optional<EditorDefinition> EditorDefinitionParse(std::string_view line) {
  std::string fields[4];
  for (auto& field : fields) {
    const auto at = line.find(kEditorFieldSep);
    if (at == std::string_view::npos) return std::nullopt;
    field = line.substr(0, at);
    line.remove_prefix(at + kEditorFieldSep.size());
  }
  if (fields[0].empty()) return std::nullopt;
  // Whatever follows the fourth separator is the command, whole, so only this field may itself
  // contain "___" and still read back the same.
  return EditorDefinition{fields[0], fields[1], fields[2], fields[3], std::string(line)};
}

std::string EditorDefinitionLine(const EditorDefinition& d) {
  const std::string sep(kEditorFieldSep);
  return d.name + sep + d.exe + sep + d.dir + sep + d.flag + sep + d.cmd;
}

std::string PersonalEditorListPath(Platform platform, std::string_view home,
                                   std::string_view binDir) {
  if (platform == Platform::Windows) return std::string(binDir) + "\\myeditor.lst";
  return std::string(home) + "/.myeditor.lst";
}
