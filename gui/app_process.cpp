// The process routines that reach the application: the wait with the main window's busy
// mark and logo animation, the editor launch with the project's editor, and printing with
// the project's printer command.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app.h"
#include "base/file_kind.h"
#include "base/file_read.h"
#include "base/process_spawn.h"
#include "base/text_case.h"
#include "util/path.h"
#include "util/process.h"
#include "project/editor_auto.h"
#include "project/settings_file.h"
#include "util/text.h"
#include "widgets/button.h"
#include "widgets/dialog.h"
#include "widgets/setup_controls.h"
#include "widgets/tcl_call.h"
#include "widgets/window.h"


namespace {

std::string ProjectValue(const App& app, const std::string& key) {
  auto it = app.project.Project.find(key);
  return it == app.project.Project.end() ? std::string() : it->second;
}

std::string CatalogueValue(const std::map<std::string, std::string>& table, const std::string& key) {
  auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}

// A private file name for a print's own output, inside the private report directory.
std::string PrintPrivateName(const App& app, const std::string& what) {
  const Layout& l = app.layout;
  return l.ReportTmpDir + "/" + what + std::to_string(l.UID) + std::to_string(l.PID) + ".tmp";
}

// At most the last `keep` bytes of what the printer command wrote, for the failure message.
std::string PrintOutputTail(const std::string& path, std::size_t keep = 2000) {
  FileReadResult r = FileReadRegular(path, 16 * 1024 * 1024);
  ::unlink(path.c_str());
  if (!r.ok()) return "";
  std::string text = TextTrim(r.bytes, kTextSpace);
  if (text.size() > keep) text = "..." + text.substr(text.size() - keep);
  return text;
}

// Runs a printer program through the shell and waits for it as the window waits for the
// analyzer (busy mark, redraws), the text (when given) on its standard input. While it waits
// the window takes no command, from the mouse or the keyboard. A program still running at
// the time limit is stopped with a warning; one that ends with a status other than 0 (or by
// a signal) gives a warning with its output. True only when the command printed.
bool PrintWait(App& app, const std::string& shellCommand, const std::string& command, const std::string* text) {
  bool timedOut = false;
  const int limit = app.layout.PrintTimeLimit;
  ProcessRedirect redirect;
  redirect.stdinText = text;
  redirect.stdoutPath = PrintPrivateName(app, "printout");
  redirect.stderrPath = redirect.stdoutPath;
  redirect.stderrAppend = true;
  ::unlink(redirect.stdoutPath.c_str());  // a leftover of this process in its own directory
  const WindowActivity before = app.mainWindow.activity;
  app.mainWindow.activity = WindowActivity::NonfunctionalAll;
  const auto status = UtilProcessWaitArgv(app, {"/bin/sh", "-c", shellCommand},
                                          {.timeLimitSeconds = limit, .timedOut = &timedOut}, redirect);
  app.mainWindow.activity = before;
  const std::string output = PrintOutputTail(redirect.stdoutPath);
  if (timedOut) {
    UtilWarning(app.diag, UtilPrintTimeLimitText(command, limit));
    return false;
  }
  if (!status || *status == 0) return status.has_value();
  UtilWarning(app.diag, UtilPrintFailedText(command, *status, output));
  return false;
}

// The temporary print file, created exclusively inside the private report directory so that
// no name planted by another user is ever opened. Empty when it cannot be made.
std::string PrintFileWrite(const App& app, const std::string& text) {
  std::string path = PrintPrivateName(app, "print");
  ::unlink(path.c_str());  // a leftover of this process in its own directory
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return "";
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else ok = errno == EINTR;
  }
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(path.c_str());
    return "";
  }
  return path;
}

}  // namespace

ProcessWaitUi UtilProcessWaitUiGet(App& app, bool animate, const std::string& busyWindow) {
  ProcessWaitUi ui;
  ui.intervalMs = app.layout.WaitInterval;
  KitState& kit = app.kit;
  if (kit.interp == nullptr || kit.mainWindow.empty()) return ui;
  const std::string held = busyWindow.empty() ? kit.mainWindow : busyWindow;
  ui.busy = [&kit, held](bool on) {
    if (on) GuiBusyHold(kit, held);
    else GuiBusyForget(kit, held);
  };
  ui.redraw = [&kit] { KitEventsPendingProcess(kit); };
  const auto& mw = app.mainWindow;
  if (animate && !mw.logoButton.empty() && !mw.waitFrames.empty()) {
    ui.frames = mw.waitFrames;
    std::string logo = mw.logoButton;
    ui.imageGet = [&kit, logo] { return GuiWidgetOptionGet(kit, logo, "-image"); };
    ui.imageShow = [&kit, logo](const std::string& image) { GuiButtonImageSet(kit, logo, image); };
  }
  return ui;
}

std::optional<int> UtilProcessWaitArgv(App& app, const std::vector<std::string>& argv,
                                       const ProcessWaitOpts& opts, const ProcessRedirect& redirect) {
  ProcessWaitUi ui = UtilProcessWaitUiGet(app, opts.animate);
  return UtilProcessWaitArgv(ui, argv, opts, redirect);
}

void UtilProcessWait(App& app, const std::string& cmdline, const ProcessWaitOpts& opts) {
  UtilProcessWaitArgv(app, UtilCommandLineSplit(cmdline), opts);
}

bool AppEditorChosen(const App& app) {
  const std::string editor = ProjectValue(app, "DATA_ENTRY_EDITOR");
  return !editor.empty() && TextLowerCopy(editor) != "none";
}

bool AppEditorLineLaunch(App& app, const std::string& file, const std::optional<std::string>& line) {
  const Platform p = app.layout.platform;
  const std::string lineno = UtilEditorLineNumber(line, p);
  // The file is one word of the editor's command line: a name that begins with "-" or "+"
  // would be an option or a command to the editor. Only an existing file named by its
  // absolute path (which begins with "/") goes to the editor.
  auto fileRefused = [&] {
    if (!file.empty() && UtilPathAbsoluteQuery(file, p) && FileIsRegular(file)) return false;
    UtilWarning(app.diag, "Can't open file in the editor:\n" + file);
    return true;
  };
  if (!AppEditorChosen(app)) {
    // The project keeps "None": the editor the user already has opens the file.
    const auto found = AutoEditorFind(*app.sys, p, app.layout.SysBinDir);
    if (!found) return false;
    if (!fileRefused()) UtilProcessSpawnArgv(UtilEditorCommandUnix(found->cmd, found->exe, file, lineno));
    return true;
  }
  const std::string editor = ProjectValue(app, "DATA_ENTRY_EDITOR");
  const EditorCatalogue& c = app.settings.editors;
  std::string dir = ProjectValue(app, "SWITCH_LIST_EDITOR");
  std::erase(dir, '"');
  const std::string exe = UtilEditorExecutable(UtilAdjustSpace(dir), CatalogueValue(c.EditorPath, editor),
                                               CatalogueValue(c.EditorName, editor), p);
  if (!FileIsExecutable(exe)) {
    UtilWarning(app.diag, "1 Can't execute editor:\n" + exe);
    return true;
  }
  if (fileRefused()) return true;
  auto words = UtilEditorCommandUnix(CatalogueValue(c.EditorCmd, editor), exe, file, lineno);
  if (UtilCommandLineJoin(words).find("xterm") != std::string::npos &&
      AppIniFlagQuery(app.settings, "showvsintegrationmessage")) {
    std::string answer = GuiDialogBox(app.kit, "Multiple Instances of Editor Will Open",
                                      "One instance of the text editor will open for each\n"
                                      "hyperlink request. A GUI editor is recommended.",
                                      "OK", {"Don't show again", "13"});
    if (TextLowerCopy(answer) != "ok") AppIniFlagTurnOff(app.settings, "showvsintegrationmessage");
  }
  UtilProcessSpawnArgv(words);
  return true;
}

void UtilProcessEditorLineOpen(App& app, const std::string& file, const std::optional<std::string>& line) {
  if (AppEditorLineLaunch(app, file, line)) return;
  if (app.reports.sourceViewOpen) {
    app.reports.sourceViewOpen(file, UtilEditorLineNumber(line, app.layout.platform));
    return;
  }
  UtilWarning(app.diag, "No external editor is selected");
}

bool UtilPrintFile(App& app, const std::string& text) {
  const std::string printText = UtilPrintTextUnix(text);
  if (printText.empty()) return false;
  PrintCommand c = UtilPrintCommandClassify(ProjectValue(app, "DATA_ENTRY_PRINTER_CMD"));
  if (c.kind == PrintCommandKind::Pipe) {
    // The pipe's command is the user's own shell command (redirections and all); a first
    // word that names no program is the documented "Pipe failed".
    const auto words = UtilCommandLineSplit(c.program);
    if (words.empty() || UtilProcessProgramFind(words[0]).empty()) {
      UtilWarning(app.diag, "Invalid printer command: Pipe failed:\n" + c.command);
      return false;
    }
    return PrintWait(app, c.program, c.command, &printText);
  }
  if (c.kind != PrintCommandKind::Template) {
    UtilWarning(app.diag, UtilPrintCommandWarning(c));
    return false;
  }
  const std::string file = PrintFileWrite(app, printText);
  if (file.empty()) {
    UtilWarning(app.diag, "Can't create printer temporary file");
    return false;
  }
  const bool printed = PrintWait(app, UtilPrintTemplateExpand(c.command, file), c.command, nullptr);
  ::unlink(file.c_str());
  return printed;
}
