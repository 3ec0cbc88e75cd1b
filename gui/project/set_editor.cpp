/*
 * Runs the dialogue that locates an editor's program and records where it was found. SetEditor
 * empties the record's directory entry, lets the chooser fill it, then tests the answer in turn:
 * empty, line break, directory, executable. Each failed test returns with the record put back or
 * reset, so the saving and the session's EditorPath are reached only with a program that passed.
 * EditorListAppend saves by reading the whole list and writing it again with one more line.
 */
#include "project/set_editor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "base/file_kind.h"
#include "base/line_break.h"
#include "base/text_case.h"
#include "project/editor_catalogue.h"
#include "project/project_settings.h"
#include "project/project_text.h"
#include "project/user_file.h"
#include "util/diag.h"
#include "util/file_write.h"
#include "util/text.h"

namespace {

bool YesQuery(Diag& d, const std::string& text) {
  return TextEqualNoCase(d.ui.dialog(DialogKind::YesNo, "Question", text), "yes");
}

std::string Lookup(const std::map<std::string, std::string>& m, const std::string& key) {
  const auto it = m.find(key);
  return it == m.end() ? std::string() : it->second;
}

}  // namespace

std::string EditorListAppend(const std::string& path, const std::string& line, Platform platform) {
  std::string text, err;
  bool missing = false;
  // A list that does not exist yet counts as empty text; any other read error stops here, before
  // the old definitions could be overwritten.
  if (!FileBytesRead(path, text, err, &missing) && !missing) return err;
  if (TextLineBreakQuery(line)) return TextLineBreakMessage("The editor definition", line);
  const std::string eol = platform == Platform::Windows ? "\r\n" : "\n";
  // A last line without a line end gets one, or the new definition would run on from it.
  if (!text.empty() && text.back() != '\n') text += eol;
  return UtilFileWriteAtomic(path, text + line + eol);
}

void SetEditor(ProjectStore& p, SettingsState& s, Diag& d, const SetEditorSlots& slots,
               const std::string& editorListPath) {
  auto& rec = p.Project;
  const std::string oldList = rec["SWITCH_LIST_EDITOR"];
  const std::string oldEditor = rec["DATA_ENTRY_EDITOR"];
  // Cleared first because the chooser appends to the entry; the old values are held above for
  // putting back.
  ProjectSettingSet(p, "SWITCH_LIST_EDITOR", "");
  if (slots.dirSelect) slots.dirSelect(p, "SWITCH_LIST_EDITOR", "Set Editor Location");
  std::string dir = rec["SWITCH_LIST_EDITOR"];
  std::erase(dir, '"');

  // Nothing was chosen, or no chooser is connected.
  if (dir.empty()) {
    ProjectSettingSet(p, "SWITCH_LIST_EDITOR", oldList);
    ProjectSettingSet(p, "DATA_ENTRY_EDITOR", oldEditor);
    return;
  }
  if (TextLineBreakQuery(dir)) {
    d.ui.dialog(DialogKind::Error, "Error", TextLineBreakMessage("The folder name", dir));
    ProjectSettingSet(p, "SWITCH_LIST_EDITOR", oldList);
    return;
  }
  if (!(slots.dirExists ? slots.dirExists(dir) : FileIsDirectory(dir))) {
    d.ui.dialog(DialogKind::Error, "Directory not found", "Could not find: " + dir);
    ProjectSettingSet(p, "SWITCH_LIST_EDITOR", oldList);
    return;
  }
  const std::string editor = oldEditor;
  const std::string exe = dir + Lookup(s.editors.EditorName, editor);
  if (!(slots.executable ? slots.executable(exe) : FileIsExecutable(exe))) {
    d.ui.dialog(DialogKind::Error, "Editor not found", "Could not find: " + exe);
    // Here the folder exists but lacks the program, so the old list is not restored and the editor
    // goes back to "None".
    ProjectSettingSet(p, "SWITCH_LIST_EDITOR", "");
    ProjectSettingSet(p, "DATA_ENTRY_EDITOR", "None");
    return;
  }
  if (YesQuery(d, "Do you wish to save the new path to\n" + editor + " for future GUI sessions?")) {
    EditorDefinition def{editor, Lookup(s.editors.EditorName, editor), dir, "X",
                         Lookup(s.editors.EditorCmd, editor)};
    if (s.platform == Platform::Windows) {
      std::replace(def.dir.begin(), def.dir.end(), '/', '\\');
    } else {
      def.flag = YesQuery(d, "Is this a text-based editor intended\nto run inside a console window?")
                     ? "Y"
                     : "N";
    }
    const std::string err = EditorListAppend(editorListPath, EditorDefinitionLine(def), s.platform);
    if (!err.empty())
      d.ui.dialog(DialogKind::Error, "Error",
                  UtilDoubleSpace("Can't save the editor definition to\n" + editorListPath + "\n" + err));
  }
  // Reached also when the user declined or the save failed, so the path holds for this session; it
  // is dir itself, not def's backslashed copy.
  s.editors.EditorPath[editor] = dir;
}
