// The whole analysis run in the running window (under xvfb-run -a), with a fake analyzer
// that records what it was given and writes known reports.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "analysis/file_list/file_list.h"
#include "analysis/file_list/file_list_view.h"
#include "analysis/run/run_execute.h"
#include "bind/bind_run.h"
#include "bind/bind.h"
#include "project/setup/setup_context.h"
#include "project/setup/project_commands.h"
#include "bind/report_context_bind.h"
#include "reports/report_store.h"
#include "widgets/kit_command.h"
#include "fake_install.h"
#include "gui_test_support.h"
#include "run_session.h"
#include "util/process.h"
#include "widgets/button.h"
#include "widgets/tcl_call.h"
#include "bind/bind_file_list.h"
#include "bind/bind_process.h"

namespace fs = std::filesystem;

namespace {

// The fake analyzer: without arguments its banner; otherwise it records its arguments,
// environment and command file, counts its starts and writes its pid, waits FAKE_SLEEP
// seconds in a child (FAKE_TRAP: ignoring SIGTERM), writes the four reports under the
// command file's "-S" base (the cross reference FAKE_XREF when set) and FAKE_OUT (or "done") to its output file (none with
// FAKE_NO_OUT); FAKE_PROGRESS writes progress lines or garbage to the output while it runs.
// FAKE_OUT_KIND makes the output hostile: a FIFO (a helper opens it after three seconds, so
// that a reader that waits for a writer wakes up), a link to /dev/zero, or a file of
// FAKE_OUT_SIZE bytes.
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
echo start >> "$rec/starts"
echo $$ > "$rec/pid"
base=$(sed -n 's/^-S//p' "$cmd")
if [ -n "$FAKE_TRAP" ]; then trap '' TERM; fi
case "$FAKE_PROGRESS" in
  line) printf 'banner\nAnalyzing 1 of 2: %s\nAnalyzing 2 of 2: %s\n' /p/SRC/a.f /p/SRC/zgesvd.f > "$out";;
  garbage) printf 'banner\n\001\002 Analyzing x of y: z\nAnalyzing 3 of : q\n' > "$out"
           head -c 1048576 /dev/zero | tr '\0' 'x' >> "$out";;
esac
printf 'partial\n' > "$base.lnt"
sleep ${FAKE_SLEEP:-0.5} &
echo $! > "$rec/sleeper"
wait $!
printf 'analysis report\n' > "$base.lnt"
printf 'statistics report\n' > "$base.stt"
printf '%s\n' "${FAKE_XREF:-xref report}" > "$base.xrf"
printf 'call tree report\n' > "$base.tre"
case "${FAKE_OUT_KIND:-}" in
  fifo) rm -f "$out"; mkfifo "$out"; (sleep 3; exec 3<>"$out"; sleep 1) >/dev/null 2>&1 & ;;
  zero) rm -f "$out"; ln -s /dev/zero "$out" ;;
  large) truncate -s "$FAKE_OUT_SIZE" "$out" ;;
  *) [ -n "$FAKE_NO_OUT" ] || printf '%s\n' "${FAKE_OUT:-done}" > "$out" ;;
esac
)SH";

// The fake include tool: each file it was given (after "--") on standard error, noise on
// standard output.
const char* kIncludeTool = R"SH(#!/bin/sh
echo "noise"
files=
for a in "$@"; do
  if [ -n "$files" ]; then echo "tree of $a" >&2; fi
  if [ "$a" = "--" ]; then files=1; fi
done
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
    for (const char* name : {"FAKE_OUT", "FAKE_SLEEP", "FAKE_TRAP", "FAKE_NO_OUT", "FAKE_PROGRESS", "FAKE_OUT_KIND", "FAKE_XREF"})
      unsetenv(name);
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
  std::string statusDuring, logoDuring, goText;
  bool busyDuring = false;
  const std::string logo = TkGet(s.app.kit, s.app.mainWindow.logoButton, "-image");
  const std::string go = s.app.mainWindow.imageButtons.at("Analyze");
  const std::string goImage = TkGet(s.app.kit, go, "-image");
  s.DuringRun([&] {
    during = s.States();
    statusDuring = s.Status();
    logoDuring = TkGet(s.app.kit, s.app.mainWindow.logoButton, "-image");
    busyDuring = s.Busy();
    goText = TkGet(s.app.kit, go, "-text") + "|" + TkGet(s.app.kit, go, "-image");
  });
  s.Go();

  // While the analyzer ran: busy, animated, only Stop usable (the Go button shows "Stop").
  EXPECT_EQ(statusDuring, "Analysis in progress...");
  EXPECT_TRUE(busyDuring);
  EXPECT_NE(logoDuring, logo);
  EXPECT_TRUE(during.at("Run:Stop"));
  EXPECT_TRUE(during.at("image:Analyze"));
  EXPECT_EQ(goText, "Stop|");
  for (const char* off : {"Run:Go", "Project:Open", "Project:Exit", "image:Help", "image:Open"})
    EXPECT_FALSE(during.at(off)) << off;
  // Afterwards: the logo and the Go button back, usable again, the reports shown.
  EXPECT_EQ(TkGet(s.app.kit, s.app.mainWindow.logoButton, "-image"), logo);
  EXPECT_EQ(TkGet(s.app.kit, go, "-image"), goImage);
  EXPECT_FALSE(s.Busy());
  EXPECT_EQ(s.States(), before);
  // The counts of a report without messages or summary.
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analyzed: 0 errors, 0 warnings, 0 FYIs");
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

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A process that is gone, or a zombie that only waits for its reaper.
bool Gone(const std::string& pidText) {
  std::ifstream stat("/proc/" + std::to_string(std::stol(pidText)) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const auto close = line.rfind(')');
  return close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z';
}

TEST(RunWindow, FatalMarkerVariantsFailTheRunAndLeaveOnlyExit) {
  const struct {
    const char* out;
    bool fatal;
  } cases[] = {
      {"Brask  (FATAL): cannot open file", true},
      {"brask (fatal): no source files given", true},
      {"note\nBRASK(Fatal): out of memory", true},
      {"brask\t\n(fatal): split over lines", true},
      {"brask fatal: no parenthesis", false},
      {"brask (fatal) no colon", false},
      {"braskx (fatal): another word", false},
      {"Analyzing 1 of 1: /src/brask (fatal): x.f90", false},
      {"note brask (fatal): inside a line", false},
      {"done", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    Install in;
    setenv("FAKE_OUT", c.out, 1);
    setenv("FAKE_SLEEP", "0", 1);
    RunSession s(in.Dir(), {"-blank"});
    s.FilesAdd({in.Source("a.f")});
    DialogSeen seen;
    if (c.fatal) DialogAnswerSchedule(s.app.kit, "OK", &seen);
    s.Go();
    const std::string project = s.app.setup.session.ProjectName;
    auto st = s.States();
    if (!c.fatal) {
      EXPECT_EQ(s.Status(), project + " - Analyzed: 0 errors, 0 warnings, 0 FYIs");
      EXPECT_TRUE(st.at("Run:Go"));
      continue;
    }
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.message.substr(0, seen.message.find("\n\n")),
              "Internal execution error\nContact Tarrowin Software at +1 555 0100");
    EXPECT_NE(seen.message.find("For assistance, contact Tarrowin Software:"), std::string::npos);
    EXPECT_EQ(s.Status(), project + " - Analysis failed");
    EXPECT_TRUE(st.at("Project:Exit"));
    for (const char* off : {"Run:Go", "Run:Stop", "Project:Open", "image:Analyze"}) EXPECT_FALSE(st.at(off)) << off;
    EXPECT_FALSE(fs::exists(s.app.layout.ReportTmpBase + ".lnt"));  // purged
  }
}

TEST(RunWindow, MissingOutputAndUndeletableOutputFailTheRun) {
  {
    Install in;
    setenv("FAKE_NO_OUT", "1", 1);
    setenv("FAKE_SLEEP", "0", 1);
    RunSession s(in.Dir(), {"-blank"});
    s.FilesAdd({in.Source("a.f")});
    std::vector<std::string> dialogs;
    s.DialogsWatch(&dialogs);
    s.Go();
    ASSERT_EQ(dialogs.size(), 2u);  // the cleaning step's, then the fatal failure
    EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analysis failed");
    EXPECT_FALSE(s.States().at("Run:Go"));
  }
  {
    Install in;
    RunSession s(in.Dir(), {"-blank"});
    s.FilesAdd({in.Source("a.f")});
    const std::string out = s.app.layout.ReportTmpBase + ".out";
    fs::create_directories(out + "/keep");
    std::vector<std::string> dialogs;
    s.DialogsWatch(&dialogs);
    s.Go();
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Warning"}));
    EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analysis failed");
    EXPECT_FALSE(fs::exists(in.root / "record/args"));
    for (const auto& e : fs::directory_iterator(s.app.layout.ReportTmpDir))
      EXPECT_EQ(e.path().filename().string().rfind("braskcmd.", 0), std::string::npos) << e.path();
    fs::remove_all(out);
  }
}

TEST(RunWindow, RefusedRunEmptiesTheReportTextsButNotTheViews) {
  Install in;
  setenv("FAKE_SLEEP", "0", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  s.Go();
  ASSERT_EQ(s.ReportText("REPORT_ANALYSIS"), "analysis report\n");
  TkRun(s.app.kit, {s.app.mainWindow.fileList, "selection", "clear", "0", "end"});
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  s.Go();
  EXPECT_EQ(seen.message, "No files are selected");
  for (const ReportRecord& rec : s.app.reports.records) EXPECT_TRUE(rec.text.empty()) << rec.key;
  EXPECT_EQ(s.ReportText("REPORT_ANALYSIS"), "analysis report\n");
  EXPECT_TRUE(s.States().at("Run:Go"));
}

// Every key binding of the main window, the menus, the toolbar and the window close during a
// run, as Tk events on the focus and as real key presses through the X server: one analyzer
// start, no dialog, and the window usable afterwards.
TEST(RunWindow, NoCommandRunsWhileTheAnalyzerRuns) {
  Install in;
  setenv("FAKE_SLEEP", "2", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  // A setup entry had the focus when Go was pressed.
  TkRun(s.app.kit, {"focus", "-force", s.app.mainWindow.fileList});
  const auto before = s.States();
  std::vector<std::string> dialogs;
  s.DialogsWatch(&dialogs);
  // A probe ahead of the main window's own bindings records the keys that reach it.
  TkRun(s.app.kit, {"bindtags", ".", "Probe " + TkRun(s.app.kit, {"bindtags", "."})});
  TkRun(s.app.kit, {"bind", "Probe", "<KeyPress>", "lappend ::keysSeen %K"});
  TkRun(s.app.kit, {"bind", "Probe", "<Alt-KeyPress>", "lappend ::keysSeen alt-%K"});
  std::string focusDuring, xdotool;
  bool busyAfterKeys = false;
  s.DuringRun([&] {
    focusDuring = TkRun(s.app.kit, {"focus"});
    std::vector<std::string> keys;
    for (char c : std::string("gonevxsadlrcm123456")) keys.push_back(std::string("<Alt-Key-") + c + ">");
    keys.push_back("<Key-F1>");
    keys.push_back("<Key-Return>");
    keys.push_back("<Key-space>");
    s.Keys(keys);
    const auto& mw = s.app.mainWindow;
    for (const char* label : {"Open", "New", "Exit", "Close"}) TkRun(s.app.kit, {mw.menus.at("Project"), "invoke", label});
    TkRun(s.app.kit, {mw.menus.at("Action"), "invoke", "Go"});
    TkRun(s.app.kit, {mw.menus.at("File"), "invoke", "Add File"});
    for (const char* name : {"New", "Open", "Save"}) TkRun(s.app.kit, {mw.imageButtons.at(name), "invoke"});
    TkRun(s.app.kit, {TkRun(s.app.kit, {"wm", "protocol", ".", "WM_DELETE_WINDOW"})});
    // Real key presses: the window takes the X focus, then the X server gets the keys.
    TkRun(s.app.kit, {"focus", "-force", "."});
    s.Pump(100);
    xdotool = std::to_string(std::system("xdotool key --delay 20 alt+g alt+o alt+n alt+x alt+e alt+v Return"));
    s.Pump(400);
    busyAfterKeys = s.Busy();
  });
  s.Go();
  EXPECT_EQ(in.Record("starts"), "start\n");
  EXPECT_TRUE(dialogs.empty()) << dialogs.front();
  EXPECT_EQ(focusDuring, s.app.mainWindow.panes + "_Busy");  // keys no longer reach the list
  EXPECT_TRUE(busyAfterKeys);
  EXPECT_EQ(xdotool, "0");
  // The X server's presses arrived (they would otherwise prove nothing).
  const std::string seen = TkRun(s.app.kit, {"set", "::keysSeen"});
  EXPECT_NE(seen.find("alt-g Alt_L alt-o Alt_L alt-n Alt_L alt-x"), std::string::npos) << seen;
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analyzed: 0 errors, 0 warnings, 0 FYIs");
  EXPECT_EQ(s.States(), before);
  EXPECT_EQ(TkRun(s.app.kit, {"focus"}), s.app.mainWindow.fileList);
}

// Go's preparation turns the event loop before the analyzer starts: a close request or a key
// queued at that moment does nothing, and the status line never reads "Ready" meanwhile.
TEST(RunWindow, NoCommandRunsWhileTheRunPrepares) {
  Install in;
  setenv("FAKE_SLEEP", "0", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  bool exited = false;
  s.app.window.programExit = [&exited](int) { exited = true; };
  std::vector<std::string> dialogs;
  s.DialogsWatch(&dialogs);
  std::vector<std::string> statuses;
  const std::string record = KitCommandRegister(s.app.kit, [&] { statuses.push_back(s.Status()); });
  TkRun(s.app.kit, {"after", "0", record});
  TkRun(s.app.kit, {"after", "0", TkRun(s.app.kit, {"wm", "protocol", ".", "WM_DELETE_WINDOW"})});
  TkRun(s.app.kit, {"after", "0", "event generate . <Alt-Key-g>"});
  s.Go();
  s.Pump(100);
  EXPECT_TRUE(dialogs.empty()) << dialogs.front();
  EXPECT_FALSE(exited);
  EXPECT_EQ(in.Record("starts"), "start\n");
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0], "Preparing the analysis...");
}

// After a failed run only Exit and Help work, whatever the keys.
TEST(RunWindow, KeysDoNotGetRoundTheNonfunctionalState) {
  Install in;
  setenv("FAKE_OUT", "brask (fatal): failed", 1);
  setenv("FAKE_SLEEP", "0", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  std::vector<std::string> dialogs;
  s.DialogsWatch(&dialogs);
  s.Go();
  s.Pump(100);
  ASSERT_EQ(dialogs.size(), 1u);
  s.Keys({"<Alt-Key-g>", "<Alt-Key-n>", "<Alt-Key-o>", "<Alt-Key-e>", "<Alt-Key-v>", "<Alt-Key-s>"});
  TkRun(s.app.kit, {s.app.mainWindow.imageButtons.at("Analyze"), "invoke"});
  s.Pump(100);
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(in.Record("starts"), "start\n");
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analysis failed");
}

TEST(RunWindow, StopEndsTheRunAndKeepsThePreviousReports) {
  Install in;
  setenv("FAKE_SLEEP", "0", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  s.app.project.Project["OPT_BOX_INCL"] = "1";
  s.Go();
  ASSERT_EQ(s.ReportText("REPORT_ANALYSIS"), "analysis report\n");
  const auto before = s.States();
  const std::string labelBefore = s.TabLabel("REPORT_ANALYSIS"), inclBefore = s.TabLabel("REPORT_INCL");
  std::set<std::string> filesBefore;
  for (const auto& e : fs::directory_iterator(s.app.layout.ReportTmpDir)) filesBefore.insert(e.path().string());

  setenv("FAKE_SLEEP", "30", 1);
  std::map<std::string, bool> during;
  s.DuringRun([&] {
    s.Pump(300);  // the analyzer has started its child
    during = s.States();
    TkRun(s.app.kit, {s.app.mainWindow.imageButtons.at("Analyze"), "invoke"});  // the Go button, now Stop
    TkRun(s.app.kit, {s.app.mainWindow.menus.at("Action"), "invoke", "Stop"});   // a second press
    s.Keys({"<Key-Escape>"});
  });
  s.Go();
  EXPECT_TRUE(during.at("Run:Stop"));
  EXPECT_FALSE(during.at("Run:Go"));
  // The previous run's reports are back, and the status line and their tabs say whose they are,
  // also once another command has reset the status line, until the next run ends.
  const std::string project = s.app.setup.session.ProjectName;
  EXPECT_EQ(s.Status(), project + " - Analysis stopped: the reports shown are the previous run's");
  EXPECT_EQ(s.TabLabel("REPORT_ANALYSIS"), labelBefore + " - previous run");
  EXPECT_EQ(s.TabLabel("REPORT_INCL"), inclBefore + " - previous run");
  AppFileListHighLevelSelectAll(AppFileListContext(s.app));
  EXPECT_EQ(s.Status(), "Ready - the reports shown are the previous run's");
  EXPECT_EQ(s.States(), before);
  EXPECT_TRUE(Gone(in.Record("pid")));
  EXPECT_TRUE(Gone(in.Record("sleeper")));
  EXPECT_EQ(s.ReportText("REPORT_ANALYSIS"), "analysis report\n");
  EXPECT_EQ(s.app.reports[ReportId::Analysis].text.str(), "analysis report\n");
  std::set<std::string> filesAfter;
  for (const auto& e : fs::directory_iterator(s.app.layout.ReportTmpDir)) filesAfter.insert(e.path().string());
  for (const auto& f : filesAfter) EXPECT_TRUE(filesBefore.count(f)) << "left behind: " << f;
  EXPECT_FALSE(fs::exists(s.app.layout.ReportTmpBase + ".out"));
  EXPECT_EQ(Lines(in.Record("starts")), 2);
  // Stop with no run is nothing; the next Go runs as usual.
  TkRun(s.app.kit, {s.app.mainWindow.menus.at("Action"), "invoke", "Stop"});
  s.Keys({"<Key-Escape>"});
  setenv("FAKE_SLEEP", "0", 1);
  s.Go();
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analyzed: 0 errors, 0 warnings, 0 FYIs (0 new, 0 fixed)");
  EXPECT_EQ(Lines(in.Record("starts")), 3);
  EXPECT_EQ(s.TabLabel("REPORT_ANALYSIS"), labelBefore);
  EXPECT_EQ(s.TabLabel("REPORT_INCL"), inclBefore);
  AppFileListHighLevelSelectAll(AppFileListContext(s.app));
  EXPECT_EQ(s.Status(), "Ready");
}

TEST(RunWindow, StopKillsAnAnalyzerThatIgnoresSigterm) {
  Install in;
  setenv("FAKE_SLEEP", "30", 1);
  setenv("FAKE_TRAP", "1", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  bool stillRunningAfterTerm = false;
  s.DuringRun([&] {
    s.Pump(300);
    s.Keys({"<Key-Escape>"});
    s.Pump(500);
    stillRunningAfterTerm = !Gone(in.Record("pid")) && s.Busy();
  });
  s.Go();
  EXPECT_TRUE(stillRunningAfterTerm);  // SIGTERM alone did not end it
  EXPECT_TRUE(Gone(in.Record("pid")));
  EXPECT_TRUE(Gone(in.Record("sleeper")));
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analysis stopped");
  EXPECT_TRUE(s.States().at("Run:Go"));
}

// Stop while the include tool runs beside the analyzer (the include tree's run, and the use
// hierarchy's run, which ignores SIGTERM): every program and what it started ends, the files
// they began go, and the window is usable again.
TEST(RunWindow, StopEndsTheIncludeToolRunningBesideTheAnalyzer) {
  Install in;
  in.Exec("install/bin/qzfs1", R"SH(#!/bin/sh
rec="$(dirname "$0")/../../record"
mkdir -p "$rec"
echo "noise"
[ "$1" = "-H" ] && echo "tree of" "$@" >&2
if [ "$1" = "-B" ]; then trap '' TERM; fi
sleep 30 &
echo $! > "$rec/tool$1.sleeper"
echo $$ > "$rec/tool$1"
wait $!
while :; do sleep 1; done
)SH");
  setenv("FAKE_SLEEP", "30", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  s.app.project.Project["OPT_BOX_INCL"] = "1";
  s.app.project.Project["OPT_BOX_USE"] = "1";
  std::set<std::string> filesBefore;
  for (const auto& e : fs::directory_iterator(s.app.layout.ReportTmpDir)) filesBefore.insert(e.path().string());
  const std::vector<std::string> records{"pid", "sleeper", "tool-H", "tool-H.sleeper", "tool-B", "tool-B.sleeper"};
  std::set<std::string> filesDuring;
  bool allRan = false;
  s.DuringRun([&] {
    // Until the analyzer and both runs of the include tool have started their children.
    for (int i = 0; i < 500 && !allRan; ++i) {
      s.Pump(10);
      allRan = std::all_of(records.begin(), records.end(),
                           [&](const std::string& r) { return !in.Record(r).empty(); });
    }
    for (const auto& e : fs::directory_iterator(s.app.layout.ReportTmpDir)) filesDuring.insert(e.path().string());
    s.Keys({"<Key-Escape>"});
  });
  s.Go();
  ASSERT_TRUE(allRan);
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analysis stopped");
  EXPECT_TRUE(s.States().at("Run:Go"));
  EXPECT_FALSE(s.Busy());
  for (const auto& r : records) EXPECT_TRUE(Gone(in.Record(r))) << r;
  // The include tool had begun its files in the private directory; none is left.
  EXPECT_GT(filesDuring.size(), filesBefore.size());
  for (const auto& e : fs::directory_iterator(s.app.layout.ReportTmpDir))
    EXPECT_TRUE(filesBefore.count(e.path().string())) << "left behind: " << e.path();
}

// What the include tool makes beside the analyzer: after a good run the use hierarchy is shown
// with its links and none of its files is left; after an output that cannot be used it is
// thrown away with the output, the store taking none of its links.
TEST(RunWindow, IncludeToolResultsAreShownOrThrownAwayWithTheOutput) {
  Install in;
  setenv("FAKE_SLEEP", "0", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f"), in.Source("b.f")});
  s.app.project.Project["OPT_BOX_INCL"] = "1";
  s.app.project.Project["OPT_BOX_USE"] = "1";
  s.Go();
  ASSERT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analyzed: 0 errors, 0 warnings, 0 FYIs");
  EXPECT_EQ(s.ReportText("REPORT_USE").find("\nBEGIN USE TREE\n\na.f\n"), 0u) << s.ReportText("REPORT_USE");
  EXPECT_FALSE(s.app.reports[ReportId::Use].view.links.empty());
  std::set<std::string> filesBefore;
  for (const auto& e : fs::directory_iterator(s.app.layout.ReportTmpDir)) {
    filesBefore.insert(e.path().string());
    EXPECT_EQ(e.path().filename().string().rfind("brask.", 0), 0u) << e.path();  // reports only
  }

  setenv("FAKE_OUT_KIND", "zero", 1);
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  s.Go();
  EXPECT_EQ(seen.title, "Error");
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analysis failed");
  EXPECT_TRUE(s.app.reports.useLinks.empty());  // the first run's were used by its view
  for (const auto& e : fs::directory_iterator(s.app.layout.ReportTmpDir))
    EXPECT_TRUE(filesBefore.count(e.path().string())) << "left behind: " << e.path();
}

// The status line follows the analyzer's console file; one that holds no progress line, only
// garbage or a 1 MB line leaves it as it was. While the reports load it names each one.
TEST(RunWindow, StatusLineShowsTheAnalyzersProgress) {
  Install in;
  setenv("FAKE_SLEEP", "1", 1);
  for (const char* kind : {"line", "garbage"}) {
    SCOPED_TRACE(kind);
    setenv("FAKE_PROGRESS", kind, 1);
    RunSession s(in.Dir(), {"-blank"});
    s.FilesAdd({in.Source("a.f")});
    // The status line as the wait loop leaves it, every 10 ms while the run waits.
    std::vector<std::string> statuses;
    auto sample = std::make_shared<std::string>();
    *sample = KitCommandRegister(s.app.kit, [&, sample] {
      if (!s.app.run.running) return;
      if (statuses.empty() || statuses.back() != s.Status()) statuses.push_back(s.Status());
      TkRun(s.app.kit, {"after", "10", *sample});
    });
    s.DuringRun([&] { TkRun(s.app.kit, {"after", "10", *sample}); });
    // The reports' texts are cleaned on workers, side by side: each once, the status line
    // naming the report as its load begins.
    std::atomic<std::size_t> cleaned = 0;
    auto postText = s.app.reports.hooks.postText;
    s.app.reports.hooks.postText = [&cleaned, postText](auto& ctx, const std::string& key, std::string& text,
                                                        bool generate) {
      ++cleaned;
      postText(ctx, key, text, generate);
    };
    std::vector<std::string> shown;
    s.app.ports.status.show = [&shown, slot = s.app.ports.status.show](const std::string& text) {
      shown.push_back(text);
      if (slot) slot(text);
    };
    s.Go();
    if (std::string(kind) == "line") {
      EXPECT_EQ(statuses.back(), "Analyzing 2 of 2: /p/SRC/zgesvd.f");
      EXPECT_NE(std::find(shown.begin(), shown.end(), "Loading Analysis Report..."), shown.end());
      EXPECT_EQ(cleaned, s.app.reports.OrderedReports.size());
    } else {
      EXPECT_EQ(statuses, (std::vector<std::string>{"Analysis in progress..."}));
    }
    EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analyzed: 0 errors, 0 warnings, 0 FYIs");
  }
}

// Stop pressed as the run ends by itself changes nothing.
TEST(RunWindow, StopAsTheRunEndsIsHarmless) {
  Install in;
  setenv("FAKE_SLEEP", "0", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  s.app.ports.runReports.removeTripleNewlines = [&s](const std::string&) { AnalyzerStop(AppRunContext(s.app)); };
  s.Go();
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analysis stopped");
  s.app.ports.runReports.removeTripleNewlines = nullptr;
  s.Go();
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analyzed: 0 errors, 0 warnings, 0 FYIs");
  EXPECT_EQ(s.ReportText("REPORT_ANALYSIS"), "analysis report\n");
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
  AppFileListHighLevelSelectAll(AppFileListContext(s.app));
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

// "No Xref" turns the cross reference off as a click on its box would: the format boxes that
// depend on it are disabled on screen, also when the component test then stops the run.
TEST(RunWindow, NoXrefDisablesTheCrossReferenceFormatBoxes) {
  Install in;
  const std::string mine = in.Source("main.f");
  in.Exec("install/bin/usescan", "#!/bin/sh\necho 'ERROR: cannot read " + mine + "'\n");
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({mine});
  s.app.project.Project["OPT_BOX_COMP_TEST"] = "1";
  const auto& boxes = s.app.setup.controls.Checkbox;
  ASSERT_EQ(TkGet(s.app.kit, boxes.at("XREF_TABULAR").widget, "-state"), "normal");
  // The note shows in Tk; the component list error after it is answered here.
  std::vector<std::string> titles;
  auto shown = s.app.run.ui.dialog;
  s.app.run.ui.dialog = [&](const std::string& title, const std::string& text, const std::string& first,
                            const std::vector<std::string>& trailing) {
    titles.push_back(title);
    return titles.size() == 1 ? shown(title, text, first, trailing) : first;
  };
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "No Xref", &seen);
  s.Go();
  EXPECT_EQ(seen.title, "Note about Component Testing");
  EXPECT_EQ(titles, (std::vector<std::string>{"Note about Component Testing", "Component List Error"}));
  EXPECT_EQ(s.app.project.Project["OPT_BOX_XREF"], "0");
  for (const char* key : {"XREF_FREEFORM", "XREF_TABULAR", "XREF_LOWERCASE"})
    EXPECT_EQ(TkGet(s.app.kit, boxes.at(key).widget, "-state"), "disabled") << key;
  // The run changed a setting: the project counts as changed, and the status line says which.
  const std::string status = s.Status(), said = "; changed by the run: Cross-reference";
  EXPECT_EQ(status.substr(status.size() - std::min(status.size(), said.size())), said) << status;
  EXPECT_TRUE(AppProjectUnsavedQuery(AppSetupContext(s.app)));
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
    EXPECT_EQ(ProjectFileListMirror(s.app.project), a + '\x01' + b + '\x01' + c);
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
    UtilPrintFile(AppPrintContext(s.app), std::string(1 << 20, 'x'));  // more than a pipe holds
    EXPECT_EQ(busyDuring, "1");
    EXPECT_EQ(seen.title, "Warning");
    EXPECT_EQ(seen.message, "The printer command did not finish within 1 second and was stopped:\n" + command);
    EXPECT_EQ(TkRun(s.app.kit, {"tk", "busy", "status", "."}), "0");
    EXPECT_FALSE(ProcessRunning(std::stol("0" + Read(pidFile))));
  }
}

// While a print waits the window takes no command, from the keys or the menus; a print that
// fails shows what the printer command wrote and never reads "Printed".
TEST(RunWindow, APrintWaitTakesNoCommandAndAFailedPrintIsNotPrinted) {
  Install in;
  setenv("FAKE_SLEEP", "0", 1);
  const std::string printer = (in.root / "install/bin/offline").string();
  in.Exec("install/bin/offline", "#!/bin/sh\ncat >/dev/null\nsleep 1\necho 'printer offline' >&2\nexit 3\n");
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  s.Go();
  ASSERT_EQ(in.Record("starts"), "start\n");
  s.app.project.Project["DATA_ENTRY_PRINTER_CMD"] = "|" + printer;
  std::string busyDuring, statusDuring;
  s.DuringRun([&] {
    busyDuring = TkRun(s.app.kit, {"tk", "busy", "status", "."});
    statusDuring = s.Status();
    s.Keys({"<Alt-Key-g>", "<Alt-Key-n>", "<Alt-Key-x>"});
    TkRun(s.app.kit, {s.app.mainWindow.menus.at("Action"), "invoke", "Go"});
    TkRun(s.app.kit, {s.app.mainWindow.imageButtons.at("Analyze"), "invoke"});
  });
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  AppReportHighLevelPrint(AppReportContext(s.app), "REPORT_ANALYSIS");
  EXPECT_EQ(busyDuring, "1");
  EXPECT_EQ(statusDuring, s.app.reports[ReportId::Analysis].label + " - Printing...");
  EXPECT_EQ(in.Record("starts"), "start\n");
  EXPECT_EQ(seen.title, "Warning");
  EXPECT_EQ(seen.message, "Printing failed: the printer command ended with status 3:\n|" + printer + "\n\nprinter offline");
  EXPECT_EQ(s.Status(), s.app.reports[ReportId::Analysis].label + " - Not printed");
  // The window takes commands again.
  s.Keys({"<Alt-Key-g>"});
  s.Pump(300);
  EXPECT_EQ(in.Record("starts"), "start\nstart\n");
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
  UtilProcessEditorLineOpen(AppEditorContext(s.app), in.Source("a.f"), "3");
  EXPECT_EQ(seen.title, "Multiple Instances of Editor Will Open");
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"OK", "Don't show again"}));
  EXPECT_EQ(seen.widths, (std::vector<int>{13, 13}));
  EXPECT_EQ(s.app.settings.InitSettings["showvsintegrationmessage"], "0");
}

// A saved report shown as a notice in its tab (too large to read, or past the memory budget)
// is never written over its file: not after a run that was stopped and gave the notice back,
// nor by the project's save that follows.
TEST(RunWindow, StopThenSaveKeepsASavedReportShownAsANotice) {
  struct Case {
    const char* name;
    long long maxRead, budget;
    const char* notice;
  };
  for (const Case& c : {Case{"too large", 40, 0, "File is too large"},
                        Case{"memory budget", 0, 1000, "Report not shown"}}) {
    SCOPED_TRACE(c.name);
    Install in;
    setenv("FAKE_SLEEP", "30", 1);
    RunSession s(in.Dir(), {"-blank"});
    std::vector<std::string> dialogs;
    s.DialogsWatch(&dialogs);
    if (c.maxRead > 0) s.app.layout.MAX_FILE_READ_SIZE = c.maxRead;
    if (c.budget > 0) s.app.reports.memoryBudget = c.budget;
    s.FilesAdd({in.Source("a.f")});
    auto& p = s.app.project.Project;
    p["OPT_BOX_SAVE_REPORTS"] = "1";
    p["OPT_BOX_LOAD_REPORTS"] = "1";
    const fs::path dir = in.root / "proj";
    fs::create_directories(dir);
    const std::string zpk = (dir / "w.zpk").string();
    s.app.window.saveFile = [&zpk](const FileDialogRequest&) { return zpk; };
    ASSERT_TRUE(AppProjectHighLevelSaveAs(AppSetupContext(s.app))) << (dialogs.empty() ? "" : dialogs.front());
    std::string saved = "BRASK rev. 7.01\n";
    for (int i = 0; i < 10; ++i) saved += "line " + std::to_string(i) + " of the saved report\n";
    std::ofstream((dir / "w.lnt").string(), std::ios::binary) << saved;
    AppProjectClose(AppSetupContext(s.app));
    ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), zpk));
    ASSERT_EQ(s.ReportText("REPORT_ANALYSIS").rfind(c.notice, 0), 0u) << s.ReportText("REPORT_ANALYSIS");

    s.DuringRun([&] {
      s.Pump(300);
      TkRun(s.app.kit, {s.app.mainWindow.menus.at("Action"), "invoke", "Stop"});
    });
    s.Go();
    ASSERT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analysis stopped: the reports shown are the previous run's");
    ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(s.app)));
    EXPECT_EQ(Read((dir / "w.lnt").string()), saved);
    // Saved under another name, the report is a copy of its file.
    const std::string other = (dir / "other.lnt").string();
    AppReportSaveOne(AppReportContext(s.app), "REPORT_ANALYSIS", other);
    EXPECT_EQ(Read(other), saved);
    for (const auto& d : dialogs) ADD_FAILURE() << d;
  }
}

}  // namespace

// Files that Add File puts into the list are selected, beside the rows selected before, so the
// first Go after adding runs them; no "No files are selected".
TEST(RunWindow, AddedFilesAreSelectedAndTheNextGoRunsThem) {
  Install in;
  const std::string a = in.Source("a.f"), b = in.Source("b.f"), c = in.Source("c.f");
  RunSession s(in.Dir(), {"-blank"});
  std::vector<std::string> dialogs;
  s.DialogsWatch(&dialogs);
  const std::string lb = s.app.mainWindow.fileList;
  s.chosen = {b, a};
  AppFileListHighLevelAdd(AppFileListContext(s.app));
  EXPECT_EQ(TkRun(s.app.kit, {lb, "curselection"}), "0 1");
  s.Go();
  EXPECT_EQ(dialogs, std::vector<std::string>{});
  EXPECT_NE(in.Record("cmdfile").find("\n" + a + "\n" + b + "\n"), std::string::npos) << in.Record("cmdfile");
  // With one row chosen by the user, a file added later joins it; the other row stays out.
  TkRun(s.app.kit, {lb, "selection", "clear", "0", "end"});
  TkRun(s.app.kit, {lb, "selection", "set", "1"});  // b.f
  s.chosen = {c};
  AppFileListHighLevelAdd(AppFileListContext(s.app));
  EXPECT_EQ(TkRun(s.app.kit, {lb, "curselection"}), "1 2");
  EXPECT_EQ(s.Status(), "Added 1 file");
}

// A run leaves the setup tab the user had in front, so the next click is on that tab's box;
// and a run that changes no setting leaves the project unchanged, so no save question follows.
TEST(RunWindow, ARunKeepsTheSetupTabAndLeavesTheProjectUnchanged) {
  Install in;
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({in.Source("a.f")});
  AppProjectSettingsSave(AppSetupContext(s.app));  // as if saved
  const OptionControls& oc = s.app.setup.controls;
  const std::string notebook = oc.SetupTabNotebook, report = oc.SetupTabPages.at("report");
  TkRun(s.app.kit, {notebook, "select", report});
  std::string frontDuring;
  s.DuringRun([&] { frontDuring = TkRun(s.app.kit, {notebook, "select"}); });
  s.Go();
  EXPECT_FALSE(frontDuring.empty());
  EXPECT_EQ(TkRun(s.app.kit, {notebook, "select"}), report);
  EXPECT_EQ(TkRun(s.app.kit, {notebook, "tab", report, "-state"}), "normal");
  EXPECT_EQ(s.Status(), s.app.setup.session.ProjectName + " - Analyzed: 0 errors, 0 warnings, 0 FYIs");
  EXPECT_FALSE(AppProjectUnsavedQuery(AppSetupContext(s.app)));
  // A run stopped before the analyzer (no file selected) leaves the tab too.
  TkRun(s.app.kit, {s.app.mainWindow.fileList, "selection", "clear", "0", "end"});
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  s.Go();
  EXPECT_EQ(seen.message, "No files are selected");
  EXPECT_EQ(TkRun(s.app.kit, {notebook, "select"}), report);
  EXPECT_FALSE(AppProjectUnsavedQuery(AppSetupContext(s.app)));
}

// One deleted source among the selected files: the skipping question comes once, before the
// analyzer starts, and not again when the cross reference's links are made.
TEST(RunWindow, TheMissingFileQuestionComesOnceARun) {
  Install in;
  const std::string gone = in.Source("gone.f"), here = in.Source("here.f");
  setenv("FAKE_XREF", "FOO : defined at line 1 of here.f\nBAR : defined at line 1 of gone.f", 1);
  RunSession s(in.Dir(), {"-blank"});
  s.FilesAdd({gone, here});
  fs::remove(gone);
  std::vector<std::string> dialogs;
  s.DialogsWatch(&dialogs);  // answers OK: skip the file and go on
  s.Go();
  EXPECT_EQ(dialogs, std::vector<std::string>{"Warning"});
  EXPECT_NE(s.ReportText("REPORT_XREF").find("defined at line 1 of here.f"), std::string::npos);
  const std::string cmd = in.Record("cmdfile");
  EXPECT_EQ(cmd.find(gone), std::string::npos) << cmd;
}
