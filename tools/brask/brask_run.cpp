/*
 * Takes an argument list to an exit status: switches and the command file fill one Options, each
 * source is loaded, scanned and parsed into one shared Program, and the analysis adds its findings
 * before any report is made. The order matters, since loading, scanning and parsing append to the
 * same lists, and sizes noted between the steps tell which entries came from where. Progress and
 * failures go to one Console. An unreadable source is passed over while another can be read, and a
 * report that fails does not stop the ones after it, but it does decide the status.
 */
#include "brask_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "analysis.h"
#include "banner.h"
#include "command_file.h"
#include "console.h"
#include "file_io.h"
#include "loader.h"
#include "parser.h"
#include "portability.h"
#include "report_sarif.h"
#include "reports.h"
#include "report_writer.h"
#include "scanner.h"
#include "text_util.h"

namespace brask {

namespace {

void PrintBanner() {
  std::printf("%s\n", BannerLine().c_str());
  std::printf("Usage: brask [-r<console file>] [-Mcpp:<options>] -E<command file>\n");
  std::printf("       brask [switches] source...\n");
}

// The whole text is the format string of a printf without arguments, so a literal percent sign
// added here must be doubled.
void PrintHelp() {
  std::printf(
      "Usage: brask [SWITCH]... SOURCE...\n"
      "  or:  brask -r<console file> [-Mcpp:<options>] -E<command file>\n"
      "Check Fortran sources (free and fixed form) and write the analysis, statistics,\n"
      "cross-reference and call-tree reports.\n"
      "\n"
      "  -E<file>       read switches (one a line, after \"!\" comment lines) and sources\n"
      "  -r<file>       write the console output to <file>\n"
      "  -S<base>       base name of the reports: <base>.lnt .stt .xrf .tre (default brask)\n"
      "  -sarif<file>   also write the reported findings as a SARIF 2.1.0 log; file URIs\n"
      "                 are relative to the current directory, the project folder\n"
      "  -x -s -t       cross reference, statistics, call tree (--x, --s, --t: off)\n"
      "  -w -f          report warnings, FYIs (--w, --f: off)\n"
      "  -u -g -m       data usage, global, implicit typing checks (--u, --g: off)\n"
      "  -O<n> -O+<n>   switch message <n> off or on (-O0, -O+0: all)\n"
      "  -I<dir> -D<symbol>[=<value>] -U<symbol>   include folders and preprocessor symbols\n"
      "  -p -#<program> -Mcpp:<options>            run the sources through a preprocessor\n"
      "  -Rfree -Rfixed -e -d                      source form, 132 columns, debug lines\n"
      "      --help     display this help and exit\n"
      "      --version  output version information and exit\n"
      "\n"
      "Exit status:\n"
      " 0  the run ended and reported no error\n"
      " 1  the run failed (no command file, no readable source, a report not written);\n"
      "    the console output ends with \"brask (fatal): reason\"\n"
      " 2  the run ended and reported at least one ERROR finding\n");
}

void PrintVersion() {
  std::printf("brask (Kelvane) %s\n", kCoreRevision);
  std::printf("Fortran source analyzer of the Kelvane install.\n");
}

// Reads the command line and the command file into `opt`; false (with the
// fatal marker on the console) when the command file cannot be read.
bool ReadArguments(const std::vector<std::string>& args, Options& opt, Console& console) {
  for (const auto& a : args) OptionApply(opt, a);
  // Without a command file, the switches and sources of the command line are the whole input.
  if (opt.commandFile.empty()) return true;
  std::vector<std::string> fileArgs;
  std::string error;
  if (!CommandFileRead(opt.commandFile, fileArgs, error)) {
    ConsoleFatal(console, "cannot read command file \"" + opt.commandFile + "\": " + error);
    return false;
  }
  // Copied because a -E line within the file overwrites opt.commandFile while its switches are
  // applied.
  const std::string commandFile = opt.commandFile;
  for (const auto& a : fileArgs) OptionApply(opt, a);
  // With a.cmd holding the line -Eb.cmd, the name is now b.cmd: the problem quotes b.cmd, then
  // a.cmd is put back, so that RunFiles later protects the file that was really read. The message
  // has to be built before the name is restored.
  if (opt.commandFile != commandFile) {
    opt.problems.push_back("switch -E" + opt.commandFile + " ignored: command files do not nest");
    opt.commandFile = commandFile;
  }
  return true;
}

void LoadAndParse(Program& prog, const Options& opt, ProcessRunner& runner, const std::string& selfPath,
                  Console& console) {
  ScanOptions scanOpt;
  scanOpt.debugLines = opt.debugLines;
  scanOpt.columns132 = opt.columns132;
  const std::string total = std::to_string(opt.sources.size());
  std::size_t number = 0;
  for (const std::string& path : opt.sources) {
    ++number;
    // Both sizes are taken before the load, which appends to these lists. If 120 lines are held
    // and this file brings 80, the scan gets the range 120 to 200.
    const std::size_t firstLine = prog.src.lines.size();
    const std::size_t fileFindings = prog.findings.size();
    // The number has already advanced, so after an unreadable second source of five the next one
    // is announced as 3 of 5.
    if (!SourceLoad(prog, path, opt, runner, selfPath)) {
      ConsoleNote(console, "brask: cannot read " + path);
      continue;
    }
    ConsoleNote(console, "Analyzing " + std::to_string(number) + " of " + total + ": " + path);
    // The top just loaded is the last one, and the same index serves prog.stats, so the two lists
    // have to stay in step.
    const auto topIndex = static_cast<std::uint32_t>(prog.tops.size() - 1);
    const ScanResult scan =
        Scan(prog.src, static_cast<std::uint32_t>(firstLine), static_cast<std::uint32_t>(prog.src.lines.size()), scanOpt);
    FileStats& stats = prog.stats[topIndex];
    stats.code = scan.counts.code;
    // Directive lines count as comments in the statistics.
    stats.comment = scan.counts.comment + scan.counts.directive;
    stats.blank = scan.counts.blank;
    for (const ScanProblem& problem : scan.problems) {
      FindingAdd(prog, problem.message, prog.tops[topIndex], problem.loc,
                 problem.message == kMsgPastColumn ? std::to_string(problem.loc.col) : "");
    }
    // Taken between scan and parse: findings from fileFindings up to findingsBefore belong to the
    // loader and scanner, and those the parser adds after them are left as they are.
    const std::size_t unitsBefore = prog.units.size();
    const std::size_t findingsBefore = prog.findings.size();
    ParseSource(prog, topIndex, scan);
    // Findings of the loader and the scanner learn their unit from the
    // parsed units; the last unit that spans the line is the innermost.
    for (std::size_t i = fileFindings; i < findingsBefore; ++i) {
      Finding& f = prog.findings[i];
      if (!f.hasLoc) continue;
      for (std::size_t u = unitsBefore; u < prog.units.size(); ++u) {
        const Unit& unit = prog.units[u];
        // A unit whose end was not found counts as reaching past every later line.
        if (unit.loc.line <= f.loc.line && (!unit.hasEnd || f.loc.line <= unit.endLoc.line)) {
          f.unit = static_cast<int>(u);
        }
      }
    }
  }
}

// The files the run read, which its reports must never replace.
KeptFiles RunFiles(const Program& prog, const Options& opt) {
  KeptFiles kept;
  for (const auto& file : prog.src.files) kept.Add(file.path);
  // The sources as named on input are added too, which covers those that could not be loaded.
  for (const auto& source : opt.sources) kept.Add(source);
  if (!opt.commandFile.empty()) kept.Add(opt.commandFile);
  return kept;
}

// A report that cannot be written fails the run: the front end would
// otherwise show an empty report as a successful analysis. `produce` hands the text to the
// file a piece at a time.
using ReportPut = std::function<bool(std::string_view)>;
void WriteReport(const std::string& path, const std::function<bool(const ReportPut& put)>& produce, const KeptFiles& kept,
                 Console& console) {
  std::string error = ReportTargetProblem(path, kept);
  // A target that is refused is never opened and `produce` does not run; that refusal and a failed
  // write end in the same fatal message.
  if (error.empty() && FileWriteReplacingSent(path, produce, error)) return;
  ConsoleFatal(console, "cannot write report \"" + path + "\": " + error);
}

void WriteFile(const std::string& path, const std::string& text, const KeptFiles& kept, Console& console) {
  WriteReport(path, [&text](const ReportPut& put) { return put(text); }, kept, console);
}

}  // namespace

namespace {

// Ends the process with `status` when asked to (see BraskRun), else gives it back.
int Done(int status, bool exitWhenDone) {
  // _Exit runs no destructors or atexit handlers and need not flush stdio, hence the fflush of all
  // output streams first. Anything that must reach a file has to be finished before this call.
  if (!exitWhenDone) return status;
  std::fflush(nullptr);
  std::_Exit(status);
}

// Only the end of a full run goes through Done; the early failures return 1 to the caller even
// when exitWhenDone is set.
int Run(const std::vector<std::string>& args, Options& opt, Console& console, ProcessRunner& runner,
        const std::string& selfPath, bool exitWhenDone) {
  ConsoleNote(console, BannerLine());
  if (!ReadArguments(args, opt, console)) {
    ConsoleFlush(console, opt.outputFile);
    return 1;
  }
  // Streaming starts only now because -r may also stand in the command file, so the output name is
  // not settled earlier.
  ConsoleStream(console, opt.outputFile);
  for (const auto& p : opt.problems) ConsoleNote(console, "brask: " + p);
  if (opt.sources.empty()) {
    ConsoleFatal(console, "no source files given");
    ConsoleFlush(console, opt.outputFile);
    return 1;
  }
  Program prog;
  LoadAndParse(prog, opt, runner, selfPath, console);
  const bool anyRead = std::any_of(prog.stats.begin(), prog.stats.end(), [](const FileStats& s) { return s.read; });
  if (!anyRead) {
    ConsoleFatal(console, "no readable source file");
    ConsoleFlush(console, opt.outputFile);
    return 1;
  }
  const Analysis analysis = Analyze(prog, opt, ConsoleProgress(console, "Resolving", "units"));
  PortabilityChecks(prog, opt);
  // Selection follows the checks, so that findings they add are included in the reports and in the
  // counts behind the exit status.
  const Reported reported = FindingsSelect(prog, opt);
  // Asked for once, so that the reports of one run carry the same date.
  const std::string date = ReportDate();
  const std::string base = opt.reportBase.empty() ? std::string("brask") : opt.reportBase;
  const KeptFiles kept = RunFiles(prog, opt);
  WriteFile(base + ".lnt", ReportAnalysis(prog, reported, opt, date), kept, console);
  if (opt.statistics) WriteFile(base + ".stt", ReportStatistics(prog, analysis, reported, opt, date), kept, console);
  // The cross reference, by far the largest report, is written as it is made, so that its
  // text is never held whole beside the model.
  if (opt.xref)
    WriteReport(
        base + ".xrf",
        [&](const ReportPut& put) {
          // Captures by reference are sound here because WriteReport runs the producer before it
          // returns.
          return ReportXrefSend(prog, analysis, opt, date, put, ConsoleProgress(console, "Cross-referencing", "names"));
        },
        kept, console);
  if (opt.callTree) WriteFile(base + ".tre", ReportCallTree(prog, analysis, opt, date), kept, console);
  if (!opt.sarifFile.empty()) WriteFile(opt.sarifFile, ReportSarif(prog, reported, "."), kept, console);
  ConsoleNote(console, "brask: " + Counted(reported.errors, "error") + ", " + Counted(reported.warnings, "warning") +
                           ", " + Counted(reported.fyis, "FYI"));
  ConsoleFlush(console, opt.outputFile);
  // A fatal message outranks the findings: three errors with an unwritten .xrf give 1, three
  // errors with every report written give kExitErrorsFound, and warnings alone give 0.
  if (console.fatal) return Done(1, exitWhenDone);
  return Done(reported.errors > 0 ? kExitErrorsFound : 0, exitWhenDone);
}

}  // namespace

int BraskRun(const std::vector<std::string>& args, ProcessRunner& runner, const std::string& selfPath,
             bool exitWhenDone) {
  if (args.empty()) {
    PrintBanner();
    return 0;
  }
  // Looks for the exact word anywhere on the command line, ahead of all other switches, so --help
  // wins over --version and neither starts a run. The command file has not been read at this
  // point.
  const auto given = [&](const char* word) { return std::find(args.begin(), args.end(), word) != args.end(); };
  if (given("--help")) {
    PrintHelp();
    return 0;
  }
  if (given("--version")) {
    PrintVersion();
    return 0;
  }
  // Both are declared outside the try block so that the handler can still reach the console and
  // the output file name after Run's locals are destroyed.
  Options opt;
  Console console;
  try {
    return Run(args, opt, console, runner, selfPath, exitWhenDone);
  } catch (const std::bad_alloc&) {
    // The run's data is gone with the stack; what is left is enough to say why the run ended,
    // in the console file that the front end reads.
    ConsoleOutOfMemory(console, opt.outputFile);
    return 1;
  }
}

}  // namespace brask
