#include "project/editor_auto.h"

#include <algorithm>
#include <array>

#include "base/editor_list.h"
#include "base/file_kind.h"
#include "base/file_read.h"
#include "base/text_lines.h"
#include "project/editor_catalogue.h"
#include "util/process.h"
#include "util/sys.h"

namespace {

std::string_view BaseName(std::string_view program) {
  const size_t slash = program.rfind('/');
  return slash == std::string_view::npos ? program : program.substr(slash + 1);
}

// Editors that need a terminal to run in.
constexpr std::array<std::string_view, 22> kTerminalEditors = {
    "vi", "vim", "nvim", "nvi", "vim.tiny", "vim.basic", "view", "ex", "elvis", "nano", "pico", "joe",
    "jed", "jmacs", "jstar", "jpico", "mg", "micro", "ne", "kak", "hx", "mcedit"};

bool TerminalEditor(std::string_view program, const std::vector<std::string>& extras) {
  const std::string_view base = BaseName(program);
  if (std::find(kTerminalEditors.begin(), kTerminalEditors.end(), base) != kTerminalEditors.end()) return true;
  if (base != "emacs" && base != "emacsclient") return false;
  return std::any_of(extras.begin(), extras.end(), [](const std::string& w) {
    return w == "-nw" || w == "-t" || w == "--tty" || w == "--no-window-system";
  });
}

// The arguments that open a file at a line, by the editor's program name.
std::string LineArguments(std::string_view program) {
  const std::string_view base = BaseName(program);
  if (base == "code" || base == "codium" || base == "code-oss" || base == "code-insiders") return "-g PATH:LINENO";
  if (base == "kate" || base == "geany") return "--line LINENO PATH";
  return "+LINENO PATH";
}

// The terminal that runs a terminal editor: empty when the system has none.
std::string Terminal(const AutoEditorInput& in) {
  for (const char* term : {"x-terminal-emulator", "xterm"}) {
    std::string found = in.programFind(term);
    if (!found.empty()) return found;
  }
  return "";
}

// An editor given as a command ($VISUAL, $EDITOR, a fallback name): its first word is the
// program, the others are kept in front of the file and line.
std::optional<AutoEditor> CommandEditor(const AutoEditorInput& in, std::string_view command, std::string from) {
  std::vector<std::string> words = UtilCommandLineSplit(command, " \t");
  if (words.empty()) return std::nullopt;
  const std::string exe = in.programFind(words.front());
  if (exe.empty()) return std::nullopt;
  const std::vector<std::string> extras(words.begin() + 1, words.end());
  std::string cmd = UtilCommandLineJoin(extras);
  cmd = "PROGRAM " + (cmd.empty() ? std::string() : cmd + " ") + LineArguments(exe);
  if (TerminalEditor(exe, extras)) {
    const std::string term = Terminal(in);
    if (term.empty()) return std::nullopt;
    cmd = UtilCommandLineJoin({term, "-e"}) + " " + cmd;
  }
  return AutoEditor{std::string(BaseName(exe)), std::move(from), exe, std::move(cmd)};
}

// A saved definition: its directory and executable name, its template; a console editor
// (flag other than "N") runs inside the terminal found here rather than a fixed xterm.
std::optional<AutoEditor> SavedEditor(const AutoEditorInput& in, const EditorDefinition& d) {
  const std::string exe = in.programFind(d.dir + d.exe);
  if (exe.empty()) return std::nullopt;
  std::string cmd = d.cmd;
  const bool console = d.flag != "N" || cmd.starts_with(kConsolePrefix);
  if (cmd.starts_with(kConsolePrefix)) cmd.erase(0, kConsolePrefix.size());
  if (console) {
    const std::string term = Terminal(in);
    if (term.empty()) return std::nullopt;
    if (cmd.find("PROGRAM") == std::string::npos) cmd = "PROGRAM " + cmd;
    cmd = UtilCommandLineJoin({term, "-e"}) + " " + cmd;
  }
  return AutoEditor{d.name, "personal editor list", exe, std::move(cmd)};
}

}  // namespace

std::optional<AutoEditor> AutoEditorChoose(const AutoEditorInput& in) {
  if (!in.programFind) return std::nullopt;
  for (const char* var : {"VISUAL", "EDITOR"}) {
    auto it = in.env.find(var);
    if (it == in.env.end()) continue;
    if (auto e = CommandEditor(in, it->second, std::string("$") + var)) return e;
  }
  for (const std::string& line : in.personalList)
    if (auto d = EditorDefinitionParse(line))
      if (auto e = SavedEditor(in, *d)) return e;
  for (std::string_view name : kAutoEditorFallbacks)
    if (auto e = CommandEditor(in, name, "PATH")) return e;
  return std::nullopt;
}

std::optional<AutoEditor> AutoEditorFind(const Sys& sys, Platform platform, const std::string& binDir) {
  if (platform != Platform::Unix) return std::nullopt;
  AutoEditorInput in;
  for (const char* var : {"VISUAL", "EDITOR"})
    if (auto value = sys.envGet(var)) in.env[var] = *value;
  const FileReadResult list = FileReadRegular(PersonalEditorListPath(platform, sys.homeGet(), binDir), 1 << 20);
  if (list.ok())
    for (std::string_view line : TextLines(list.bytes)) in.personalList.emplace_back(line);
  const std::string path = sys.envGet("PATH").value_or("");
  in.programFind = [path](const std::string& name) -> std::string {
    // A path must be absolute: what a relative one names depends on the working folder.
    if (name.find('/') != std::string::npos)
      return name.front() == '/' && FileIsExecutable(name) ? name : std::string();
    return FileProgramFind(name, path);
  };
  return AutoEditorChoose(in);
}

std::string AutoEditorShownText(const std::optional<AutoEditor>& editor) {
  if (!editor) return "Links open in the built-in source view";
  return "Links open in " + editor->name + " (from " + editor->from + ")";
}
