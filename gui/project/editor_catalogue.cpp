/*
 * Builds the editor tables from the platform's built-in list and the definitions that seteditor
 * prints. The tool is started with SeteditorLoadStart, its answer is collected by
 * SeteditorLoadFinish, and that text goes to BRASK_Init. The tables share the editor's name as
 * key, so a saved definition replaces a built-in one of the same name.
 */
#include "project/editor_catalogue.h"

#include <algorithm>

#include "profile/brask_editors.h"
#include "base/text_lines.h"
#include "util/diag.h"
#include "util/sys.h"

namespace {

void EditorSet(EditorCatalogue& c, const std::string& name, const std::string& cmd,
               const std::string& exe, const std::string& dir) {
  c.EditorCmd[name] = cmd;
  c.EditorName[name] = exe;
  c.EditorPath[name] = dir;
  c.EditorTitle[name] = name;
}

void SeparatorsFor(std::string& s, Platform platform) {
  const char from = platform == Platform::Windows ? '/' : '\\';
  std::replace(s.begin(), s.end(), from, PlatformSlash(platform));
}

// A directory marked pfRelative is appended to pf as it stands; no separator is put between them.
void BuiltinsLoad(EditorCatalogue& c, Platform platform, std::string_view pf) {
  const bool windows = platform == Platform::Windows;
  for (const auto& e : windows ? BRASK_EditorsWindows() : BRASK_EditorsUnix()) {
    std::string dir = e.pfRelative ? std::string(pf) + std::string(e.dir) : std::string(e.dir);
    EditorSet(c, std::string(e.name), std::string(e.cmd), std::string(e.exe), dir);
  }
}

void SavedMerge(EditorCatalogue& c, Platform platform, std::string_view output) {
  for (const std::string_view line : TextLines(output)) {
    auto d = EditorDefinitionParse(line);
    if (!d) continue;
    SeparatorsFor(d->exe, platform);
    SeparatorsFor(d->dir, platform);
    std::string cmd = d->cmd;
    // A template "+LINENO PATH" becomes "xterm -e PROGRAM +LINENO PATH"; one that already starts
    // with the prefix is left alone, so it is not doubled.
    if (platform == Platform::Unix && d->flag != "N" && !cmd.starts_with(kConsolePrefix))
      cmd = std::string(kConsolePrefix) + cmd;
    EditorSet(c, d->name, cmd, d->exe, d->dir);
  }
}

}  // namespace

void BRASK_Init(EditorCatalogue& c, Platform platform, std::string_view pf,
                std::string_view seteditorOutput) {
  // Starts from empty tables, so a repeated call keeps nothing of the previous one.
  c = EditorCatalogue{};
  try {
    BuiltinsLoad(c, platform, pf);
    SavedMerge(c, platform, seteditorOutput);
  } catch (const std::exception& e) {
    UtilPanic(std::string(platform == Platform::Windows ? "Can't set up WIN32 editor tables: "
                                                        : "Can't set up UNIX editor tables: ") +
              e.what());
  }
  // Only the shown title is shortened; the key stays the full name. This follows the merge because
  // EditorSet would reset the title.
  if (platform == Platform::Windows && c.EditorTitle.count("Epsilon Programmer's Editor"))
    c.EditorTitle["Epsilon Programmer's Editor"] = "Epsilon";
  c.EditorList = {"None"};
  for (const auto& [name, dir] : c.EditorPath) c.EditorList.push_back(name);
}

SeteditorLoad SeteditorLoadStart(Sys& sys, const std::string& binDir, Platform platform) {
  const std::string tool = binDir + PlatformSlash(platform) + "seteditor";
  return {tool, sys.commandOutputStart({tool, "-load"}, kSeteditorSeconds)};
}

std::string SeteditorLoadFinish(Diag& d, const SeteditorLoad& load) {
  // A load that was never started has no shared state, and calling get() on it would be undefined.
  if (!load.answer.valid()) return "";
  const Sys::TimedOutput r = load.answer.get();
  if (r.timedOut)
    UtilWarning(d, "\"" + load.tool + " -load\" did not answer within " + std::to_string(kSeteditorSeconds) +
                       " seconds.\nThe saved editor definitions are not loaded.");
  return r.output.value_or("");
}
