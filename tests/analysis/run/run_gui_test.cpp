// The whole analysis run in the running window (under xvfb-run -a), with a fake analyzer
// that records what it was given and writes known reports.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "analysis/file_list/file_list.h"
#include "analysis/file_list/file_list_view.h"
#include "fake_install.h"
#include "gui_test_support.h"
#include "run_session.h"
#include "util/process.h"
#include "widgets/button.h"
#include "widgets/tcl_call.h"

namespace fs = std::filesystem;

namespace {

// The fake analyzer: without arguments its banner; otherwise it records its arguments,
// environment and command file, writes the four reports under the command file's "-S" base
// and FAKE_OUT (or "done") to its output file. FAKE_OUT_KIND makes the output hostile: a FIFO
// (a helper opens it after three seconds, so that a reader that waits for a writer wakes
// up), a link to /dev/zero, or a file of FAKE_OUT_SIZE bytes.
const char* kAnalyzer = R"SH(#!/bin/sh
if [ $# -eq 0 ]; then echo 'Kelvane Analyzer Rev 7.1.0042'; exit 0; fi
rec="$(dirname "$0")/../../../record"
mkdir -p "$rec"
: > "$rec/args"
for a in "$@"; do
  echo "[$a]" >> "$rec/args"
  case "$a" in -r*) out="${a#-r}";; -E*) cmd="${a#-E}";; esac
done
echo "BRASKHOME=$BRASKHOME ZPKRTE=$ZPKRTE PATH=${PATH%%:*}" > "$rec/env"
cp "$cmd" "$rec/cmdfile"
base=$(sed -n 's/^-S//p' "$cmd")
sleep ${FAKE_SLEEP:-0.5}
printf 'analysis report\n' > "$base.lnt"
printf 'statistics report\n' > "$base.stt"
printf 'xref report\n' > "$base.xrf"
printf 'call tree report\n' > "$base.tre"
case "${FAKE_OUT_KIND:-}" in
  fifo) mkfifo "$out"; (sleep 3; exec 3<>"$out"; sleep 1) >/dev/null 2>&1 & ;;
  zero) ln -s /dev/zero "$out" ;;
  large) truncate -s "$FAKE_OUT_SIZE" "$out" ;;
  *) printf '%s\n' "${FAKE_OUT:-done}" > "$out" ;;
esac
)SH";

// The fake include tool: the file it was given on standard error, noise on standard output.
const char* kIncludeTool = R"SH(#!/bin/sh
for a in "$@"; do last="$a"; done
echo "noise" 
echo "tree of $last ($*)" >&2
)SH";

std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The process runs (it exists and is no zombie).
bool ProcessRunning(long pid) {
  if (pid <= 0) return false;
  const std::string stat = Read("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

struct Install {
  Install() : root(FakeTestRoot("run")) {
    FakeInstallWrite(root / "install", kAnalyzer, true);
    FakeExecutableWrite(root / "install/bin/qzfs1", kIncludeTool);
    fs::create_directories(root / "home");
    fs::create_directories(root / "src");
    setenv("HOME", (root / "home").c_str(), 1);
    unsetenv("ZPKRTE");
    path = getenv("PATH");
  }
  ~Install() {
    setenv("PATH", path.c_str(), 1);
    unsetenv("ZPKRTE");
    unsetenv("FAKE_OUT");
    unsetenv("FAKE_OUT_KIND");
    fs::remove_all(root);
  }
  void Exec(const std::string& rel, const std::string& text) {
    FakeExecutableWrite(root / rel, text);
  }
  std::string Source(const std::string& name) {
    std::string p = (root / "src" / name).string();
    std::ofstream(p) << "      program p\n      end\n";
    return p;
  }
  std::string Record(const std::string& name) {
    std::ifstream in(root / "record" / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Dir() const { return (root / "install").string(); }
  fs::path root;
  std::string path;
};

TEST(RunWindow, GoRunsTheAnalyzerAndLoadsItsReports) {
  Install in;
  RunSession s(in.Dir(), {"-blank"});
  const std::string a = in.Source("a b.f"), b = in.Source("b.f");
  s.FilesAdd({a, b});
  s.app.project.Project["OPT_BOX_INCL"] = "1";
  const auto before = s.States();
  EXPECT_TRUE(before.at("Run:Go"));
  EXPECT_TRUE(before.at("image:Analyze"));

  std::map<std::string, bool> during;
  std::string statusDuring, logoDuring, busyDuring;
  const std::string logo = TkGet(s.app.kit, s.app.mainWindow.logoButton, "-image");
  s.DuringRun([&] {
    during = s.States();
    statusDuring = s.Status();
    logoDuring = TkGet(s.app.kit, s.app.mainWindow.logoButton, "-image");
    busyDuring = TkRun(s.app.kit, {"tk", "busy", "status", "."});
  });
  s.Go();

  // While the analyzer ran: busy, animated, only Project, "Exit" usable.
  EXPECT_EQ(statusDuring, "Analysis in progress...");
  EXPECT_EQ(busyDuring, "1");
  EXPECT_NE(logoDuring, logo);
  EXPECT_TRUE(during.at("Project:Exit"));
  for (const char* off : {"Run:Go", "Project:Open", "image:Analyze", "image:Help", "image:Open"})
    EXPECT_FALSE(during.at(off)) << off;
  // Afterwards: the logo back, usable again, the reports shown.
  EXPECT_EQ(TkGet(s.app.kit, s.app.mainWindow.logoButton, "-image"), logo);
  EXPECT_EQ(TkRun(s.app.kit, {"tk", "busy", "status", "."}), "0");
  EXPECT_EQ(s.States(), before);
  EXPECT_EQ(s.Status(), "Ready");  // the report load resets " - Analyzed"
  EXPECT_EQ(s.ReportText("REPORT_ANALYSIS"), "analysis report\n");
  EXPECT_EQ(s.ReportText("REPORT_CALLTREE"), "call tree report\n");

  // What the analyzer was given: its arguments, environment and command file.
  const std::string base = s.app.layout.ReportTmpBase;
  const std::string args = in.Record("args");
  EXPECT_EQ(args.substr(0, args.find('\n')), "[-r" + base + ".out]");
  EXPECT_NE(args.find("\n[-E" + s.app.layout.ReportTmpDir + "/braskcmd."), std::string::npos) << args;
  EXPECT_EQ(in.Record("env"), "BRASKHOME=" + s.app.layout.SysProgDir + " ZPKRTE=1 PATH=" + s.app.layout.SysProgDir + "\n");
  const std::string cmd = in.Record("cmdfile");
  EXPECT_NE(cmd.find("\n-S" + base + "\n"), std::string::npos);
  EXPECT_NE(cmd.find("\n\"" + a + "\"\n" + b + "\n"), std::string::npos) << cmd;
  // The include tool ran once per file, in order, into one report.
  const std::string inc = Read(base + ".inc");
  EXPECT_EQ(inc.find("tree of " + a), 0u) << inc;
  EXPECT_NE(inc.find("tree of " + b), std::string::npos);
  EXPECT_EQ(inc.find("noise"), std::string::npos);
  // The command file and the output file are gone, the reports stay.
  EXPECT_FALSE(fs::exists(base + ".out"));
  EXPECT_TRUE(fs::exists(base + ".lnt"));
  for (const auto& e : fs::directory_iterator(s.app.layout.ReportTmpDir))
    EXPECT_EQ(e.path().filename().string().rfind("braskcmd.", 0), std::string::npos);
}

TEST(RunWindow, FatalMarkerFailsTheRunAndLeavesOnlyExit) {
  Install in;
  setenv("FAKE_OUT", "Brask  (FATAL): cannot open file", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  s.Go();
  EXPECT_EQ(seen.title, "Error");
  EXPECT_EQ(seen.message.substr(0, seen.message.find("\n\n")),
            "Internal execution error\nContact Tarrowin Software at +1 555 0100");
  EXPECT_NE(seen.message.find("For assistance, contact Tarrowin Software:"), std::string::npos);
  auto st = s.States();
  EXPECT_TRUE(st.at("Project:Exit"));
  EXPECT_FALSE(st.at("Run:Go"));
  EXPECT_FALSE(st.at("Project:Open"));
  // The reports were purged.
  EXPECT_FALSE(fs::exists(s.app.layout.ReportTmpBase + ".lnt"));
}

TEST(RunWindow, RefusedRunsLeaveTheWindowUsable) {
  Install in;
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  TkRun(s.app.kit, {s.app.mainWindow.fileList, "selection", "clear", "0", "end"});
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  s.Go();
  EXPECT_EQ(seen.title, "Error");
  EXPECT_EQ(seen.message, "No files are selected");
  AppFileListHighLevelSelectAll(s.app);
  s.app.project.Project["SWITCH_LIST_TREE_ROOTS"] = "A";
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  s.Go();
  EXPECT_EQ(seen.message, "Error in Call Tree Root settings\n\nInvalid symbol name: A");
  s.app.project.Project["SWITCH_LIST_TREE_ROOTS"] = "";
  s.app.project.Project["SWITCH_LIST_DEFINES"] = "\"A=1\n-S/tmp/elsewhere\"";
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  s.Go();
  EXPECT_EQ(seen.title, "Error");
  EXPECT_EQ(seen.message, "The setting \"Define symbols\" holds a line break, which the analyzer would read\n"
                          "as a separate argument:\n\"\"A=1\\n-S/tmp/elsewhere\"\"");
  EXPECT_TRUE(s.States().at("Run:Go"));
  EXPECT_FALSE(fs::exists(in.root / "record/args"));
}

TEST(RunWindow, ComponentTestShowsTheComponentWhileItRuns) {
  Install in;
  const std::string mine = in.Source("main.f"), other = in.Source("mod.f");
  in.Exec("install/bin/usescan", "#!/bin/sh\necho '" + other + "'\necho '" + mine + "'\n");
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({mine});
  s.app.project.Project["OPT_BOX_COMP_TEST"] = "1";
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "Leave Xref", &seen);
  std::string rowsDuring;
  s.DuringRun([&] { rowsDuring = TkRun(s.app.kit, {s.app.mainWindow.fileList, "get", "0", "end"}); });
  s.Go();
  EXPECT_EQ(seen.title, "Note about Component Testing");
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"Leave Xref", "No Xref", "Don't show again"}));
  EXPECT_EQ(seen.widths, (std::vector<int>{13, 13, 13}));
  EXPECT_NE(rowsDuring.find("mod.f"), std::string::npos) << rowsDuring;
  EXPECT_EQ(KitListSplit(s.app.kit, TkRun(s.app.kit, {s.app.mainWindow.fileList, "get", "0", "end"})).size(), 1u);
  EXPECT_FALSE(s.app.run.RanCT);
  EXPECT_EQ(s.app.project.Project["OPT_BOX_XREF"], "1");
  EXPECT_NE(in.Record("cmdfile").find(other), std::string::npos);
}

// With only some files selected, the component test widens the list for the run and then
// gives back the whole list and its selection, after a good run and after a failed one.
TEST(RunWindow, ComponentTestGivesBackTheWholeListAndItsSelection) {
  for (const char* out : {"done", "Brask (FATAL): cannot open file"}) {
    SCOPED_TRACE(out);
    Install in;
    setenv("FAKE_OUT", out, 1);
    const std::string a = in.Source("a.f"), b = in.Source("b.f"), c = in.Source("c.f"), mod = in.Source("mod.f");
    in.Exec("install/bin/usescan", "#!/bin/sh\necho '" + mod + "'\necho '" + a + "'\necho '" + c + "'\n");
    RunSession s(in.Dir(), {"-blank"});
    s.FilesAdd({a, b, c});
    const std::string lb = s.app.mainWindow.fileList;
    TkRun(s.app.kit, {lb, "selection", "clear", "0", "end"});
    TkRun(s.app.kit, {lb, "selection", "set", "0"});
    TkRun(s.app.kit, {lb, "selection", "set", "2"});
    const std::string rows = TkRun(s.app.kit, {lb, "get", "0", "end"});
    s.app.settings.InitSettings["showusescanmessage"] = "0";
    s.app.project.Project["OPT_BOX_COMP_TEST"] = "1";
    DialogSeen seen;
    if (std::string(out) != "done") DialogAnswerSchedule(s.app.kit, "OK", &seen);
    s.Go();
    EXPECT_EQ(TkRun(s.app.kit, {lb, "get", "0", "end"}), rows);
    EXPECT_EQ(TkRun(s.app.kit, {lb, "curselection"}), "0 2");
    EXPECT_EQ(s.app.project.Project["FILE_LIST"], a + '\x01' + b + '\x01' + c);
    const std::string cmd = in.Record("cmdfile");
    EXPECT_NE(cmd.find("\n" + mod + "\n"), std::string::npos) << cmd;
    EXPECT_EQ(cmd.find(b), std::string::npos) << cmd;
  }
}

// File names and the preprocessor's options reach the analyzer exactly as the user wrote them:
// the chooser's names, a double quote or a run of blanks in them, and quotes inside the options.
TEST(RunWindow, NamesAndPreprocessorOptionsReachTheAnalyzerAsWritten) {
  Install in;
  const std::string quote = in.Source("q\"uote.f90"), blanks = in.Source("two  blanks.f90");
  in.Source("quote.f90");
  in.Source("two blanks.f90");
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({quote, blanks});
  s.app.project.Project["OPT_BOX_C_PREPROCESSOR"] = "1";
  s.app.project.Project["SWITCH_LIST_PREPROC"] = "/bin/cat -DN=\"a  b\" -P";
  s.Go();
  EXPECT_EQ(KitListSplit(s.app.kit, TkRun(s.app.kit, {s.app.mainWindow.fileList, "get", "0", "end"})),
            (std::vector<std::string>{FileListDisplayName(quote), FileListDisplayName(blanks)}));
  const std::string args = in.Record("args");
  EXPECT_NE(args.find("\n[-Mcpp:-DN=\"a  b\" -P]\n"), std::string::npos) << args;
  const std::string cmd = in.Record("cmdfile");
  EXPECT_NE(cmd.find("\n" + quote + "\n"), std::string::npos) << cmd;
  EXPECT_NE(cmd.find("\n\"" + blanks + "\"\n"), std::string::npos) << cmd;
}

// An output that is not a regular file, or too large, is never read: the run fails with a
// message and the window keeps working.
TEST(RunWindow, HostileAnalyzerOutputFailsTheRunWithAMessage) {
  for (const char* kind : {"fifo", "zero", "large"}) {
    SCOPED_TRACE(kind);
    Install in;
    setenv("FAKE_OUT_KIND", kind, 1);
    RunSession s(in.Dir(), {"-blank"});
    setenv("FAKE_OUT_SIZE", std::to_string(s.app.layout.MAX_FILE_READ_SIZE + 1).c_str(), 1);
    s.FilesAdd({in.Source("a.f")});
    DialogSeen seen;
    DialogAnswerSchedule(s.app.kit, "OK", &seen);
    s.Go();
    const std::string out = s.app.layout.ReportTmpBase + ".out";
    const std::string max = std::to_string(s.app.layout.MAX_FILE_READ_SIZE);
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.message, std::string(kind) == "large"
                                ? "The analyzer's output \"" + out + "\" is too large:\n" +
                                      std::to_string(s.app.layout.MAX_FILE_READ_SIZE + 1) + " bytes, more than " + max
                                : "The analyzer's output \"" + out + "\" can't be read:\nnot a regular file");
    EXPECT_EQ(s.ReportText("REPORT_ANALYSIS"), "");
    EXPECT_TRUE(s.States().at("Project:Exit"));
    EXPECT_EQ(TkRun(s.app.kit, {"tk", "busy", "status", "."}), "0");
    struct stat st {};
    EXPECT_NE(::lstat(out.c_str(), &st), 0);  // the hostile output is gone
  }
}

// A printer command that does not end: the window waits busy and redrawn, and the command and
// what it started are stopped at the time limit with a warning.
TEST(RunWindow, HangingPrinterIsStoppedAtTheTimeLimit) {
  Install in;
  const std::string pidFile = (in.root / "printer.pid").string();
  const std::string printer = (in.root / "install/bin/hang").string();
  in.Exec("install/bin/hang", "#!/bin/sh\nsleep 4 &\necho $! > '" + pidFile + "'\nwait\n");
  RunSession s(in.Dir(), {"-blank"});
  s.app.layout.PrintTimeLimit = 1;
  for (const std::string& command : std::vector<std::string>{"|" + printer, printer + " %s"}) {
    SCOPED_TRACE(command);
    fs::remove(pidFile);
    s.app.project.Project["DATA_ENTRY_PRINTER_CMD"] = command;
    std::string busyDuring;
    s.DuringRun([&] { busyDuring = TkRun(s.app.kit, {"tk", "busy", "status", "."}); });
    DialogSeen seen;
    DialogAnswerSchedule(s.app.kit, "OK", &seen);
    UtilPrintFile(s.app, std::string(1 << 20, 'x'));  // more than a pipe holds
    EXPECT_EQ(busyDuring, "1");
    EXPECT_EQ(seen.title, "Warning");
    EXPECT_EQ(seen.message, "The printer command did not finish within 1 second and was stopped:\n" + command);
    EXPECT_EQ(TkRun(s.app.kit, {"tk", "busy", "status", "."}), "0");
    EXPECT_FALSE(ProcessRunning(std::stol("0" + Read(pidFile))));
  }
}

TEST(RunWindow, RightClickOpensTheEditorAtTheFile) {
  Install in;
  const std::string out = (in.root / "editor.args").string();
  in.Exec("install/bin/fakeed", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" + out + "\"\n");
  RunSession s(in.Dir(), {"-blank"});
  auto& e = s.app.settings.editors;
  e.EditorCmd["Fake"] = "+LINENO PATH";
  e.EditorPath["Fake"] = (in.root / "install/bin").string();
  e.EditorName["Fake"] = "/fakeed";
  s.app.project.Project["DATA_ENTRY_EDITOR"] = "Fake";
  const std::string odd = in.Source("[exec rm x] $HOME.f");
  s.FilesAdd({odd});
  const std::string lb = s.app.mainWindow.fileList;
  TkRun(s.app.kit, {"event", "generate", lb, "<Button-3>", "-x", "5", "-y", "5"});
  std::string text;
  for (int i = 0; i < 200 && text.empty(); ++i) {
    usleep(10000);
    std::ifstream f(out);
    text.assign(std::istreambuf_iterator<char>(f), {});
  }
  EXPECT_EQ(text, "[+1]\n[" + odd + "]\n");
}

TEST(RunWindow, XtermEditorNoteOffersDontShowAgain) {
  Install in;
  in.Exec("install/bin/xterm", "#!/bin/sh\nexit 0\n");
  RunSession s(in.Dir(), {"-blank"});
  auto& e = s.app.settings.editors;
  e.EditorCmd["Vi"] = "xterm -e PROGRAM +LINENO PATH";
  e.EditorPath["Vi"] = (in.root / "install/bin").string();
  e.EditorName["Vi"] = "/xterm";
  s.app.project.Project["DATA_ENTRY_EDITOR"] = "Vi";
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "Don't show again", &seen);
  UtilProcessEditorLineOpen(s.app, in.Source("a.f"), "3");
  EXPECT_EQ(seen.title, "Multiple Instances of Editor Will Open");
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"OK", "Don't show again"}));
  EXPECT_EQ(seen.widths, (std::vector<int>{13, 13}));
  EXPECT_EQ(s.app.settings.InitSettings["showvsintegrationmessage"], "0");
}

}  // namespace
