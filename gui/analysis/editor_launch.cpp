/*
 * Hands a file and line to the first viewer that applies: the project's own editor, one found on
 * the system, or the source view. UtilProcessEditorLineOpen asks AppEditorLineLaunch first, whose
 * result means that the request was dealt with, not that an editor started. A missing executable
 * or a refused file therefore gives a warning and true, and the source view stays closed.
 */
#include "analysis/editor_launch.h"

#include "base/file_kind.h"
#include "base/text_case.h"
#include "project/editor_auto.h"
#include "project/settings_file.h"
#include "util/path.h"
#include "util/process.h"
#include "util/text.h"
#include "widgets/dialog.h"

namespace {

// A missing key reads like an empty value, so callers test for emptiness alone.
std::string TableValue(const std::map<std::string, std::string>& table, const std::string& key) {
  auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}

}  // namespace

bool AppEditorChosen(const ProjectRecord& project) {
  const std::string editor = TableValue(project, "DATA_ENTRY_EDITOR");
  return !editor.empty() && TextLowerCopy(editor) != "none";
}

bool AppEditorAvailable(const EditorContext& ctx) {
  // A chosen editor counts without a look at its executable; the system is searched only when the
  // project names none.
  return AppEditorChosen(ctx.project) ||
         AutoEditorFind(ctx.sys, ctx.layout.platform, ctx.layout.SysBinDir).has_value();
}

bool AppEditorLineLaunch(const EditorContext& ctx, const std::string& file, const std::optional<std::string>& line) {
  const Platform p = ctx.layout.platform;
  const std::string lineno = UtilEditorLineNumber(line, p);
  // The file is one word of the editor's command line: a name that begins with "-" or "+"
  // would be an option or a command to the editor. Only an existing file named by its
  // absolute path (which begins with "/") goes to the editor.
  auto fileRefused = [&] {
    if (!file.empty() && UtilPathAbsoluteQuery(file, p) && FileIsRegular(file)) return false;
    UtilWarning(ctx.diag, "Can't open file in the editor:\n" + file);
    return true;
  };
  if (!AppEditorChosen(ctx.project)) {
    // The project keeps "None": the editor the user already has opens the file.
    const auto found = AutoEditorFind(ctx.sys, p, ctx.layout.SysBinDir);
    // Tested before the file is, so that without an editor even a file that would be refused still
    // reaches the source view.
    if (!found) return false;
    if (!fileRefused()) UtilProcessSpawnArgv(UtilEditorCommandUnix(found->cmd, found->exe, file, lineno));
    return true;
  }
  const std::string editor = TableValue(ctx.project, "DATA_ENTRY_EDITOR");
  const EditorCatalogue& c = ctx.settings.editors;
  std::string dir = TableValue(ctx.project, "SWITCH_LIST_EDITOR");
  // Every double quote goes, not only an outer pair, so a quoted directory becomes the bare path.
  std::erase(dir, '"');
  const std::string exe = UtilEditorExecutable(UtilAdjustSpace(dir), TableValue(c.EditorPath, editor),
                                               TableValue(c.EditorName, editor), p);
  if (!FileIsExecutable(exe)) {
    UtilWarning(ctx.diag, "1 Can't execute editor:\n" + exe);
    return true;
  }
  if (fileRefused()) return true;
  auto words = UtilEditorCommandUnix(TableValue(c.EditorCmd, editor), exe, file, lineno);
  // The joined text is only searched; the editor is started from the separate words.
  if (UtilCommandLineJoin(words).find("xterm") != std::string::npos &&
      AppIniFlagQuery(ctx.settings, "showvsintegrationmessage")) {
    std::string answer = GuiDialogBox(ctx.kit, "Multiple Instances of Editor Will Open",
                                      "One instance of the text editor will open for each\n"
                                      "hyperlink request. A GUI editor is recommended.",
                                      "OK", {"Don't show again", "13"});
    // Any answer but "OK" turns the note off; the editor starts after either answer.
    if (TextLowerCopy(answer) != "ok") AppIniFlagTurnOff(ctx.settings, "showvsintegrationmessage");
  }
  UtilProcessSpawnArgv(words);
  return true;
}

void UtilProcessEditorLineOpen(const EditorContext& ctx, const std::string& file, const std::optional<std::string>& line) {
  if (AppEditorLineLaunch(ctx, file, line)) return;
  if (ctx.sourceViewOpen) {
    ctx.sourceViewOpen(file, UtilEditorLineNumber(line, ctx.layout.platform));
    return;
  }
  UtilWarning(ctx.diag, "No external editor is selected");
}
