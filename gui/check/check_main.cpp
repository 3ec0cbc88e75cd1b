#include "check/check_main.h"

#include <csignal>
#include <filesystem>
#include <iostream>

#include "base/file_read.h"
#include "base/file_write.h"
#include "base/text_case.h"
#include "base/text_lines.h"
#include "check/check_findings.h"
#include "check/check_options.h"
#include "check/check_progress.h"
#include "check/check_run.h"
#include "check/check_targets.h"
#include "reports/text/report_target.h"
#include "util/diag.h"
#include "util/layout.h"
#include "util/random.h"
#include "util/startup.h"
#include "util/sys.h"

namespace {

namespace fs = std::filesystem;

// The analysis report already in the output folder, when it is one the program saved.
std::optional<std::string> PreviousReport(const std::string& path) {
  FileReadResult read = FileReadRegular(path);
  if (!read.ok() || read.bytes.empty() || !ReportSavedQuery(kReportAnalysis, read.bytes)) return std::nullopt;
  return std::move(read.bytes);
}

// Where the report goes: DIR/NAME.EXT.
std::string ReportTarget(const CheckRunResult& run, const std::string& dir, const CheckReport& r) {
  return (fs::path(dir) / (run.projectName + "." + r.entry.exten)).string();
}

// Every report's file in the output folder, whether the check writes it or not.
std::vector<std::string> ReportTargets(const CheckRunResult& run, const std::string& dir) {
  std::vector<std::string> targets;
  for (const CheckReport& r : run.reports) targets.push_back(ReportTarget(run, dir, r));
  return targets;
}

// The reports written as Save All writes them: an enabled report the run made goes to
// DIR/NAME.EXT unless a file there is not the program's. The paths refused; the failure of a
// write in `error`.
std::vector<std::string> ReportsWrite(const CheckRunResult& run, const std::string& dir, std::string& error) {
  std::vector<std::string> refused;
  for (const CheckReport& r : run.reports) {
    if (!r.enabled || !r.loaded) continue;
    const std::string target = ReportTarget(run, dir, r);
    if (!ReportTargetReplaceable(r.entry.key, target, run.projectFiles)) {
      refused.push_back(target);
      continue;
    }
    const FileWriteResult written = UtilFileWriteStaged(target, r.text);
    if (!written.ok()) {
      error = "can't write " + target + ": " + written.error;
      break;
    }
  }
  return refused;
}

const CheckReport* AnalysisReport(const CheckRunResult& run) {
  for (const CheckReport& r : run.reports)
    if (r.entry.key == kReportAnalysis) return &r;
  return nullptr;
}

MessagesOff ProjectMessagesOff(const ProjectRecord& project) {
  const auto value = [&project](const char* key) {
    const auto found = project.find(key);
    return found == project.end() ? std::string() : found->second;
  };
  return MessagesOffOf({value("SWITCH_LIST_DISABLE"), value("SWITCH_LIST_ENABLE")});
}

// A reason of several lines (a dialog's text) as one line of the log.
std::string OneLine(const std::string& text) {
  std::string line;
  for (std::string_view part : TextLines(text)) {
    part = TextTrimView(part);
    if (part.empty()) continue;
    if (!line.empty()) line += line.ends_with(':') ? " " : ": ";
    line += part;
  }
  return line;
}

int Refuse(const std::string& reason) {
  std::cerr << "kelvane --check: " << OneLine(reason) << '\n';
  return 1;
}

// Why the check cannot write where it was told, before the run: the output folder given, the
// SARIF log's folder.
std::string PlacesProblem(const CheckOptions& o) {
  if (!o.outDir.empty())
    if (std::string problem = CheckFolderProblem("the output folder", o.outDir); !problem.empty()) return problem;
  return o.sarif.empty() ? "" : CheckSarifPlaceProblem(o.sarif);
}

// The signal that interrupts the check (Ctrl-C, a CI runner's SIGTERM); 0 while none came.
volatile std::sig_atomic_t interruptSignal = 0;

void InterruptNote(int signal) { interruptSignal = signal; }

// From now on SIGINT and SIGTERM stop the run's programs and let the check clean up (its
// private folder goes, nothing is written) instead of ending it at once with the analyzer
// left running. A signal that the check was started ignoring (a background job of a script
// ignores SIGINT) stays ignored.
void InterruptsCatch() {
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = InterruptNote;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

// The check after start-up: the run, the findings, the reports and the SARIF log written.
// Everything that can refuse the check's writes does so before the first one.
int CheckBody(const CheckOptions& o, const Layout& layout, UtilRand& rand, Diag& diag, Sys& sys) {
  if (const std::string problem = PlacesProblem(o); !problem.empty()) return Refuse(problem);
  CheckProgressLine progress(o.quiet);
  CheckRunInput in{.project = o.project};
  if (!o.sarif.empty()) in.sarifTemp = layout.ReportTmpDir + layout.slash + "check.sarif";
  in.progress = [&progress](const std::string& text) { progress.Show(text); };
  in.interrupted = [] { return interruptSignal != 0; };
  InterruptsCatch();
  const CheckRunResult run = CheckRun(in, layout, rand, diag, sys);
  progress.Clear();
  if (run.interrupted) {
    Refuse(run.problem);
    return 128 + interruptSignal;  // the shells' status of a program ended by that signal
  }
  if (!run.problem.empty()) return Refuse(o.project + ": " + run.problem);
  const CheckReport* analysis = AnalysisReport(run);
  if (!analysis || !analysis->loaded) return Refuse(o.project + ": the analyzer wrote no analysis report");
  const std::string dir = o.outDir.empty() ? fs::path(o.project).parent_path().string() : o.outDir;
  if (const std::string problem = CheckFolderProblem("the output folder", dir); !problem.empty())
    return Refuse(problem);
  if (!o.sarif.empty())
    if (const std::string problem = CheckSarifTargetProblem(o.sarif, o.project, run.projectFiles, ReportTargets(run, dir));
        !problem.empty())
      return Refuse(problem);
  const CheckFindings findings = CheckFindingsOf(analysis->text, PreviousReport(ReportTarget(run, dir, *analysis)),
                                                 run.fileList, o.project, ProjectMessagesOff(run.project),
                                                 run.includeFind);
  std::string error;
  const std::vector<std::string> refused = ReportsWrite(run, dir, error);
  if (error.empty() && !o.sarif.empty()) {
    if (std::string copied = UtilFileCopyAtomic(in.sarifTemp, o.sarif); !copied.empty())
      error = "can't write " + o.sarif + ": " + copied;
  }
  // A reader that stops early (| head) ends the printing, not the check: without this the
  // signal would stop the program, and the launcher would report that as a failure to start.
  // Set only now, so the analyzer and the tools still start with the default.
  ::signal(SIGPIPE, SIG_IGN);
  for (const std::string& line : findings.lines) std::cout << line << '\n';
  std::cout << CheckSummaryLine(run.projectName, findings) << '\n' << std::flush;
  for (const std::string& path : refused)
    std::cerr << "kelvane --check: " << path << " is not a report that Kelvane wrote, so it was not replaced\n";
  if (!error.empty()) return Refuse(error);
  return CheckExitStatus(findings, o.failOn);
}

}  // namespace

bool CheckRequested(const std::vector<std::string>& args) { return args.size() >= 2 && args[1] == "--check"; }

bool UsageRequested(const std::vector<std::string>& args) {
  return args.size() >= 2 && (args[1] == "--help" || args[1] == "-h");
}

std::string ProgramUsageText() {
  return "Usage: kelvane [PROJECT]    open the project (a .zpk project file or a .lst file list)\n"
         "       kelvane -blank       start with a new project, not the template\n"
         "       kelvane --check PROJECT [--out DIR] [--sarif FILE] [--fail-on error|warning|new] [--quiet]\n"
         "                            analyze the project without a window (see kelvane --check --help)\n";
}

int CheckMain(const std::vector<std::string>& args, Sys& sys) {
  std::error_code ec;
  const std::string cwd = fs::current_path(ec).string();
  const CheckOptionsParsed parsed =
      CheckOptionsParse(std::vector<std::string>(args.begin() + (args.size() >= 2 ? 2 : 0), args.end()), cwd);
  if (!parsed.options) {
    std::cerr << "kelvane --check: " << parsed.error << "\n\n" << CheckUsageText();
    return 1;
  }
  const CheckOptions& o = *parsed.options;
  if (o.help) {
    std::cout << CheckUsageText();
    return 0;
  }
  Diag diag;
  Layout layout;
  UtilRand rand;
  int status = 1;
  const int guarded = UtilRunGuarded(diag, layout, [&] {
    UtilStartupWithoutSettings(diag, layout, sys, {args.front()});
    UtilInit(layout, rand, sys);
    status = CheckBody(o, layout, rand, diag, sys);
  });
  return guarded != 0 ? guarded : status;
}
