// The batch check's run: the project read as Open reads it, and then the very steps of Go
// (AnalyzerExecute) over a context of the check's own state, whose ports take what the
// window would show: the progress for the terminal, the dialogs as the reason the check
// could not run, the new reports as texts prepared as the report store prepares them.
// Nothing here starts the toolkit.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "check/check_findings.h"
#include "profile/brask_reports.h"
#include "project/project_store.h"
#include "reports/text/report_markup.h"

class Sys;
struct Diag;
struct Layout;
struct UtilRand;

struct CheckRunInput {
  std::string project;     // the project file, absolute
  std::string sarifTemp{};   // the analyzer writes its SARIF log here (empty: none)
  // The analyzer's progress ("Analyzing 812 of 2016: SRC/dtrevc.f"); unset: none.
  std::function<void(const std::string& text)> progress{};
  // Asked while the run's programs run: true stops them as Stop does (Ctrl-C); unset: never.
  std::function<bool()> interrupted{};
};

// One report of the run, as Save All would write it.
struct CheckReport {
  ReportEntry entry;
  bool enabled = false;  // the project has it on
  bool loaded = false;   // the run wrote it (an enabled report that is not loaded stays as saved)
  std::string text{};    // prepared as the store prepares it
};

struct CheckRunResult {
  std::string problem;      // why the check could not run; empty when it ran
  bool interrupted = false; // it was stopped by `interrupted`: the programs ended, nothing kept
  std::string projectName;  // the project's name: the reports' base name
  ProjectRecord project;    // the record as the run left it
  std::vector<std::string> projectFiles;  // the project's source files, as the report names them
  std::vector<ReportFileName> fileList;   // the file list's paths and display names
  std::vector<CheckReport> reports;       // in the reports' order
  CheckIncludeFind includeFind;           // include names resolved as the window's links resolve them
};

// The run, on the layout and random generator that start-up made. The private report
// directory of the layout goes when the check's program ends (UtilRunGuarded); a fatal error
// inside the steps ends the check there with status 1.
CheckRunResult CheckRun(const CheckRunInput& in, const Layout& layout, UtilRand& rand, Diag& diag, Sys& sys);
