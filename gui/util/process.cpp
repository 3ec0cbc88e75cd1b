// Starting programs, waiting for them, and the pure rules of the editor launch and of
// printing. The routines that need the application object live in process_app.cpp.
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "base/process_spawn.h"
#include "base/text_case.h"
#include "base/text_lines.h"
#include "diag.h"
#include "path.h"
#include "text.h"
#include <regex>

namespace {

// Replaces the placeholders of a template in one left-to-right pass, so that a value put in
// is never searched again (a file named "PROGRAM.f" stays itself).
std::string Expand(std::string_view templ,
                   const std::vector<std::pair<std::string_view, std::string>>& values) {
  // At each position the names are tried in the order given and the first match wins; otherwise
  // one character is copied. No name may be empty, because an empty match would never advance i.
  std::string out;
  for (std::size_t i = 0; i < templ.size();) {
    bool hit = false;
    for (const auto& [name, value] : values) {
      if (templ.compare(i, name.size(), name) == 0) {
        out += value;
        i += name.size();
        hit = true;
        break;
      }
    }
    if (!hit) out += templ[i++];
  }
  return out;
}

// The absolute program of a word list, or empty.
std::string ProgramOf(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return "";
  return UtilProcessProgramFind(argv[0]);
}

[[noreturn]] void ForkFailed() { UtilFatalError(std::string("Cannot fork: ") + std::strerror(errno)); }

// In a child: points a standard stream at a file (O_NOFOLLOW is not used: the caller names
// files inside the private report directory or the null device).
void RedirectTo(int fd, const std::string& path, bool append) {
  // An empty path leaves the stream as inherited.
  if (path.empty()) return;
  // O_CLOEXEC closes the extra descriptor when the program starts; the copy made by dup2 does not
  // carry that flag and stays open. A new file is readable and writable by its owner only.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  int f = ::open(path.c_str(), flags, 0600);
  if (f < 0) _exit(1);
  ::dup2(f, fd);
}

// The text that a waited program reads on its standard input, written through a pipe whose
// writing end never blocks; SIGPIPE is ignored while it is open, so a reader that quits ends
// the feeding and not this program.
class StdinFeed {
 public:
  // A null text, or a pipe that cannot be made, leaves text_ null, which turns the other methods
  // into no-ops. The pipe is close-on-exec on both ends: if a started program kept the writing
  // end, the reader would never see the end of its input.
  explicit StdinFeed(const std::string* text) : text_(text) {
    if (text_ && ::pipe2(fds_, O_CLOEXEC) != 0) text_ = nullptr;
  }
  ~StdinFeed() { Close(); }
  void ChildConnect() {
    if (text_) ::dup2(fds_[0], STDIN_FILENO);
  }
  // Runs after the fork, so the SIGPIPE setting made here does not reach the child just started.
  // The parent gives up its reading end; otherwise a write after the reader has quit would not
  // fail and the feeding would not end.
  void ParentStart() {
    if (!text_) return;
    ::close(fds_[0]);
    ::fcntl(fds_[1], F_SETFL, ::fcntl(fds_[1], F_GETFL) | O_NONBLOCK);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &oldPipe_);
    open_ = true;
    // With nothing to write, closing at once lets the reader see the end of its input instead of
    // waiting.
    if (text_->empty()) Close();
  }
  // Waits up to ms for room in the pipe and writes what fits. False when nothing is left to
  // write (the caller then sleeps instead).
  bool Write(int ms) {
    if (!open_) return false;
    pollfd p{fds_[1], POLLOUT, 0};
    // A timeout also answers true: the wait has already used up ms, so the caller must not sleep a
    // second time.
    if (::poll(&p, 1, ms) <= 0) return true;
    // The pipe may take only a part. done_ remembers how far the text has gone, and the next call
    // goes on from there.
    const ssize_t n = ::write(fds_[1], text_->data() + done_, text_->size() - done_);
    if (n > 0) done_ += static_cast<std::size_t>(n);
    else if (errno != EINTR && errno != EAGAIN) Close();
    if (done_ == text_->size()) Close();
    return true;
  }
  void Close() {
    if (!open_) return;
    open_ = false;
    ::close(fds_[1]);
    ::sigaction(SIGPIPE, &oldPipe_, nullptr);
  }

 private:
  // Not copied: the caller's text must stay alive and unchanged until the feeding ends.
  const std::string* text_;
  int fds_[2] = {-1, -1};
  std::size_t done_ = 0;
  bool open_ = false;
  struct sigaction oldPipe_ {};
};

}  // namespace

std::vector<std::string> UtilCommandLineSplit(std::string_view cmdline, std::string_view blanks) {
  return TextCommandWords(cmdline, blanks);
}

std::string UtilCommandLineJoin(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) {
    if (!out.empty()) out += ' ';
    // Only a blank brings quotes: the words "/opt/my tool" and "-v" become "/opt/my tool" in
    // double quotes, a blank, and -v.
    out += w.find(' ') != std::string::npos ? "\"" + w + "\"" : w;
  }
  return out;
}

std::string UtilProcessProgramFind(const std::string& first, const std::optional<std::string>& pathEnv) {
  if (first.empty()) return "";
  // A name with a slash is not searched for: it is returned unchanged when it can be executed, and
  // a relative one is taken from the current directory.
  if (first.find('/') != std::string::npos) return ::access(first.c_str(), X_OK) == 0 ? first : "";
  return UtilPathSearch(first, {.relative = false, .pathEnv = pathEnv, .platform = Platform::Unix});
}

std::string UtilProcessSpawnProgramWindows(std::string_view cmdline) {
  std::string program(cmdline);
  // The position found in the lower-case copy is used on the original text, so both must have the
  // same length. Adding 4 keeps the ".exe" itself: "C:\ed\Ed.EXE -n 5" gives "C:\ed\Ed.EXE".
  std::size_t exe = TextLowerCopy(program).find(".exe");
  if (exe != std::string::npos) program.erase(exe + 4);
  std::size_t http = program.find("http:/");
  // Only an address that follows a blank is cut, together with all the blanks before it: "browser
  // http:/a" gives "browser". One at the very start, or inside a word, stays.
  if (http != std::string::npos && http > 0 && program[http - 1] == ' ') {
    std::size_t start = http;
    while (start > 0 && program[start - 1] == ' ') --start;
    program.erase(start);
  }
  return program;
}

std::string UtilProcessWaitProgramWindows(std::string_view cmdline) {
  return std::string(cmdline.substr(0, cmdline.find(' ')));
}

void UtilProcessSpawn(const std::string& cmdline) { UtilProcessSpawnArgv(UtilCommandLineSplit(cmdline)); }

void UtilProcessSpawnArgv(const std::vector<std::string>& argv) {
  // The lookup and the argument array come before the fork, so that the child processes have only
  // system calls left to make.
  const std::string program = ProgramOf(argv);
  auto ptrs = ProcessArgv(argv);
  pid_t child = ::fork();
  if (child < 0) ForkFailed();
  if (child == 0) {
    // The middle process exits at once, so the wait below is short. The orphaned grandchild is
    // then reaped by the system, and setsid gives it a session apart from this program's.
    pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::setsid();
      if (!program.empty()) ::execv(program.c_str(), ptrs.data());
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

namespace {

// Ends a program started in its own process group: SIGTERM at the first request, SIGKILL
// once the grace time has passed.
struct GroupStopper {
  pid_t group = 0;
  int graceMs = 2000;
  // Empty until SIGTERM has been sent. WaitSequence also reads it to tell whether the program was
  // asked to stop.
  std::optional<std::chrono::steady_clock::time_point> termAt;
  bool killed = false;

  // Must be called again on each round of the wait, because the SIGKILL is sent from a later call.
  // Once SIGTERM is out, requested no longer matters: with 2000 ms of grace, the first call at
  // least 2000 ms later kills the group. A negative number makes kill address the whole process
  // group.
  void Step(bool requested) {
    const auto now = std::chrono::steady_clock::now();
    if (!termAt) {
      if (!requested) return;
      ::kill(-group, SIGTERM);
      termAt = now;
    } else if (!killed && now - *termAt >= std::chrono::milliseconds(graceMs)) {
      ::kill(-group, SIGKILL);
      killed = true;
    }
  }
};

// A program ended by a signal gets 128 plus the signal number, as in a shell: SIGKILL (9) gives
// 137.
int StatusCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// One sequence of a wait: the program of it that runs now, and the statuses of those before.
class WaitSequence {
 public:
  // Keeps a reference to runs, which must therefore outlive this object.
  WaitSequence(const std::vector<ProcessRun>& runs, bool ownGroup, int graceMs)
      : runs_(runs), ownGroup_(ownGroup) {
    stopper_.graceMs = graceMs;
  }

  bool Running() const { return pid_ > 0; }
  // A descriptor that becomes readable when the running program ends; -1 when the system
  // gives none.
  int EndFd() const { return endFd_; }
  std::vector<std::optional<int>> Statuses() && { return std::move(statuses_); }

  // Starts the next program that can be started; a program that cannot is recorded as such.
  void StartNext() {
    // The number of recorded statuses is also the index of the next program. Each pass either
    // records one or sets pid_, so the loop ends with a running program or at the end of the
    // sequence.
    while (pid_ == 0 && statuses_.size() < runs_.size()) {
      const ProcessRun& run = runs_[statuses_.size()];
      const std::string program = ProgramOf(run.argv);
      if (program.empty()) {
        Record(std::nullopt);
        continue;
      }
      Start(run, program);
    }
  }

  // True when the running program has ended (its status recorded).
  bool Reap() {
    int status = 0;
    // WNOHANG returns 0 while the program still runs, so the wait loop is never held up here. A
    // failure other than an interruption also ends the run, since asking again could go on
    // forever.
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) Ended(status);
    else if (done < 0 && errno != EINTR) Ended(0);
    return pid_ == 0;
  }

  void Stop(bool requested) { stopper_.Step(requested); }

  // The time limit: the program and every process it started are killed at once.
  void Kill() {
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    // This wait may block, because SIGKILL cannot be caught or ignored. It collects the killed
    // program, so no zombie is left.
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    Ended(status);
  }

  // Writes what fits of the program's standard input, waiting up to ms; false when there is
  // nothing to write.
  bool Feed(int ms) { return feed_ && feed_->Write(ms); }

 private:
  void Start(const ProcessRun& run, const std::string& program) {
    auto ptrs = ProcessArgv(run.argv);
    feed_ = std::make_unique<StdinFeed>(run.redirect.stdinText);
    const pid_t child = ::fork();
    if (child < 0) ForkFailed();
    if (child == 0) {
      // A limited or stoppable program leads a process group of its own, so that the limit
      // or the stop ends its children too.
      if (ownGroup_) ::setpgid(0, 0);
      feed_->ChildConnect();
      RedirectTo(STDOUT_FILENO, run.redirect.stdoutPath, false);
      RedirectTo(STDERR_FILENO, run.redirect.stderrPath, run.redirect.stderrAppend);
      ::execv(program.c_str(), ptrs.data());
      _exit(1);
    }
    if (ownGroup_) ::setpgid(child, child);  // either side may come first
    feed_->ParentStart();
    pid_ = child;
#ifdef SYS_pidfd_open
    endFd_ = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
#endif
    stopper_.group = child;
    stopper_.termAt.reset();
    stopper_.killed = false;
  }

  void Ended(int status) {
    feed_.reset();
    if (endFd_ >= 0) ::close(endFd_);
    endFd_ = -1;
    // Tools the program started may outlive a stopped program: they go with its group.
    if (stopper_.termAt) ::kill(-pid_, SIGKILL);
    pid_ = 0;
    Record(StatusCode(status));
  }

  void Record(std::optional<int> status) {
    // Must be taken before push_back, which moves the index on to the next program.
    const ProcessRun& run = runs_[statuses_.size()];
    statuses_.push_back(status);
    if (run.ended) run.ended(status);
  }

  const std::vector<ProcessRun>& runs_;
  bool ownGroup_;
  pid_t pid_ = 0;
  int endFd_ = -1;
  std::unique_ptr<StdinFeed> feed_;
  GroupStopper stopper_;
  std::vector<std::optional<int>> statuses_;
};

// Waits up to ms, returning early when a running program ends: a wait of a fixed interval
// would leave up to one interval unused after the last program ended.
void ProgramsEndWait(const std::vector<WaitSequence>& waits, int ms) {
  std::vector<pollfd> fds;
  for (const auto& w : waits) {
    if (!w.Running()) continue;
    if (w.EndFd() < 0) {  // no descriptor to wait on: the plain interval
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      return;
    }
    fds.push_back({w.EndFd(), POLLIN, 0});
  }
  if (::poll(fds.data(), fds.size(), ms) < 0 && errno != EINTR)
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

std::vector<std::vector<std::optional<int>>> UtilProcessWaitAll(ProcessWaitUi& ui,
                                                                const std::vector<std::vector<ProcessRun>>& sequences,
                                                                const ProcessWaitOpts& opts) {
  const bool animate = opts.animate && !ui.frames.empty() && ui.imageShow;
  const bool limited = opts.timeLimitSeconds > 0;
  const bool stoppable = static_cast<bool>(ui.stopRequested);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(opts.timeLimitSeconds);
  std::vector<WaitSequence> waits;
  waits.reserve(sequences.size());
  for (const auto& runs : sequences) waits.emplace_back(runs, limited || stoppable, ui.killGraceMs);
  for (auto& w : waits) w.StartNext();
  if (ui.busy) ui.busy(true);
  std::string remembered;
  if (animate && ui.imageGet) remembered = ui.imageGet();
  std::size_t frame = 0;
  bool halted = false;  // Stop or the time limit: no further program starts
  for (;;) {
    bool running = false;
    for (auto& w : waits) {
      if (w.Running() && w.Reap() && !halted) w.StartNext();
      running = running || w.Running();
    }
    if (!running) break;
    if (limited && std::chrono::steady_clock::now() >= deadline) {
      for (auto& w : waits)
        if (w.Running()) w.Kill();
      if (opts.timedOut) *opts.timedOut = true;
      break;
    }
    if (animate) {
      ui.imageShow(ui.frames[frame]);
      frame = (frame + 1) % ui.frames.size();
    }
    if (ui.redraw) ui.redraw();
    if (ui.poll) ui.poll();
    if (stoppable) {
      halted = halted || ui.stopRequested();
      for (auto& w : waits)
        if (w.Running()) w.Stop(halted);
    }
    bool fed = false;
    for (auto& w : waits) fed = w.Feed(fed ? 0 : ui.intervalMs) || fed;
    if (!fed) ProgramsEndWait(waits, ui.intervalMs);
  }
  if (animate) {
    ui.imageShow(remembered);
    if (ui.redraw) ui.redraw();
  }
  if (ui.busy) ui.busy(false);
  std::vector<std::vector<std::optional<int>>> statuses;
  for (auto& w : waits) statuses.push_back(std::move(w).Statuses());
  return statuses;
}

std::optional<int> UtilProcessWaitArgv(ProcessWaitUi& ui, const std::vector<std::string>& argv,
                                       const ProcessWaitOpts& opts, const ProcessRedirect& redirect) {
  // One sequence of one program records exactly one status, also when it cannot be started or is
  // killed, so front().front() exists. The temporary list lives until the call returns, which the
  // references held inside need.
  const auto statuses = UtilProcessWaitAll(ui, {{ProcessRun{argv, redirect}}}, opts);
  return statuses.front().front();
}

std::optional<int> UtilProcessWait(ProcessWaitUi& ui, const std::string& cmdline, const ProcessWaitOpts& opts) {
  return UtilProcessWaitArgv(ui, UtilCommandLineSplit(cmdline), opts);
}

std::vector<std::vector<std::string>> UtilArgBatches(const std::vector<std::string>& words, std::size_t maxBytes) {
  std::vector<std::vector<std::string>> batches;
  std::size_t bytes = 0;
  for (const auto& word : words) {
    // Each word counts one byte more for its terminating NUL. With maxBytes 10, three words of 4
    // characters count 5 each: two fill a batch and the third opens a new one. An oversized word
    // is still put into its batch, so no word is lost.
    if (batches.empty() || (bytes + word.size() + 1 > maxBytes && !batches.back().empty())) {
      batches.emplace_back();
      bytes = 0;
    }
    batches.back().push_back(word);
    bytes += word.size() + 1;
  }
  return batches;
}

std::optional<std::string> UtilProcessOutput(const std::vector<std::string>& argv) {
  const std::string program = ProgramOf(argv);
  if (program.empty()) return std::nullopt;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  auto ptrs = ProcessArgv(argv);
  pid_t child = ::fork();
  if (child < 0) ForkFailed();
  if (child == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::execv(program.c_str(), ptrs.data());
    _exit(127);
  }
  ::close(fds[1]);
  std::string out;
  char buf[4096];
  // Reads to the end before waiting: a program with more output than the pipe holds would block on
  // writing while this side waited for its exit. The parent's writing end is closed above, or the
  // end would never be seen. The exit status is not passed on, so a program that fails without
  // output gives an empty text, not nullopt.
  for (;;) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) out.append(buf, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR) break;
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return out;
}

std::vector<std::string> UtilEditorCommandUnix(std::string_view templ, const std::string& exe,
                                               const std::string& file, const std::string& line) {
  std::vector<std::string> words;
  // Splitting comes before expanding, so a blank in the file path cannot break a word in two.
  for (const auto& w : UtilCommandLineSplit(TextTrim(templ, kTextSpace)))
    words.push_back(Expand(w, {{"LINENO", line}, {"PATH", file}, {"PROGRAM", exe}}));
  if (templ.find("PROGRAM") == std::string_view::npos) words.insert(words.begin(), exe);
  return words;
}

std::string UtilEditorCommandWindows(std::string_view templ, std::string_view editorName,
                                     const std::string& file, const std::string& line) {
  // For this editor PATH brings the opening quote and LINENO the closing one: PATH/LINENO becomes
  // "C:\a.f/12" as one quoted argument. Other editors get only the path in quotes.
  if (TextUpperCopy(editorName).find("UEDIT32") != std::string::npos)
    return TextTrim(Expand(templ, {{"LINENO", line + "\""}, {"PATH", "\"" + file}}), kTextSpace);
  return TextTrim(Expand(templ, {{"LINENO", line}, {"PATH", "\"" + file + "\""}}), kTextSpace);
}

std::string UtilEditorLineNumber(const std::optional<std::string>& line, Platform p) {
  if (!line || line->empty()) return "1";
  if (p == Platform::Unix) {
    // One digit anywhere is enough, and the text is then passed on whole: "12a" stays "12a", while
    // "abc" becomes "1".
    bool digit = false;
    for (char c : *line) digit = digit || std::isdigit(static_cast<unsigned char>(c));
    if (!digit) return "1";
  }
  return *line;
}

std::string UtilEditorExecutable(const std::string& dirSetting, const std::string& catalogueDir,
                                 const std::string& name, Platform p) {
  // No separator is put between the two parts, so the directory must end in one.
  std::string exe = (dirSetting.empty() ? catalogueDir : dirSetting) + name;
  if (p != Platform::Windows) return exe;
  std::string out;
  for (char c : exe) {
    bool sep = c == '/' || c == '\\';
    if (sep && !out.empty() && out.back() == '\\') continue;
    out += sep ? '\\' : c;
  }
  return out;
}

std::string UtilPrintTextUnix(std::string_view text) {
  // Carriage returns go first, so a text that already has "\r\n" does not end up with two of them:
  // "a\r\nb\rc" gives "a\r\nbc".
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  std::string out;
  for (char c : lf) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

PrintCommand UtilPrintCommandClassify(std::string_view setting) {
  PrintCommand c;
  c.command = UtilAdjustSpace(setting, false);
  if (c.command.empty()) return c;
  // The order of the tests decides the kind: a leading bar is settled first, so a pipe needs no
  // "%s" and may hold characters that are refused in a template.
  if (c.command[0] == '|') {
    std::string rest = TextTrim(std::string_view(c.command).substr(1), kTextSpace);
    c.kind = rest.find('|') != std::string::npos ? PrintCommandKind::MalformedPipe : PrintCommandKind::Pipe;
    c.program = rest;
    return c;
  }
  if (std::isspace(static_cast<unsigned char>(c.command[0])) || c.command.find("%s") == std::string::npos) {
    c.kind = PrintCommandKind::Usage;
    return c;
  }
  std::string first = c.command.substr(0, c.command.find(' '));
  // The command names are compared with the whole first word: "rm %s" is refused, "rmx %s" is not.
  if (c.command.find_first_of(">;*") != std::string::npos || first == "mkdir" || first == "rm" ||
      first == "rmdir") {
    c.kind = PrintCommandKind::Unsupported;
    return c;
  }
  c.kind = PrintCommandKind::Template;
  return c;
}

std::string UtilPrintCommandWarning(const PrintCommand& c) {
  switch (c.kind) {
    case PrintCommandKind::Empty:
      return "No printer command is specified\nSee the option setup screens";
    case PrintCommandKind::MalformedPipe:
      return "Invalid printer command: Malformed pipe:\n" + c.command;
    case PrintCommandKind::Usage:
      return "Invalid printer command \"" + c.command + "\"\nUse something like\n"
             "|lpr -options (pipe format) or\nlpr -options %s (template format)";
    case PrintCommandKind::Unsupported:
      return "Unsupported printer command:\n" + c.command;
    default:
      return "";
  }
}

std::string UtilPrintTimeLimitText(const std::string& command, int seconds) {
  return "The printer command did not finish within " + std::to_string(seconds) +
         (seconds == 1 ? " second" : " seconds") + " and was stopped:\n" + command;
}

std::string UtilPrintFailedText(const std::string& command, int status, const std::string& output) {
  std::string text = "Printing failed: the printer command ended with status " + std::to_string(status) + ":\n" + command;
  if (!output.empty()) text += "\n\n" + output;
  return text;
}

std::string UtilPrintTemplateExpand(std::string_view command, std::string_view file) {
  return Expand(command, {{"%s", std::string(file)}});
}

int UtilPrintLinesPerPage(int printableHeight, int fontHeight) {
  // Adds 3 percent of line spacing and cuts to whole units: height 20 gives 20.6, so 20, and a
  // printable height of 1000 gives 50 - 1 = 49 lines. On a very low page the result can be 0 or
  // less, which UtilPrintPagesSplit raises to 1.
  int lineHeight = static_cast<int>(fontHeight * 1.03);
  if (lineHeight <= 0) return 1;
  return printableHeight / lineHeight - 1;
}

std::vector<std::vector<std::string>> UtilPrintPagesSplit(std::string_view text, int linesPerPage) {
  std::vector<std::vector<std::string>> pages;
  if (linesPerPage < 1) linesPerPage = 1;
  std::size_t start = 0;
  // The "<=" lets the text after the last line feed count as a line even when empty: "a\n" gives
  // "a" and "", and an empty text gives one page with one empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (pages.empty() || static_cast<int>(pages.back().size()) == linesPerPage) pages.emplace_back();
    pages.back().push_back(line);
    start = end + 1;
  }
  return pages;
}

std::string ProgramFilesReplace(const std::string& path, const std::string& pf) {
  // Compiled once, at the first call. The optional part is taken when present, so with pf
  // "D:\Apps" the path "C:\Program Files (x86)\kit" gives "D:\Apps\kit" and no " (x86)" is left
  // behind.
  static const std::regex programFiles("[A-Za-z]:\\\\program files( \\(x86\\))?", std::regex::icase);
  std::smatch m;
  if (!std::regex_search(path, m, programFiles)) return path;
  return m.prefix().str() + pf + m.suffix().str();
}

std::string AppExePathForm(const std::string& progDir, Platform p) {
  std::string path = progDir + "/brask" + (p == Platform::Windows ? ".exe" : "");
  const char slash = PlatformSlash(p);
  for (char& c : path)
    if (c == '/' || c == '\\') c = slash;
  return path;
}

std::string AppExePathBlankText(Platform p) {
  std::string text = "Directory path for BRASK executable cannot contain spaces";
  if (p == Platform::Windows) text += "\nC:\\Program Files is an exception";
  return UtilDoubleSpace(text);
}
