#include "analysis/print_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "analysis/main_window_wait.h"
#include "base/file_read.h"
#include "base/text_case.h"
#include "util/process.h"

namespace {

// A private file name for a print's own output, inside the private report directory.
std::string PrintPrivateName(const Layout& l, const std::string& what) {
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
bool PrintWait(const PrintContext& ctx, const std::string& shellCommand, const std::string& command,
               const std::string* text) {
  bool timedOut = false;
  const int limit = ctx.layout.PrintTimeLimit;
  ProcessRedirect redirect;
  redirect.stdinText = text;
  redirect.stdoutPath = PrintPrivateName(ctx.layout, "printout");
  redirect.stderrPath = redirect.stdoutPath;
  redirect.stderrAppend = true;
  ::unlink(redirect.stdoutPath.c_str());  // a leftover of this process in its own directory
  const WindowActivity before = ctx.mainWindow.activity;
  ctx.mainWindow.activity = WindowActivity::NonfunctionalAll;
  ProcessWaitUi ui = MainWindowWaitUiGet(ctx.kit, ctx.mainWindow, ctx.layout.WaitInterval, false);
  const auto status = UtilProcessWaitArgv(ui, {"/bin/sh", "-c", shellCommand},
                                          {.timeLimitSeconds = limit, .timedOut = &timedOut}, redirect);
  ctx.mainWindow.activity = before;
  const std::string output = PrintOutputTail(redirect.stdoutPath);
  if (timedOut) {
    UtilWarning(ctx.diag, UtilPrintTimeLimitText(command, limit));
    return false;
  }
  if (!status || *status == 0) return status.has_value();
  UtilWarning(ctx.diag, UtilPrintFailedText(command, *status, output));
  return false;
}

// The temporary print file, created exclusively inside the private report directory so that
// no name planted by another user is ever opened. Empty when it cannot be made.
std::string PrintFileWrite(const Layout& layout, const std::string& text) {
  std::string path = PrintPrivateName(layout, "print");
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

bool UtilPrintFile(const PrintContext& ctx, const std::string& text) {
  const std::string printText = UtilPrintTextUnix(text);
  if (printText.empty()) return false;
  PrintCommand c = UtilPrintCommandClassify(ctx.printerCommand);
  if (c.kind == PrintCommandKind::Pipe) {
    // The pipe's command is the user's own shell command (redirections and all); a first
    // word that names no program is the documented "Pipe failed".
    const auto words = UtilCommandLineSplit(c.program);
    if (words.empty() || UtilProcessProgramFind(words[0]).empty()) {
      UtilWarning(ctx.diag, "Invalid printer command: Pipe failed:\n" + c.command);
      return false;
    }
    return PrintWait(ctx, c.program, c.command, &printText);
  }
  if (c.kind != PrintCommandKind::Template) {
    UtilWarning(ctx.diag, UtilPrintCommandWarning(c));
    return false;
  }
  const std::string file = PrintFileWrite(ctx.layout, printText);
  if (file.empty()) {
    UtilWarning(ctx.diag, "Can't create printer temporary file");
    return false;
  }
  const bool printed = PrintWait(ctx, UtilPrintTemplateExpand(c.command, file), c.command, nullptr);
  ::unlink(file.c_str());
  return printed;
}
