// The analyzer's command file, the component test and the preprocessor chooser.
#include "analysis/run/command_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "analysis/run/arg_list.h"
#include "util/checks.h"
#include "analysis/run/run_context.h"
#include "analysis/run/run_dialogs.h"
#include "base/line_break.h"
#include "base/text_case.h"
#include "base/text_lines.h"
#include "project/settings_file.h"
#include "project/option_controls.h"
#include "project/project_settings.h"
#include "util/constants.h"
#include "util/path.h"
#include "util/process.h"
#include "util/random.h"
#include "util/report_tmp.h"
#include "util/text.h"

namespace {

bool OptionOn(const RunContext& ctx, const std::string& key) { return UtilRecordFlagOn(ctx.project.Project, key); }

// One entry of the command file: the analyzer trims blanks and tabs around each line and then
// takes off one pair of surrounding double quotes, so an entry that holds a blank or a tab is
// put in quotes; any other character, a double quote included, stays as it is.
std::string Quoted(const std::string& s) {
  return s.find_first_of(" \t") != std::string::npos ? "\"" + s + "\"" : s;
}

// The note before a component test; its answers change the settings file or the project.
void ComponentNote(const RunContext& ctx) {
  if (!AppIniFlagQuery(ctx.settings, "showusescanmessage")) return;
  std::string text =
      "This feature can require significant resources, both during\n"
      "filelist build and during subsequent rebuilds of reports.";
  std::string answer;
  if (OptionOn(ctx, "OPT_BOX_XREF") && OptionOn(ctx, "OPT_BOX_XREF_FREEFORM")) {
    text += "\nTurning off cross reference report is advised.\n\nTurn off cross reference report?";
    answer = RunDialog(ctx, "Note about Component Testing", text, "Leave Xref", {"No Xref", "Don't show again", "", "13"});
  } else {
    answer = RunDialog(ctx, "Note about Component Testing", text, "OK", {"Don't show again", "13"});
  }
  if (answer.find("show") != std::string::npos) AppIniFlagTurnOff(ctx.settings, "showusescanmessage");
  if (answer.find("No") != std::string::npos) {
    ProjectSettingSet(ctx.project, "OPT_BOX_XREF", "0");
    // The boxes that depend on the cross reference follow it, as a click on it would do.
    AppCheckboxDependentSetByKey(ctx.controls, ctx.project, {"XREF"});
  }
}

// The first line of usescan's output that is one of its own error lines ("ERROR: ..."), or
// that is neither an "-I" line nor an absolute path; empty when every line is usable.
std::string UsescanOutputProblem(const std::string& output, Platform p) {
  for (const std::string_view line : TextLines(output)) {
    if (line.starts_with("ERROR:")) return output;
    if (line.empty() || line.starts_with("-I")) continue;
    if (!UtilPathAbsoluteQuery(line, p))
      return "usescan gave a line that is not an absolute file path:\n\"" + std::string(line) + "\"";
  }
  return "";
}

// Widens the run's files to the component that usescan finds. The whole file list and its
// selection are remembered first, so that the run puts both back. False after its error
// dialog.
bool ComponentTest(const RunContext& ctx, std::vector<std::string>& files) {
  ComponentNote(ctx);
  RunState& run = ctx.run;
  if (!run.RanCT) {
    run.Orig_files = files;
    run.fileListBeforeComponent.clear();
    if (ctx.ports.files.paths) run.fileListBeforeComponent = ctx.ports.files.paths();
    if (ctx.ports.files.selection) run.selectionBeforeComponent = ctx.ports.files.selection();
    run.RanCT = true;
  }
  RunStatus(ctx, "Determining fileset required to examine component...");
  const std::string tool = ctx.layout.SysBinDir + ctx.layout.slash + "usescan";
  std::vector<std::string> argv{tool, "-q"};
  argv.insert(argv.end(), run.incdirs.begin(), run.incdirs.end());
  argv.insert(argv.end(), files.begin(), files.end());
  std::optional<std::string> out = UtilProcessOutput(argv);
  std::string output = out ? *out : "ERROR: cannot run " + tool;
  std::erase(output, '\r');
  if (const std::string problem = UsescanOutputProblem(output, ctx.layout.platform); !problem.empty()) {
    RunDialog(ctx, "Component List Error", problem, "OK", {});
    return false;
  }
  UsescanResult r = UsescanOutputParse(output);
  run.useincs.insert(run.useincs.end(), r.incdirs.begin(), r.incdirs.end());
  if (r.files.empty()) return true;  // nothing found: the user's files stay the run's files
  files = r.files;
  UtilHook(ctx.ports.files.widen, files);
  if (ctx.ports.states.fileListChanged) ctx.ports.states.fileListChanged();
  return true;
}

// The first argument or file name that holds a line break, named for the error dialog; empty
// when there is none. The command file has one entry a line.
std::string CmdFileLineBreakProblem(const std::vector<std::string>& args, const std::vector<std::string>& files) {
  for (const auto& a : args)
    if (TextLineBreakQuery(a)) return ArgLineBreakText("The analyzer argument", a);
  for (const auto& f : files)
    if (TextLineBreakQuery(f)) return ArgLineBreakText("The file name", f);
  return "";
}

std::string SystemError() { return std::strerror(errno); }

}  // namespace

std::string CmdFileSuffix(long pk, long long seconds) {
  if (pk < 0 || pk > 999) pk = 131;
  const long long pn = 251LL * pk * pk + 53LL * pk + 42;
  const long long pt = (seconds / 1000) % 100;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03ld%02lld%04lld", pk, pt, pn % 10000);
  return buf;
}

std::string CmdFileName(const std::string& dir, Platform p, long pid, long uid, const std::string& suffix) {
  if (p == Platform::Windows) return dir + "brask.cmd";
  return dir + "braskcmd." + std::to_string(pid) + std::to_string(uid) + suffix;
}

std::optional<std::string> CmdFileArgLine(const std::string& arg) {
  if (UtilAdjustSpace(arg).empty()) return std::nullopt;
  return Quoted(arg);
}

std::vector<std::string> CmdFileIncinfoItems(const std::string& arg) {
  // A folder whose name holds a blank is one argument, as the analyzer takes it.
  if (arg.starts_with("-I") && arg.find_first_of(" \t") != std::string::npos) return {arg};
  std::string a;
  for (char c : arg)
    if (!std::isspace(static_cast<unsigned char>(c))) a += c;
  if (a.size() < 2 || (a.compare(0, 2, "-D") != 0 && a.compare(0, 2, "-U") != 0 && a.compare(0, 2, "-I") != 0))
    return {};
  const std::string prefix = a.substr(0, 2);
  std::vector<std::string> pieces;
  std::stringstream in(a);
  for (std::string piece; std::getline(in, piece, ',');) pieces.push_back(piece);
  std::vector<std::string> items;
  for (std::size_t i = pieces.size(); i-- > 1;)
    if (!pieces[i].empty()) items.push_back(prefix + pieces[i]);
  if (!pieces.empty() && pieces[0].size() > 2) items.push_back(pieces[0]);
  return items;
}

UsescanResult UsescanOutputParse(const std::string& output) {
  UsescanResult r;
  std::stringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (line.compare(0, 2, "-I") == 0) {
      std::size_t start = line.find_first_not_of(' ', 2);
      r.incdirs.push_back(start == std::string::npos ? std::string() : line.substr(start));
    } else {
      r.files.push_back(line);
    }
  }
  return r;
}

CmdFileMade CmdFileMake(const CmdFileRequest& request, std::vector<std::string>& files) {
  const Layout& l = request.layout;
  const Platform p = l.platform;
  const std::string eol = p == Platform::Windows ? "\r\n" : "\n";
  // The file lives in the private report directory, so no name planted by another user is
  // ever opened; it is created afresh and never through a link.
  const std::string dir = l.ReportTmpDir.empty() ? l.SysTempPrefix : l.ReportTmpDir + l.slash;
  const std::string suffix = CmdFileSuffix(UtilRandGet(request.rand, 1000), static_cast<long long>(time(nullptr)));
  CmdFileMade made;
  const std::string path = CmdFileName(dir, p, l.PID, l.UID, suffix);
  if (!l.ReportTmpDir.empty()) ReportTmpDirCreate(l);
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    made.error = "Can't create file \"" + path + "\":\n" + SystemError();
    return made;
  }
  std::string text;
  for (int i = 0; i < 3; ++i) text += "! " + UtilCodeFakeGet(request.rand, 6, 5) + eol;
  for (const auto& arg : request.args) {
    auto line = CmdFileArgLine(arg);
    if (!line) continue;
    text += *line + eol;
    if (request.recordIncinfo && (line->front() != '"' || arg.starts_with("-I")))
      for (auto& item : CmdFileIncinfoItems(arg)) made.incinfo.push_back(item);
  }
  auto abandon = [&](std::string error) {
    ::close(fd);
    ::unlink(path.c_str());
    made.error = std::move(error);
    return made;
  };
  if (request.widen && !request.widen(files)) return abandon("");
  if (std::string problem = CmdFileLineBreakProblem(request.args, files); !problem.empty())
    return abandon(std::move(problem));
  for (std::string name : files) {
    if (p == Platform::Windows) name = ProgramFilesReplace(name, l.PF);
    if (name.empty() || !UtilPathAbsoluteQuery(name, p)) UtilPanic("AnalyzerCmdFileCreate");
    text += Quoted(name) + eol;
  }
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else ok = errno == EINTR;
  }
  const int savedErrno = errno;
  if (::close(fd) != 0 || !ok) {
    if (ok) errno = savedErrno;
    made.error = "Can't flush file \"" + path + "\":\n" + SystemError();
    ::unlink(path.c_str());
    return made;
  }
  made.path = path;
  return made;
}

std::string AnalyzerCmdFileCreate(const RunContext& ctx, std::vector<std::string>& files) {
  RunState& run = ctx.run;
  const bool component = OptionOn(ctx, "OPT_BOX_COMP_TEST");
  CmdFileMade made = CmdFileMake({.layout = ctx.layout,
                                  .rand = ctx.rand,
                                  .args = run.ArgList,
                                  .recordIncinfo = OptionOn(ctx, "OPT_BOX_INCL") || OptionOn(ctx, "OPT_BOX_USE"),
                                  .widen =
                                      [&](std::vector<std::string>& widened) {
                                        if (component) return ComponentTest(ctx, widened);
                                        run.Orig_files = widened;
                                        return true;
                                      }},
                                 files);
  run.Incinfo.insert(run.Incinfo.end(), made.incinfo.begin(), made.incinfo.end());
  if (!made.error.empty()) RunErrorDialog(ctx, made.error);
  return made.path;
}

std::string PreprocCheckText(std::string path) {
  std::erase(path, '"');
  const std::size_t n = path.size();
  if (n >= 2 && (path[n - 1] == '/' || path[n - 1] == '\\') && path[n - 2] != ':' && path[n - 2] != '/' &&
      path[n - 2] != '\\')
    path.pop_back();
  return path;
}

std::optional<std::string> GetPreprocessor(const RunContext& ctx) {
  if (!ctx.session.ProjIsOpen) {
    UtilWarning(ctx.diag, "No project is open");
    return std::nullopt;
  }
  RunStatus(ctx, std::string(MsgHelpF1));
  if (ctx.window.imageFocus) ctx.window.imageFocus(false);
  char cwd[4096];
  const bool haveCwd = ::getcwd(cwd, sizeof cwd) != nullptr;
  std::vector<std::string> chosen;
  if (ctx.run.ui.choosePreprocessor) chosen = ctx.run.ui.choosePreprocessor();
  if (haveCwd && ::chdir(cwd) != 0) {
    // The working directory went away meanwhile; the program goes on where it is.
  }
  if (ctx.window.imageFocus) ctx.window.imageFocus(true);
  if (chosen.empty()) return std::nullopt;
  return chosen.front();
}

// The chosen preprocessor becomes the setting when the file it names is there; otherwise the
// setting stays as it was.
void CheckPreproc(const RunContext& ctx) {
  const std::string chosen = GetPreprocessor(ctx).value_or("");
  const std::string check = PreprocCheckText(chosen);
  struct stat info {};
  if (check.empty()) return;
  if (::stat(check.c_str(), &info) != 0) {
    RunDialog(ctx, "Preprocessor not found", "Could not locate: " + check, "OK", {});
    return;
  }
  ProjectSettingSet(ctx.project, "SWITCH_LIST_PREPROC", chosen);
}
