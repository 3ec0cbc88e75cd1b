// The "Go" command: one analysis run from the checks before it to the loading of the new
// reports.
#include "analysis/run/run_execute.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "analysis/main_window_wait.h"
#include "analysis/run/arg_list.h"
#include "analysis/run/command_file.h"
#include "analysis/run/progress_line.h"
#include "analysis/run/run_context.h"
#include "analysis/run/run_dialogs.h"
#include "base/file_kind.h"
#include "base/file_read.h"
#include "base/text_case.h"
#include "base/text_lines.h"
#include "project/project_model.h"
#include "util/background_job.h"
#include "util/checks.h"
#include "util/diag.h"
#include "util/process.h"
#include "util/sys.h"
#include "util/text.h"

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool OptionOn(const RunContext& ctx, const std::string& key) { return UtilRecordFlagOn(ctx.project.Project, key); }

std::string AnalyzerPath(const RunContext& ctx) { return ctx.calls.analyzerPath ? ctx.calls.analyzerPath() : ""; }

std::string ReportBase(const RunContext& ctx) {
  return ctx.ports.runReports.reportBase ? ctx.ports.runReports.reportBase() : ctx.layout.ReportTmpBase;
}

// Steps 2 to 6: fresh run lists, the environment, the reports emptied. A run in itself is no
// change of the project: only a setting that it changes is (RunSettingsChangedSay).
void RunPrepare(const RunContext& ctx, Sys& sys) {
  ctx.run.ArgList.clear();
  ctx.run.incdirs.clear();
  UtilHook(ctx.ports.runReports.linksReset);
  RunStatus(ctx, "Preparing the analysis...");
  AppRuntimeEnvSet(ctx, sys);
  auto& reports = ctx.ports.projectReports;
  UtilHook(reports.pathSet, false);
  UtilHook(ctx.ports.runReports.textsKeep);
  UtilHook(ctx.ports.runReports.purgeAll);
  UtilHook(ctx.ports.runReports.windowDisableAll);
  UtilHook(reports.windowStateUpdate);
}

// Steps 7 to 10: the analyzer, the files, the arguments and the command file. Empty when the
// run stops here (the window stays usable).
std::string RunInputsMake(const RunContext& ctx, std::vector<std::string>& files) {
  if (!FileIsExecutable(AnalyzerPath(ctx))) {
    RunErrorDialog(ctx, RunExeMissingText());
    return "";
  }
  files = ctx.ports.files.selected ? ctx.ports.files.selected() : std::vector<std::string>{};
  if (files.size() == 1 && files.front() == "quit") return "";
  if (files.empty()) {
    RunErrorDialog(ctx, "No files are selected");
    return "";
  }
  if (!AppRuntimeSwitchesSet(ctx, files)) return "";
  return AnalyzerCmdFileCreate(ctx, files);
}

// Step 13 and 14: the previous run's files go. False when the old output stays.
bool RunOldFilesDelete(const RunContext& ctx, const std::string& base) {
  const std::string out = base + ".out";
  struct stat info {};
  if (::lstat(out.c_str(), &info) == 0 && ::unlink(out.c_str()) != 0) {
    UtilWarning(ctx.diag, "Can't delete temporary file \"" + out + "\":\n" + std::strerror(errno));
    return false;
  }
  for (const char* ext : {".lnt", ".xrf", ".tre", ".use", ".inc", ".stt"}) ::unlink((base + ext).c_str());
  return true;
}

// The regular files of the private report directory: what a stopped run may delete is what
// was not there before it.
std::set<std::string> PrivateFiles(const RunContext& ctx) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(ctx.layout.ReportTmpDir, ec))
    if (e.is_regular_file(ec)) names.insert(e.path().string());
  return names;
}

// The wait of a run's programs, every sequence side by side: the file list, setup and
// reports busy (the menu bar and the toolbar stay live for Stop and Help), the logo
// animating, Stop honoured for every program that runs.
void RunProgramsWait(const RunContext& ctx, const std::vector<std::vector<ProcessRun>>& sequences, std::function<void()> poll) {
  ProcessWaitUi ui = ctx.calls.waitUi ? ctx.calls.waitUi() : ProcessWaitUi{};
  ui.stopRequested = [&run = ctx.run] { return run.stopRequested; };
  ui.poll = std::move(poll);
  UtilProcessWaitAll(ui, sequences, {.animate = true});
}

// Follows the analyzer's console file while it runs: when the file has grown, its last few
// kilobytes give the progress text, shown when it differs from the last one.
struct ProgressReader {
  static constexpr std::size_t kTail = 4096;
  std::string path;
  long long size = -1;
  std::string shown;

  std::string Read() {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return "";
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size != size) {
      size = info.st_size;
      const auto length = static_cast<std::size_t>(std::min<long long>(size, kTail));
      text.resize(length);
      const ssize_t n = ::pread(fd, text.data(), length, static_cast<off_t>(size - static_cast<long long>(length)));
      text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
      text = AnalyzerProgressText(text, size <= static_cast<long long>(kTail));
    }
    ::close(fd);
    return text;
  }

  void Poll(const RunContext& ctx) {
    const std::string text = Read();
    if (text.empty() || text == shown || ctx.run.stopRequested) return;
    shown = text;
    RunStatus(ctx, text);
  }
};

// Step 15: the analyzer, waited for with the logo animating, and beside it the include
// tool's runs, which need only the file list and the include options.
void AnalyzerRun(const RunContext& ctx, const std::string& base, const std::string& cmdFile,
                 std::vector<std::vector<ProcessRun>> beside) {
  std::vector<std::string> argv =
      AnalyzerArgv(AnalyzerPath(ctx), base, ctx.run.globcpp, cmdFile, ctx.layout.platform, ctx.layout.PF);
  argv.insert(argv.end(), ctx.run.outputArgs.begin(), ctx.run.outputArgs.end());
  UtilLog(ctx.diag, "Command = " + AnalyzerCommandLogLine(argv, ctx.run.globcpp.empty() ? -1 : 2));
  auto progress = std::make_shared<ProgressReader>();
  progress->path = base + ".out";
  beside.insert(beside.begin(), std::vector<ProcessRun>{ProcessRun{argv}});
  RunProgramsWait(ctx, beside, [ctx, progress] { progress->Poll(ctx); });
  UtilLog(ctx.diag, ctx.run.stopRequested ? "Command stopped" : "Command completed");
  ::unlink(cmdFile.c_str());
}

// Step 17: the directories of the environment variable INCLUDE.
void IncludeEnvAdd(const RunContext& ctx, Sys& sys) {
  if (!OptionOn(ctx, "OPT_BOX_INCL") && !OptionOn(ctx, "OPT_BOX_USE")) return;
  const std::string include = sys.envGet("INCLUDE").value_or("");
  if (include.empty()) return;
  for (const auto& dir : IncludeEnvDirs(include, ctx.layout.platform, [&sys](const std::string& d) {
         return sys.shortPathGet(d);
       })) {
    ctx.run.incdirs.push_back(dir);
    if (!ctx.run.PushedInc) ctx.run.Incinfo.push_back("-I" + dir);
  }
  ctx.run.PushedInc = true;
}

// Step 18: the include tree. The include tool takes all the files in one run (a few, for a
// very long list) and writes what one run per file would, one after the other, into the
// report. None when the report is off.

// The use hierarchy beside the analyzer: the include tool's runs it needs (none when the
// report is off), then its tree and report, made on a worker thread as soon as they have
// ended, while the analyzer still runs; the store takes the report once the analyzer's
// output is known to be good.
class UseBeside {
 public:
  UseBeside(const RunContext& ctx, const std::vector<std::string>& files)
      : reports_(ctx.ports.runReports), files_(files) {
    if (!OptionOn(ctx, "OPT_BOX_USE") || !reports_.useToolRuns) return;
    runs_ = reports_.useToolRuns(files);
    for (auto& run : runs_) run.ended = [this](std::optional<int> status) { Ended(status); };
  }
  UseBeside(const UseBeside&) = delete;
  UseBeside& operator=(const UseBeside&) = delete;

  const std::vector<ProcessRun>& Runs() const { return runs_; }

  // Waits for the report under way: no thread of the run outlives the wait.
  void MakeWait() {
    if (!job_) return;
    job_->Wait(nullptr, kJobPollMs);
    job_.reset();
  }

  // The report (made now when it was not made beside the analyzer) to the store.
  void ReportTake() {
    if (!made_) {
      UtilHook(reports_.usePrepare, files_);
      UtilHook(reports_.useMake, statuses_);
    }
    UtilHook(reports_.useTake);
  }

 private:
  static constexpr int kJobPollMs = 15;

  void Ended(std::optional<int> status) {
    statuses_.push_back(status);
    if (statuses_.size() < runs_.size() || !reports_.useMake) return;
    made_ = true;
    // The input is taken here, on the main thread; the worker makes the report from it alone.
    UtilHook(reports_.usePrepare, files_);
    job_ = std::make_unique<UtilBackgroundJob>(
        [make = reports_.useMake, statuses = statuses_](UtilBackgroundJob&) { make(statuses); });
  }

  const RunReportsPort& reports_;
  const std::vector<std::string>& files_;
  std::vector<ProcessRun> runs_;
  std::vector<std::optional<int>> statuses_;
  std::unique_ptr<UtilBackgroundJob> job_;
  bool made_ = false;
};

// Every file the run made in the private directory: what was not there before it.
void RunFilesDelete(const RunContext& ctx, const std::set<std::string>& before) {
  for (const auto& path : PrivateFiles(ctx))
    if (!before.count(path)) ::unlink(path.c_str());
}

// The window after a run that has started its programs: the Go button and the Run menu back,
// every command off but Exit and Help until the next state.
void RunEnd(const RunContext& ctx) {
  ctx.run.running = false;
  UtilHook(ctx.ports.states.runEnded);
}

// A run that failed after the window went non-functional: it stays so, and says it.
void RunFailed(const RunContext& ctx) {
  RunEnd(ctx);
  UtilHook(ctx.ports.runReports.textsForget);
  RunStatus(ctx, ctx.session.ProjectName + " - Analysis failed");
}

// Step 16's guard: the output is read only when it is a regular file within the size limit (a
// FIFO would block the window, a link to a device would never end). A missing output is left
// to the fatal check. False after the run failed with a dialog; the output, a name in the
// private report directory, goes then.
bool AnalyzerOutputUsable(const RunContext& ctx, const std::string& out) {
  const std::string problem = AnalyzerOutputProblem(out, ctx.layout.MAX_FILE_READ_SIZE);
  if (problem.empty()) return true;
  ::unlink(out.c_str());
  UtilHook(ctx.ports.runReports.purgeAll);
  RunFailed(ctx);
  RunErrorDialog(ctx, problem);
  return false;
}

// Step 20: the fatal-failure dialog.
void FatalFailureShow(const RunContext& ctx) {
  UtilHook(ctx.ports.runReports.purgeAll);
  RunFailed(ctx);
  RunErrorDialog(ctx, RunFatalFailureText());
}

// Step 22: back to work with the new reports.
void RunFinish(const RunContext& ctx) {
  RunEnd(ctx);
  UtilHook(ctx.ports.runReports.textsForget);
  UtilHook(ctx.ports.states.runOver);
  UtilHook(ctx.calls.helpImageEnable);
  RunStatus(ctx, ctx.session.ProjectName + " - Analyzed");
  UtilHook(ctx.ports.states.reportsLoaded);
  auto& reports = ctx.ports.projectReports;
  UtilHook(reports.windowStateUpdate);
  UtilHook(reports.clearAll);
  UtilHook(reports.backgroundSetAll, std::string("white"));
  UtilHook(reports.loadAll, true);
}

// Step 23: the user's whole file list and its selection again after a component test, however
// the run ended.
void FileListRestore(const RunContext& ctx) {
  if (!ctx.run.RanCT) return;
  UtilHook(ctx.ports.files.restore, ctx.run.fileListBeforeComponent, ctx.run.selectionBeforeComponent);
  if (ctx.ports.states.fileListChanged) ctx.ports.states.fileListChanged();
  ctx.run.RanCT = false;
}

// A stopped run: every file it made in the private directory goes, the previous reports
// come back, and the window is usable again.
void RunStopped(const RunContext& ctx, const std::set<std::string>& before) {
  RunFilesDelete(ctx, before);
  RunEnd(ctx);
  const bool previous = ctx.ports.runReports.textsRestore && ctx.ports.runReports.textsRestore();
  UtilHook(ctx.ports.states.runOver);
  UtilHook(ctx.ports.projectReports.windowStateUpdate);
  FileListRestore(ctx);
  RunStatus(ctx, ctx.session.ProjectName + " - Analysis stopped" +
                     (previous ? ": the reports shown are the previous run's" : ""));
}

// A run that changed settings of the project (a preprocessor that was not found turned off,
// the cross reference turned off at the component note, the include tool's "-i") says which
// after what the status line says; those changes make the project count as changed.
void RunSettingsChangedSay(const RunContext& ctx, const ProjectRecord& before) {
  const std::vector<std::string> changed = ProjectSettingsChanged(before, ctx.project.Project);
  if (changed.empty()) return;
  std::string names;
  for (const std::string& name : changed) names += (names.empty() ? "" : ", ") + name;
  RunStatus(ctx, (ctx.calls.statusText ? ctx.calls.statusText() : std::string()) + "; changed by the run: " + names);
}

}  // namespace

std::vector<std::string> AnalyzerArgv(const std::string& program, const std::string& base, const std::string& globcpp,
                                      const std::string& cmdFile, Platform p, const std::string& pf) {
  std::vector<std::string> argv{program, AnalyzerArgNormalise("-r" + base + ".out", p, pf)};
  // The preprocessor's options go as the user wrote them, blanks and double quotes included.
  if (!globcpp.empty()) argv.push_back(ArgCppOptionsArg(globcpp));
  argv.push_back(AnalyzerArgNormalise("-E" + cmdFile, p, pf));
  return argv;
}

std::vector<ProcessRun> IncludeTreeRuns(const ProjectRecord& project, const Layout& layout,
                                        const std::vector<std::string>& incinfo, const std::vector<std::string>& files,
                                        const std::string& base) {
  const auto on = [&project](const char* key) { return UtilRecordFlagOn(project, key); };
  if (!on("OPT_BOX_INCL")) return {};
  std::vector<std::string> options{layout.SysBinDir + layout.slash + "qzfs1", "-H"};
  if (on("OPT_BOX_IGNORE_VMS_LOGICALS") || on("OPT_BOX_IGNORE_PATHS")) options.push_back("-i");
  options.insert(options.end(), incinfo.begin(), incinfo.end());
  options.push_back("--");
  std::vector<ProcessRun> runs;
  for (const auto& batch : UtilArgBatches(files)) {
    std::vector<std::string> argv = options;
    argv.insert(argv.end(), batch.begin(), batch.end());
    runs.push_back({argv, {.stdoutPath = "/dev/null", .stderrPath = base + ".inc", .stderrAppend = true}});
  }
  return runs;
}

std::string AnalyzerArgNormalise(const std::string& arg, Platform p, const std::string& pf) {
  std::string out;
  const char slash = PlatformSlash(p);
  for (char c : arg) {
    const bool sep = c == '/' || c == '\\';
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    if (sep && !out.empty() && out.back() == slash) continue;
    out += sep ? slash : c;
  }
  return p == Platform::Windows ? ProgramFilesReplace(out, pf) : out;
}

std::string AnalyzerCommandLogLine(const std::vector<std::string>& argv, int cppIndex) {
  std::string line;
  for (int i = 0; i < static_cast<int>(argv.size()); ++i) {
    if (i) line += ' ';
    if (i == cppIndex && argv[i].rfind("-Mcpp:", 0) == 0) line += "-Mcpp:\"" + argv[i].substr(6) + "\"";
    else line += argv[i];
  }
  return line;
}

std::vector<std::string> IncludeEnvDirs(const std::string& include, Platform p,
                                        const std::function<std::string(const std::string&)>& shortName) {
  std::vector<std::string> dirs;
  const char sep = PlatformDirSepEnv(p), slash = PlatformSlash(p);
  for (const std::string_view piece : TextSplit(include, sep)) {
    std::string dir(piece);
    if (!dir.empty() && dir.back() == slash) dir.pop_back();
    if (p == Platform::Windows && shortName) dir = shortName(dir);
    if (!dir.empty() && FileIsDirectory(dir)) dirs.push_back(dir);
  }
  return dirs;
}

std::string AnalyzerProgressText(std::string_view tail, bool whole) {
  constexpr std::string_view kWord = "Analyzing ";
  constexpr std::size_t kNameMax = 60;
  std::size_t end = tail.rfind('\n');
  while (end != std::string_view::npos) {
    const std::size_t begin = tail.rfind('\n', end == 0 ? 0 : end - 1);
    const bool first = begin == std::string_view::npos || end == 0;
    const std::size_t start = first ? 0 : begin + 1;
    std::string_view line = tail.substr(start, end - start);
    if (first && !whole) return "";
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::string step = AnalyzerStepProgressText(line); !step.empty()) return step;
    // "Analyzing " digits " of " digits ": " name
    std::size_t i = kWord.size();
    auto digits = [&](std::size_t& at) {
      const std::size_t from = at;
      while (at < line.size() && at - from < 10 && IsAsciiDigit(line[at])) ++at;
      return at > from && (at == line.size() || !IsAsciiDigit(line[at]));
    };
    std::size_t n = i;
    if (line.substr(0, kWord.size()) == kWord && digits(n) && line.substr(n, 4) == " of ") {
      std::size_t m = n + 4;
      if (digits(m) && line.substr(m, 2) == ": " && line.size() > m + 2) {
        std::string name(line.substr(m + 2));
        if (name.size() > kNameMax) {
          std::size_t cut = name.size() - (kNameMax - 3);
          while (cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) ++cut;
          name = "..." + name.substr(cut);
        }
        for (char& c : name)
          if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        return std::string(line.substr(0, m + 2)) + name;
      }
    }
    if (first) return "";
    end = begin;
  }
  return "";
}

namespace {

// The marker at the start of a line of `text`; `lineStart` says whether the text's first byte
// starts a line (it does not when the text is the tail of a longer one).
bool FatalMarkerAtLineStart(std::string_view text, bool lineStart) {
  const std::string lower = TextLowerCopy(text);
  for (std::size_t at = lower.find("brask"); at != std::string::npos; at = lower.find("brask", at + 1)) {
    if (at == 0 ? !lineStart : lower[at - 1] != '\n') continue;
    std::size_t i = at + 5;
    while (i < lower.size() && std::isspace(static_cast<unsigned char>(lower[i]))) ++i;
    if (lower.compare(i, 8, "(fatal):") == 0) return true;
  }
  return false;
}

}  // namespace

bool AnalyzerFatalMarkerFind(std::string_view text) { return FatalMarkerAtLineStart(text, true); }

bool AnalyzerOutputFatal(const std::string& path) {
  FileReadResult why;
  const int fd = FileOpenRegular(path, why);
  if (fd < 0) return true;
  // Read in blocks with an overlap, so a long output is never held whole.
  std::string carry;
  bool carryAtLineStart = true;
  std::vector<char> block(1 << 20);
  bool fatal = false;
  for (;;) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fatal = true;
    if (n <= 0) break;
    std::string text = carry + std::string(block.data(), static_cast<std::size_t>(n));
    if ((fatal = FatalMarkerAtLineStart(text, carryAtLineStart))) break;
    if (text.size() > 256) {
      carryAtLineStart = text[text.size() - 257] == '\n';
      carry = text.substr(text.size() - 256);
    } else {
      carry = text;
    }
  }
  ::close(fd);
  return fatal;
}

std::string AnalyzerOutputProblem(const std::string& path, long long maxBytes) {
  FileReadResult why;
  const int fd = FileOpenRegular(path, why);
  if (fd < 0) {
    if (why.status == FileReadStatus::Missing) return "";
    return "The analyzer's output \"" + path + "\" can't be read:\n" + why.error;
  }
  struct stat st {};
  const bool large = ::fstat(fd, &st) == 0 && st.st_size > maxBytes;
  ::close(fd);
  if (!large) return "";
  return "The analyzer's output \"" + path + "\" is too large:\n" + std::to_string(st.st_size) +
         " bytes, more than " + std::to_string(maxBytes);
}

namespace {

// Steps 1 to 22: the run from its checks to the loading of the new reports; it may stop at
// any step, and Stop may end it while its programs run.
void RunSteps(const RunContext& ctx, Sys& sys) {
  // The check's own status line reset would read "Ready" while Go prepares: only a closed
  // project goes through it, for its warning.
  if (!ctx.session.ProjIsOpen) {
    UtilHook(ctx.calls.projectOpenVerify);
    return;
  }
  RunPrepare(ctx, sys);
  std::vector<std::string> files;
  const std::string cmdFile = RunInputsMake(ctx, files);
  if (cmdFile.empty()) {
    UtilHook(ctx.ports.runReports.textsForget);
    return;
  }
  RunStatus(ctx, "Analysis in progress...");
  ctx.run.running = true;
  ctx.run.stopRequested = false;
  UtilHook(ctx.ports.states.runStarted);
  const std::set<std::string> before = PrivateFiles(ctx);
  const std::string base = ReportBase(ctx);
  if (!RunOldFilesDelete(ctx, base)) {
    ::unlink(cmdFile.c_str());
    RunFailed(ctx);
    return;
  }
  IncludeEnvAdd(ctx, sys);
  UseBeside use(ctx, files);
  AnalyzerRun(ctx, base, cmdFile,
              {IncludeTreeRuns(ctx.project.Project, ctx.layout, ctx.run.Incinfo, files, base), use.Runs()});
  use.MakeWait();
  if (!ctx.run.stopRequested) {
    if (!AnalyzerOutputUsable(ctx, base + ".out")) {
      RunFilesDelete(ctx, before);  // what the include tool made goes with the output
      return;
    }
    UtilHook(ctx.ports.runReports.removeTripleNewlines, base + ".out");
    if (OptionOn(ctx, "OPT_BOX_USE") && !ctx.run.stopRequested) use.ReportTake();
  }
  if (ctx.run.stopRequested) {
    RunStopped(ctx, before);
    return;
  }
  if (AnalyzerOutputFatal(base + ".out")) {
    FatalFailureShow(ctx);
    return;
  }
  ::unlink((base + ".out").c_str());
  RunFinish(ctx);
}

}  // namespace

void AnalyzerStop(const RunContext& ctx) {
  if (!ctx.run.running || ctx.run.stopRequested) return;
  ctx.run.stopRequested = true;
  RunStatus(ctx, "Stopping the analysis...");
}

void AnalyzerExecute(const RunContext& ctx, Sys& sys) {
  if (ctx.run.running) return;  // one run at a time, whatever asks for a second
  const ProjectRecord before = ctx.project.Project;
  // Every step turns the event loop (status line, clearing the views): from the first one
  // on the window takes only what it takes during the run, so a close request or a key
  // pressed right after Go waits until the run has ended. A run refused before it started
  // leaves the window as it was; the state operations of a run that started set it.
  UtilHook(ctx.calls.runBusy);
  RunSteps(ctx, sys);
  UtilHook(ctx.calls.runIdle);
  FileListRestore(ctx);
  RunSettingsChangedSay(ctx, before);
}
