/*
 * Opens Tk's own file and directory choosers and hands back the chosen paths. ChooserWords builds
 * the words that the open and save choosers share, and each function then adds its own options.
 * The calls go through KitTry, so a chooser that fails looks like one that was cancelled: the
 * answer is empty.
 */
#include "chooser.h"

#include "tcl_call.h"

namespace {

// The file types as a Tk list of {description {pattern}} pairs.
std::string FileTypes(KitState& kit, const GuiChooserOptions& options) {
  std::vector<std::string> types;
  // Tcl's own list command does the quoting, so blanks or braces in a description cannot break the
  // list. The pair ("Text files", "*.txt") becomes {Text files} *.txt, a list of two elements.
  for (const auto& [desc, pattern] : options.filetypes)
    types.push_back(KitCall(kit, {"list", desc, std::vector<std::string>{pattern}}));
  // One word per file type: a list of (description, patterns) pairs.
  KitWords list{"list"};
  for (const auto& type : types) list.emplace_back(type);
  return KitCall(kit, list);
}

KitWords ChooserWords(KitState& kit, const char* command, const GuiChooserOptions& options) {
  KitWords words{command, "-parent", ".", "-title", options.title, "-filetypes", FileTypes(kit, options)};
  // An empty directory or extension is left out, so Tk applies its own default.
  if (!options.initialdir.empty()) KitWordsAppend(words, {{"-initialdir", options.initialdir}});
  if (!options.defaultextension.empty())
    KitWordsAppend(words, {{"-defaultextension", options.defaultextension}});
  return words;
}

}  // namespace

std::vector<std::string> GuiChooserFileOpen(KitState& kit, const GuiChooserOptions& options) {
  KitWords words = ChooserWords(kit, "tk_getOpenFile", options);
  if (options.multiple) KitWordsAppend(words, {{"-multiple", "1"}});
  std::string answer;
  if (!KitTry(kit, words, &answer) || answer.empty()) return {};
  // A single answer is a plain path and must not be split as a list: "/a/my file" would become two
  // paths. With -multiple, Tk returns a Tcl list, which the split below takes apart.
  if (!options.multiple) return {answer};
  return KitListSplit(kit, answer);
}

std::string GuiChooserFileSave(KitState& kit, const GuiChooserOptions& options) {
  KitWords words = ChooserWords(kit, "tk_getSaveFile", options);
  KitWordsAppend(words, {{"-initialfile", options.initialfile}});
  std::string answer;
  if (!KitTry(kit, words, &answer)) return {};
  return answer;
}

std::string GuiChooserDirectory(KitState& kit, const std::string& title, const std::string& initialdir) {
  std::string answer;
  if (!KitTry(kit, {"tk_chooseDirectory", "-parent", ".", "-title", title, "-initialdir", initialdir,
                    "-mustexist", "1"},
              &answer))
    return {};
  return answer;
}
