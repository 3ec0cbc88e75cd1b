#include "check/check_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "analysis/file_list/file_list.h"
#include "analysis/run/run_context.h"
#include "analysis/run/run_dialogs.h"
#include "analysis/run/run_execute.h"
#include "base/file_kind.h"
#include "base/file_read.h"
#include "base/file_write.h"
#include "base/text_case.h"
#include "base/text_lines.h"
#include "profile/brask_switches.h"
#include "project/option_controls.h"
#include "project/project_file.h"
#include "project/project_model.h"
#include "project/settings_file.h"
#include "reports/text/markup_parts.h"
#include "reports/text/triple_newlines.h"
#include "reports/text/use_hierarchy.h"
#include "reports/text/use_report_build.h"
#include "text_file.h"  // tools/common: source reads for the include look-up
#include "util/diag.h"
#include "util/layout.h"
#include "util/process.h"
#include "util/random.h"
#include "util/sys.h"

namespace {

// The check's own state: what the window's subsystems hold for a run.
struct CheckState {
  RunState run;
  Ports ports;
  ProjectStore project;
  OptionControls controls;
  SettingsState settings;
  ProjectSession session;
  WindowSlots window;
  std::string analyzer;
  std::vector<std::string> problems;  // the dialogs the run raised
  bool finished = false;              // the run got to loading its reports
  // The use hierarchy's link list, once the run's use hierarchy has been made and taken.
  std::vector<UseLinkEntry> useLinks;
};

// The option controls as the setup screen registers them, without widgets: the dependency
// rules decide which boxes count as on.
void ControlsRegister(CheckState& s) {
  s.controls.DependentCheckboxes = BRASK_DependentCheckboxes();
  for (const auto& [box, key] : s.project.CheckboxKeyToProjectKey) CheckboxRegister(s.controls, box, "");
  AppCheckboxSpecialUpdateAll(s.controls, s.project);
  AppCheckboxDependentSetAll(s.controls, s.project);
}

// The project read as Open reads it; the reason when it cannot be.
std::string ProjectOpen(CheckState& s, const std::string& path, const Layout& layout, Diag& diag) {
  s.project.platform = layout.platform;
  AppProjectInit(s.project);
  // The general settings at their defaults: the check reads and writes no settings file. It
  // shows no notes, so the component test's note is not asked for (every other dialog of a
  // run is a reason that it stopped).
  AppIniDefaultsFill(s.settings);
  s.settings.InitSettings["showusescanmessage"] = std::string("0");
  Diag quiet;
  quiet.ui.dialog = [&s](DialogKind, const std::string&, const std::string& text) {
    s.problems.push_back(text);
    return std::string("OK");
  };
  quiet.LogFile = diag.LogFile;
  if (!AppProjectRead(s.project, s.settings, quiet, path)) return s.problems.empty() ? "cannot read " + path : s.problems.back();
  ControlsRegister(s);
  s.session.ProjIsOpen = true;
  s.session.ProjFilePath = path;
  s.session.ProjectName = ProjectNameFromPath(path, layout.platform);
  return "";
}

// The project's files (relative ones were taken in the project file's folder when it was read),
// each a regular file that can be read; the first one that is not, named by what is wrong with it.
std::string SourcesProblem(const std::vector<std::string>& files) {
  if (files.empty()) return "the project has no source files";
  for (const std::string& f : files) {
    struct stat st {};
    if (::stat(f.c_str(), &st) != 0) return "missing source file: " + f;
    if (!S_ISREG(st.st_mode)) return "the source file " + f + " is not a regular file";
    if (::access(f.c_str(), R_OK) != 0) return "the source file " + f + " cannot be read";
  }
  return "";
}

// The analyzer's output cleaned in place, as the store cleans it.
void OutputClean(CheckState& s, const std::string& path) {
  FileReadResult read = FileReadRegular(path);
  if (!read.ok()) {
    s.problems.push_back("Cannot open R3N:\n" + path);
    return;
  }
  if (const std::string error = UtilFileWriteAtomic(path, RemoveTripleNewlinesText(read.bytes)); !error.empty())
    s.problems.push_back("Can't create file \"" + path + "\":\n" + error);
}

// The use hierarchy's steps of the run, as the window takes them: its input copied from the
// run's values on the main thread, the tree and the ".use" report beside the other reports
// made from that input alone (by the run, maybe on a worker thread), then taken here.
struct CheckUseJob {
  UseReportInput input;
  UseReportMade made;
};

void UsePortsFill(CheckState& s, const Layout& layout) {
  RunReportsPort& r = s.ports.runReports;
  auto use = std::make_shared<CheckUseJob>();
  r.usePrepare = [&s, &layout, use](const std::vector<std::string>& runFiles) {
    UseReportInput& in = use->input;
    in = {};
    in.project = s.project.Project;
    in.build.selectedFiles = runFiles;
    in.build.origFiles = s.run.Orig_files;
    in.build.incinfo = s.run.Incinfo;
    in.build.privateDir = layout.ReportTmpDir;
    in.build.platform = layout.platform;
    in.tool = layout.SysBinDir + layout.slash + "qzfs1";
    in.reportPath = layout.ReportTmpBase + ".use";
  };
  r.useMake = [use](const std::vector<std::optional<int>>& ran) { use->made = UseReportMake(use->input, ran); };
  r.useTake = [&s, use] {
    UseReportMade made = std::exchange(use->made, {});
    if (!made.tree.ok) {
      s.problems.push_back(made.tree.error);
      return;
    }
    s.useLinks = std::move(made.links);
    if (!made.copy.ok) s.problems.push_back(made.copy.fatal);
  };
}

// The ports and the run's calls: what the window would show goes to the check.
void PortsFill(CheckState& s, const Layout& layout, const CheckRunInput& in, const std::vector<std::string>& files) {
  s.ports.status.show = [progress = in.progress](const std::string& text) {
    if (progress && text.starts_with("Analyzing ")) progress(text);
  };
  s.ports.files.selected = [files] { return files; };
  s.ports.files.selectedUsable = [files] { return files; };
  s.ports.files.paths = [files] { return files; };
  s.ports.files.selection = [files] { return files; };
  s.ports.runReports.removeTripleNewlines = [&s](const std::string& path) { OutputClean(s, path); };
  s.ports.projectReports.loadAll = [&s](bool) { s.finished = true; };
  UsePortsFill(s, layout);
  s.run.ui.dialog = [&s](const std::string& title, const std::string& text, const std::string& first,
                         const std::vector<std::string>&) {
    s.problems.push_back(title + ": " + text);
    return first;
  };
  s.run.ui.error = [&s](const std::string& text) { s.problems.push_back(text); };
}

// The markup context of the store's load over the run's values.
ReportMarkupContext LoadContext(CheckState& s, const CheckRunResult& out, const Layout& layout, CtreeList& ctree,
                                std::map<std::string, std::string>& includes) {
  ReportMarkupContext ctx;
  ctx.project = &s.project.Project;
  ctx.fileList = out.fileList;
  ctx.lastFileGroup = s.run.LastFileGroup;
  ctx.incdirs = s.run.incdirs;
  ctx.ranCT = s.run.RanCT;
  ctx.frontEndRevision = layout.ProgRev;
  ctx.ctree = &ctree;
  ctx.inclist = &includes;
  ctx.useLinks = &s.useLinks;
  ctx.fileExists = [](const std::string& path) { return FileIsRegular(path); };
  ctx.fileRead = [](const std::string& path) -> std::optional<std::string> {
    kelvane::tools::ReadResult read = kelvane::tools::TextFileRead(path);
    if (read.status != kelvane::tools::ReadStatus::Ok) return std::nullopt;
    return std::move(read.text);
  };
  ctx.platform = layout.platform;
  return ctx;
}

// The include names of the findings found as the analysis report's links find them: over the
// run's values, kept after the check's state is gone.
CheckIncludeFind IncludeFindOf(const ReportMarkupContext& load, const ProjectRecord& project) {
  struct Finder {
    ProjectRecord project;
    ReportMarkupContext ctx;
    std::optional<reports_text::IncludeResolver> resolver;
  };
  auto finder = std::make_shared<Finder>();
  finder->project = project;
  finder->ctx.project = &finder->project;
  finder->ctx.fileList = load.fileList;
  finder->ctx.incdirs = load.incdirs;
  finder->ctx.fileExists = load.fileExists;
  finder->ctx.fileRead = load.fileRead;
  finder->ctx.platform = load.platform;
  finder->resolver.emplace(finder->ctx);
  return [finder](const std::string& source, std::int64_t line, const std::string& name) {
    return finder->resolver->Find(source, line, name);
  };
}

// The new reports, read and prepared as the store's load prepares them.
void ReportsLoad(CheckState& s, CheckRunResult& out, const Layout& layout) {
  CtreeList ctree;
  std::map<std::string, std::string> includes;
  ReportMarkupContext ctx = LoadContext(s, out, layout, ctree, includes);
  for (const ReportEntry& entry : ReportCatalogueOrdered()) {
    CheckReport report{.entry = entry};
    const auto key = s.project.CheckboxKeyToProjectKey.find(entry.box);
    report.enabled = entry.box.empty() ||
                     (key != s.project.CheckboxKeyToProjectKey.end() && s.project.Project[key->second] == "1");
    FileReadResult read = FileReadRegular(layout.ReportTmpBase + "." + entry.exten,
                                          static_cast<std::size_t>(layout.MAX_FILE_READ_SIZE));
    report.loaded = read.ok();
    if (read.status == FileReadStatus::TooLarge) s.problems.push_back("the " + entry.label + " is too large to read");
    if (report.loaded) {
      report.text = std::move(read.bytes);
      BRASK_ReportPostText(ctx, entry.key, report.text, true);
      if (entry.key == kReportIncl) report.text = IncludeTreeRewrite(ctx, report.text);
    }
    out.reports.push_back(std::move(report));
  }
  out.includeFind = IncludeFindOf(ctx, s.project.Project);
}

// The file list of the project as the window holds it: its paths and display names.
std::vector<ReportFileName> FileListOf(const std::vector<std::string>& files, Platform platform) {
  FileList list;
  list.platform = platform;
  for (const std::string& f : files) list.entries[f] = f;
  FileListDisplayNamesSet(list);
  std::vector<ReportFileName> names;
  for (const auto& [path, display] : list.entries) names.push_back({path, display});
  return names;
}

// The analyzer's own fatal line in its output ("brask (fatal): no readable source file"), which
// the window's dialog leaves out; empty when there is none.
std::string AnalyzerFatalLine(const std::string& outPath, const Layout& layout) {
  const FileReadResult read = FileReadRegular(outPath, static_cast<std::size_t>(layout.MAX_FILE_READ_SIZE));
  if (!read.ok()) return "";
  for (std::string_view line : TextLines(read.bytes))
    if (AnalyzerFatalMarkerFind(line)) return std::string(TextTrimView(line));
  return "";
}

// Why the run stopped: the first dialog it raised, with the analyzer's fatal line after the
// window's fatal-failure text.
std::string RunProblem(const CheckState& s, const Layout& layout) {
  if (s.problems.empty()) return "the analysis did not finish";
  if (s.problems.front() != RunFatalFailureText()) return s.problems.front();
  const std::string fatal = AnalyzerFatalLine(layout.ReportTmpBase + ".out", layout);
  return fatal.empty() ? s.problems.front() : "the analyzer stopped: " + fatal;
}

// The wait of the run's programs: an interruption stops them as the window's Stop does.
ProcessWaitUi WaitUiOf(CheckState& s, const std::function<bool()>& interrupted) {
  ProcessWaitUi ui;
  ui.redraw = [&s, interrupted] {
    if (interrupted && interrupted()) s.run.stopRequested = true;
  };
  return ui;
}

RunContext ContextOf(CheckState& s, const CheckRunInput& in, const Layout& layout, UtilRand& rand, Diag& diag) {
  return {.run = s.run,
          .layout = layout,
          .diag = diag,
          .ports = s.ports,
          .project = s.project,
          .controls = s.controls,
          .settings = s.settings,
          .rand = rand,
          .session = s.session,
          .window = s.window,
          .calls = {.analyzerPath = [&s] { return s.analyzer; },
                    .waitUi = [&s, interrupted = in.interrupted] { return WaitUiOf(s, interrupted); }}};
}

}  // namespace

CheckRunResult CheckRun(const CheckRunInput& in, const Layout& layout, UtilRand& rand, Diag& diag, Sys& sys) {
  CheckRunResult out;
  auto s = std::make_unique<CheckState>();
  s->run.ProjectKeyToSwitch = BRASK_ProjectKeyToSwitch(layout.platform, layout.SysTempPrefix, layout.PID);
  if (out.problem = ProjectOpen(*s, in.project, layout, diag); !out.problem.empty()) return out;
  out.projectName = s->session.ProjectName;
  out.projectFiles = ProjectFileListPaths(s->project);
  if (out.problem = SourcesProblem(out.projectFiles); !out.problem.empty()) return out;
  s->analyzer = AppExePathForm(layout.SysProgDir, layout.platform);
  if (!FileIsExecutable(s->analyzer)) {
    out.problem = "the analyzer " + s->analyzer + " is missing";
    return out;
  }
  out.fileList = FileListOf(out.projectFiles, layout.platform);
  PortsFill(*s, layout, in, out.projectFiles);
  if (!in.sarifTemp.empty()) s->run.outputArgs.push_back("-sarif" + in.sarifTemp);
  RunContext ctx = ContextOf(*s, in, layout, rand, diag);
  AnalyzerExecute(ctx, sys);
  if (in.interrupted && in.interrupted()) {
    out.interrupted = true;
    out.problem = "interrupted; nothing was written";
    return out;
  }
  if (!s->finished || !s->problems.empty()) {
    out.problem = RunProblem(*s, layout);
    return out;
  }
  ReportsLoad(*s, out, layout);
  if (!s->problems.empty()) out.problem = s->problems.front();
  out.project = s->project.Project;
  return out;
}
