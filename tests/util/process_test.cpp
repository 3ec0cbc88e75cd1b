// Starting and waiting for programs, and the rules of command lines, the editor's templates
// and printer commands.
#include "util/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "program_scratch.h"

namespace fs = std::filesystem;

namespace {

// The process has ended: it is gone, or a zombie of a parent that has not reaped it yet. A
// process killed a moment ago gets a little while to die.
bool Ended(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    const std::string stat = ProgramScratch::Slurp("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    if (stat.empty() || (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z')) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(Process, CommandLinesSplitAtBlanksOutsideQuotes) {
  EXPECT_EQ(UtilCommandLineSplit("  prog  \"a b\" c\"d e\" \"\" "),
            (std::vector<std::string>{"prog", "a b", "cd e", ""}));
  EXPECT_EQ(UtilCommandLineSplit("a\t\"b c\"  d", " \t"), (std::vector<std::string>{"a", "b c", "d"}));
  EXPECT_EQ(UtilCommandLineSplit("a\tb"), std::vector<std::string>{"a\tb"});
  EXPECT_EQ(UtilCommandLineJoin({"prog", "a b"}), "prog \"a b\"");
}

TEST(Process, WindowsProgramRules) {
  EXPECT_EQ(UtilProcessSpawnProgramWindows("c:\\x\\Firefox.EXE -new http://a"), "c:\\x\\Firefox.EXE");
  EXPECT_EQ(UtilProcessSpawnProgramWindows("c:\\x\\browser   http://a b"), "c:\\x\\browser");
  EXPECT_EQ(UtilProcessWaitProgramWindows("c:\\bin\\pxrt.exe getlist FOO"), "c:\\bin\\pxrt.exe");
  EXPECT_EQ(ProgramFilesReplace("D:\\PROGRAM FILES (X86)\\k\\brask.exe", "c:\\progra~2"), "c:\\progra~2\\k\\brask.exe");
  EXPECT_EQ(AppExePathForm("c:/k//main", Platform::Windows), "c:\\k\\\\main\\brask.exe");
  EXPECT_EQ(AppExePathBlankText(Platform::Windows),
            "Directory path for BRASK executable cannot contain spaces\n\nC:\\Program Files is an exception");
}

TEST(Process, ProgramsByBareNameComeFromAbsolutePathEntriesOnly) {
  ProgramScratch t;
  t.Script("tool", "exit 0\n");
  EXPECT_EQ(UtilProcessProgramFind("tool", "relative:" + t.dir.string()), (t.dir / "tool").string());
  const fs::path before = fs::current_path();
  fs::current_path(t.dir);
  EXPECT_EQ(UtilProcessProgramFind("tool", std::string(".")), "");
  fs::current_path(before);
}

TEST(Process, EditorTemplatesExpand) {
  const std::string file = "/src/my PROGRAM \"x\".f";
  EXPECT_EQ(UtilEditorCommandUnix("+LINENO PATH", "/usr/bin/vi", file, "12"),
            (std::vector<std::string>{"/usr/bin/vi", "+12", file}));
  EXPECT_EQ(UtilEditorCommandUnix("xterm -e PROGRAM +LINENO PATH", "/usr/bin/vi", "/a.f", "3"),
            (std::vector<std::string>{"xterm", "-e", "/usr/bin/vi", "+3", "/a.f"}));
  EXPECT_EQ(UtilEditorLineNumber("abc", Platform::Unix), "1");
  EXPECT_EQ(UtilEditorLineNumber(std::nullopt, Platform::Windows), "1");
  EXPECT_EQ(UtilEditorLineNumber("abc", Platform::Windows), "abc");
  EXPECT_EQ(UtilEditorCommandWindows("/L LINENO PATH", "\\uedit32.exe", "c:\\a.f", "7"), "/L 7\" \"c:\\a.f");
  EXPECT_EQ(UtilEditorCommandWindows(" -n LINENO PATH ", "\\np.exe", "c:\\a b.f", "7"), "-n 7 \"c:\\a b.f\"");
  EXPECT_EQ(UtilEditorExecutable("", "c:/tools//", "\\ed.exe", Platform::Windows), "c:\\tools\\ed.exe");
  EXPECT_EQ(UtilEditorExecutable("/opt/ed", "/usr/bin", "/ed", Platform::Unix), "/opt/ed/ed");
}

TEST(Process, PrinterCommandsAreClassified) {
  const struct {
    const char* setting;
    PrintCommandKind kind;
    const char* warning;
  } cases[] = {
      {"  ", PrintCommandKind::Empty, "No printer command is specified\nSee the option setup screens"},
      {"|lpr | tee x", PrintCommandKind::MalformedPipe, "Invalid printer command: Malformed pipe:\n|lpr | tee x"},
      {"| lpr  -Pq", PrintCommandKind::Pipe, ""},
      {"lpr -P x", PrintCommandKind::Usage,
       "Invalid printer command \"lpr -P x\"\nUse something like\n|lpr -options (pipe format) or\n"
       "lpr -options %s (template format)"},
      {"lpr > x %s", PrintCommandKind::Unsupported, "Unsupported printer command:\nlpr > x %s"},
      {"rm %s", PrintCommandKind::Unsupported, "Unsupported printer command:\nrm %s"},
      {"lpr -P x %s", PrintCommandKind::Template, ""},
  };
  for (const auto& c : cases) {
    PrintCommand pc = UtilPrintCommandClassify(c.setting);
    EXPECT_EQ(pc.kind, c.kind) << c.setting;
    EXPECT_EQ(UtilPrintCommandWarning(pc), c.warning) << c.setting;
  }
  EXPECT_EQ(UtilPrintCommandClassify("| lpr  -Pq").program, "lpr -Pq");
  EXPECT_EQ(UtilPrintTextUnix("a\r\r\nb\rc\n"), "a\r\nbc\r\n");
  EXPECT_EQ(UtilPrintTemplateExpand("lp %s %s", "/f"), "lp /f /f");
}

TEST(Process, WindowsPagesHoldLinesPerPage) {
  EXPECT_EQ(UtilPrintLinesPerPage(1000, 16), 61);  // line height 16 * 1.03 = 16
  EXPECT_EQ(UtilPrintLinesPerPage(1000, 20), 49);  // line height 20.6 is cut to 20
  std::string text;
  for (int i = 0; i < 2 * 61 + 1; ++i) text += "line  \n";
  text.pop_back();
  auto pages = UtilPrintPagesSplit(text, 61);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2].size(), 1u);
  EXPECT_EQ(pages[0][0], "line");
}

TEST(Process, SpawnLeavesNoChildBehind) {
  ProgramScratch t;
  const std::string out = (t.dir / "spawned").string();
  const std::string prog = t.Script("rec", "echo \"$@\" > \"" + out + "\"\n");
  UtilProcessSpawn(prog + " \"a b\" c");
  EXPECT_EQ(ProgramScratch::AwaitFile(out), "a b c\n");
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);  // no child of ours is left to reap
}

TEST(Process, WaitPollsAnimatesAndRestoresTheLogo) {
  ProgramScratch t;
  const std::string prog = t.Script("slow", "sleep 0.2\nexit 3\n");
  ProcessWaitUi ui;
  std::vector<std::string> shown, busy;
  int redraws = 0;
  ui.intervalMs = 5;
  ui.frames = {"f0", "f1", "f2"};
  ui.imageGet = [] { return std::string("logo"); };
  ui.imageShow = [&](const std::string& i) { shown.push_back(i); };
  ui.redraw = [&] { ++redraws; };
  ui.busy = [&](bool on) { busy.push_back(on ? "on" : "off"); };
  EXPECT_EQ(UtilProcessWaitArgv(ui, {prog}, {.animate = true}), 3);
  ASSERT_GE(shown.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4), (std::vector<std::string>{"f0", "f1", "f2", "f0"}));
  EXPECT_EQ(shown.back(), "logo");
  EXPECT_GE(redraws, 5);
  EXPECT_EQ(busy, (std::vector<std::string>{"on", "off"}));
  // Without -animate the logo is left alone.
  shown.clear();
  UtilProcessWaitArgv(ui, {prog});
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(UtilProcessWaitArgv(ui, {"/no/such/program"}), std::nullopt);
  // The command line form splits the line into its words first.
  EXPECT_EQ(UtilProcessWait(ui, "\"" + prog + "\" x"), 3);
}

// The sequences of one wait run side by side: each of the two first programs ends well only
// when it sees the other one's mark while it runs. The programs of a sequence run in order,
// each reported to its hook as it ends; one that cannot be started does not stop the rest.
TEST(Process, SequencesRunSideBySideEachInOrder) {
  ProgramScratch t;
  const std::string dir = t.dir.string();
  const std::string meet = t.Script("meet",
                                    "touch \"$1\"\ni=0\nwhile [ ! -e \"$2\" ] && [ $i -lt 500 ]; do sleep 0.01; "
                                    "i=$((i+1)); done\n[ -e \"$2\" ]\n");
  const std::string step = t.Script("step", "echo \"$1\" >> \"$2\"\nexit $3\n");
  std::vector<std::string> ended;
  auto run = [&](std::vector<std::string> argv, const std::string& name) {
    return ProcessRun{std::move(argv), {}, [&ended, name](std::optional<int> st) {
                        ended.push_back(name + "=" + (st ? std::to_string(*st) : "none"));
                      }};
  };
  ProcessWaitUi ui;
  ui.intervalMs = 5;
  const auto statuses = UtilProcessWaitAll(
      ui, {{run({meet, dir + "/a", dir + "/b"}, "a1"), run({step, "a2", dir + "/log", "3"}, "a2")},
           {run({meet, dir + "/b", dir + "/a"}, "b1"), run({"/no/such/program"}, "b2"), run({step, "b3", dir + "/log", "0"}, "b3")}});
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[0], (std::vector<std::optional<int>>{0, 3}));
  EXPECT_EQ(statuses[1], (std::vector<std::optional<int>>{0, std::nullopt, 0}));
  // Each sequence's hooks in its own order.
  auto order = [&](char seq) {
    std::string names;
    for (const auto& e : ended)
      if (e[0] == seq) names += e + " ";
    return names;
  };
  EXPECT_EQ(order('a'), "a1=0 a2=3 ");
  EXPECT_EQ(order('b'), "b1=0 b2=none b3=0 ");
  const std::string log = ProgramScratch::Slurp(dir + "/log");
  EXPECT_TRUE(log == "a2\nb3\n" || log == "b3\na2\n") << log;
}

// A program's end ends the wait's pause at once: with a pause far longer than the programs
// take, the wait still returns as soon as both sequences have ended (before, it slept out
// each pause, here ten minutes), with each status.
TEST(Process, AProgramsEndCutsTheWaitsPauseShort) {
  ProcessWaitUi ui;
  ui.intervalMs = 600000;
  int polls = 0;
  ui.poll = [&polls] { ++polls; };
  const auto statuses = UtilProcessWaitAll(ui, {{{{"/bin/sh", "-c", "sleep 0.2; exit 4"}}}, {{{"/bin/sh", "-c", "exit 5"}}}});
  EXPECT_EQ(statuses, (std::vector<std::vector<std::optional<int>>>{{4}, {5}}));
  EXPECT_GE(polls, 1);
}

// Stop ends every program that runs, each in its own process group with what it started:
// SIGTERM, and SIGKILL for one that ignores it; no further program of a sequence starts.
TEST(Process, StopEndsEveryGroupAndStartsNothingMore) {
  ProgramScratch t;
  const std::string dir = t.dir.string();
  const std::string slow = t.Script("slow", "[ -n \"$2\" ] && trap '' TERM\nsleep 30 &\necho $! > \"$1.child\"\n"
                                           "echo $$ > \"$1\"\nwait $!\nwhile :; do sleep 1; done\n");
  const std::string late = t.Script("late", "touch \"$1\"\n");
  const std::string started = dir + "/late.started";
  ProcessWaitUi ui;
  ui.intervalMs = 5;
  ui.killGraceMs = 200;
  ui.stopRequested = [&] { return fs::exists(dir + "/p1") && fs::exists(dir + "/p2"); };
  const auto statuses = UtilProcessWaitAll(
      ui, {{{{slow, dir + "/p1", "trap"}}}, {{{slow, dir + "/p2"}}, {{late, started}}}});
  EXPECT_EQ(statuses[0], std::vector<std::optional<int>>{128 + SIGKILL});
  EXPECT_EQ(statuses[1], std::vector<std::optional<int>>{128 + SIGTERM});
  EXPECT_FALSE(fs::exists(started));
  for (const char* name : {"p1", "p1.child", "p2", "p2.child"})
    EXPECT_TRUE(Ended(std::stoi(ProgramScratch::Slurp(dir + "/" + name)))) << name;
}

}  // namespace
