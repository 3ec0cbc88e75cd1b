/*
 * Checks the way from launch to a ready program: the user's settings file is made or renewed from
 * the installed one, UtilStartup fills a Layout and the Diag's log path, UtilInit adds the process
 * tools, and UtilRunGuarded turns an escaping exception into an exit status. Files live in each
 * test's own directory through Path, Write and Read. SysUnix runs real programs, while FakeSys
 * answers from its env, outputs and tempAnswer fields, so the Windows form can be tested anywhere.
 * ReportTmpDirCreate and ReportTmpCleanup work on a Layout that UtilStartup has filled before.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "home_settings.h"
#include "report_tmp.h"
#include "startup.h"
#include "util_test_support.h"

namespace {

// The installed file exists from the start, but the home copy is just a path, so a test that needs
// one writes it itself. Some tests on running programs use this fixture merely for its directory.
class HomeSettingsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    installed = Write("brask.ini", "[fonts]\nhighlight = helvetica 10 italic\n");
    home = Path(".brask.ini");
  }
  std::string installed, home;
};

TEST_F(HomeSettingsTest, CopiedWhenMissingWithoutNotice) {
  EXPECT_FALSE(HomeSettingsPrepare(installed, home));
  EXPECT_EQ(Read(home), Read(installed));
}

// The highlight entry under [fonts] is what this copy has and the outdated one below lacks. Its
// value x differs from the installed one, yet that does not make the copy outdated.
TEST_F(HomeSettingsTest, CurrentCopyIsLeftAlone) {
  Write(".brask.ini", "[recent]\n0 = /p.zpk\n[fonts]\nhighlight = x\n");
  EXPECT_FALSE(HomeSettingsPrepare(installed, home));
  EXPECT_EQ(Read(home), "[recent]\n0 = /p.zpk\n[fonts]\nhighlight = x\n");
  EXPECT_FALSE(std::filesystem::exists(home + ".orig"));
}

// A true result tells the caller that the user's file was replaced. The old text survives whole in
// .orig; its [recent] entry is not merged into the new copy.
TEST_F(HomeSettingsTest, OutdatedCopyIsBackedUpAndReplaced) {
  Write(".brask.ini", "[recent]\n0 = /old.zpk\n");
  EXPECT_TRUE(HomeSettingsPrepare(installed, home));
  EXPECT_EQ(Read(home + ".orig"), "[recent]\n0 = /old.zpk\n");
  EXPECT_EQ(Read(home), Read(installed));
}

// A FIFO at the settings path is left alone without being opened (opening it would block).
TEST_F(HomeSettingsTest, FifoIsLeftAloneWithoutWaiting) {
  ASSERT_EQ(::mkfifo(home.c_str(), 0600), 0);
  EXPECT_FALSE(HomeSettingsPrepare(installed, home));
  struct stat st {};
  ASSERT_EQ(::stat(home.c_str(), &st), 0);
  // Still being a FIFO shows that it was not swapped for a regular copy either.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// seteditor -load is given a time limit at start-up: a program that hangs is stopped, and a
// bare program name is looked up on absolute PATH entries only.
TEST(SysUnixCommand, HangingProgramIsStoppedAtTheLimit) {
  SysUnix sys;
  const Sys::TimedOutput slow = sys.commandOutputWithin({"/bin/sleep", "30"}, 1);
  EXPECT_TRUE(slow.timedOut);
  // A run cut off by the limit gives no output, not even an empty string. A program that cannot
  // start gives none as well, so timedOut is what tells the two apart.
  EXPECT_FALSE(slow.output);
  const Sys::TimedOutput quick = sys.commandOutputWithin({"echo", "hi"}, 5);
  EXPECT_FALSE(quick.timedOut);
  EXPECT_EQ(quick.output.value_or(""), "hi\n");
}

// The system's and the machine's names come from the system call, as the program prints them.
TEST(SysUnix, NamesAreWhatUnamePrints) {
  SysUnix sys;
  EXPECT_EQ(sys.systemNameGet(), sys.commandOutput({"uname"}).value_or("?"));
  EXPECT_EQ(sys.machineNameGet(), sys.commandOutput({"uname", "-m"}).value_or("?"));
  // "ps ax" is the answer for Linux and Darwin, so this line ties the test to those systems.
  EXPECT_EQ(UtilAllPsCmdGet(sys.systemNameGet(), "ps"), "ps ax");
}

// A program started beside the caller's work: the answer waits until the program ends (here
// when the test makes the file it waits for), keeps the time limit and says when it cannot start.
TEST_F(HomeSettingsTest, OutputStartedReadsBesideTheCaller) {
  SysUnix sys;
  const std::string gate = Path("gate");
  // The extra "sh" fills $0, which makes the gate path $1. The loop gives up after 200 rounds of
  // 0.05 s, so the program ends in about ten seconds even if the gate is not made.
  auto waiting = sys.commandOutputStart(
      {"/bin/sh", "-c", "for i in $(seq 200); do [ -e \"$1\" ] && break; sleep 0.05; done; echo done", "sh", gate}, -1);
  EXPECT_NE(waiting.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  Write("gate", "");
  // The answer is read twice, which needs a shared future: a plain std::future is no longer valid
  // after its first get.
  EXPECT_EQ(waiting.get().output.value_or(""), "done\n");
  EXPECT_FALSE(waiting.get().timedOut);
  const Sys::TimedOutput slow = sys.commandOutputStart({"/bin/sleep", "30"}, 1).get();
  EXPECT_TRUE(slow.timedOut);
  EXPECT_FALSE(slow.output);
  EXPECT_FALSE(sys.commandOutputStart({Path("no-such-program")}, -1).get().output);
}

// The 64-bit probe runs "uname" by its bare name: with "." first on PATH, a uname planted in the
// current folder must not run.
TEST_F(HomeSettingsTest, BareProgramNamesSkipRelativePathEntries) {
  const std::string planted = Write("uname", "#!/bin/sh\necho planted\n");
  ::chmod(planted.c_str(), 0755);
  // getenv gives null when PATH is unset, and a std::string must not be built from null.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const auto oldDir = std::filesystem::current_path();
  // "." on PATH means the current folder, so the test has to stand in the directory that holds the
  // planted script.
  std::filesystem::current_path(dir_);
  ::setenv("PATH", (".:" + oldPath).c_str(), 1);
  SysUnix sys;
  // The output is kept and checked after PATH and the folder are put back, so a failed check
  // leaves neither changed for later tests.
  const std::string out = sys.commandOutput({"uname", "-m"}).value_or("");
  ::setenv("PATH", oldPath.c_str(), 1);
  std::filesystem::current_path(oldDir);
  EXPECT_NE(out, "planted\n");
  // Without this check the test would also pass if no uname had been found at all.
  EXPECT_FALSE(out.empty());
}

TEST_F(HomeSettingsTest, FailedCopyEndsTheProgram) {
  const std::string gone = Path("missing/brask.ini");
  EXPECT_FATAL(HomeSettingsPrepare(gone, home), "Can't copy " + gone + " to " + home);
  // "old" has no highlight entry, so the copy counts as outdated and is backed up before the
  // copying fails. Both the backup and the home file must then still hold the user's text.
  Write(".brask.ini", "old");
  EXPECT_FATAL(HomeSettingsPrepare(gone, home), "Can't copy " + gone + " to " + home);
  EXPECT_EQ(Read(home + ".orig"), "old");
  EXPECT_EQ(Read(home), "old");
  const std::string homeless = Path("no/such/home/.brask.ini");
  // With a plain file named "no", the directories of the homeless path cannot be made, whatever
  // rights the test runs with.
  Write("no", "a file where a directory should be");
  EXPECT_FATAL(HomeSettingsPrepare(installed, homeless), "Can't copy " + installed + " to " + homeless);
}

// The Unix system with the user's home in the test's directory.
class HomeSys : public SysUnix {
 public:
  explicit HomeSys(std::string home) : home_(std::move(home)) {}
  // Replaces the lookup of the real home, so no test touches the settings of the user who runs it.
  // An empty string stands for a missing home, which UtilStartup reports as fatal.
  std::string homeGet() const override { return home_; }

 private:
  std::string home_;
};

class StartupTest : public TempDirTest {};

TEST_F(StartupTest, FillsTheLayoutAndPreparesTheHomeSettings) {
  std::filesystem::create_directories(Path("inst/bin"));
  Write("inst/bin/brask.ini", "[fonts]\nhighlight = x\n");
  std::filesystem::create_directories(Path("home"));
  // This copy lacks the highlight entry, so start-up replaces it and sets IniMsg.
  Write("home/.brask.ini", "[general]\n");
  HomeSys sys(Path("home"));
  Diag d;
  Layout l;
  UtilStartup(d, l, sys, {Path("inst"), "project.zpk"});
  EXPECT_EQ(l.SysBaseDir, Path("inst"));
  EXPECT_EQ(l.SysBinDir, Path("inst/bin"));
  EXPECT_EQ(l.SysIniFile, Path("home/.brask.ini"));
  EXPECT_EQ(l.SysTempPrefix, "/tmp/");
  EXPECT_EQ(l.PID, static_cast<long>(::getpid()));
  // User 1000 with process 4321 gets /tmp/brasklog.1000-4321, which keeps users and parallel runs
  // apart.
  EXPECT_EQ(l.LogFile, "/tmp/brasklog." + std::to_string(::geteuid()) + "-" + std::to_string(::getpid()));
  EXPECT_EQ(d.LogFile, l.LogFile);
  EXPECT_EQ(l.ORIGDIR, std::filesystem::current_path().string());
  EXPECT_TRUE(l.IniMsg);
  EXPECT_EQ(Read(Path("home/.brask.ini")), "[fonts]\nhighlight = x\n");
  ReportTmpCleanup(l);
}

// A planted entry of the report directory's predictable name no longer stops the start: the
// program makes a fresh directory of its own beside it.
TEST_F(StartupTest, PlantedReportDirectoryNameDoesNotStopTheStart) {
  std::filesystem::create_directories(Path("inst/bin"));
  Write("inst/bin/brask.ini", "[general]\n");
  std::filesystem::create_directories(Path("home"));
  const std::string planted = "/tmp/brasktmp" + std::to_string(::geteuid()) + "-" + std::to_string(::getpid());
  // Process numbers are reused, so an entry left by an earlier run may still bear this name.
  std::filesystem::remove_all(planted);
  std::ofstream(planted) << "planted";
  HomeSys sys(Path("home"));
  Diag d;
  Layout l;
  UtilStartup(d, l, sys, {Path("inst")});
  EXPECT_NO_THROW(ReportTmpDirCreate(l));
  EXPECT_NE(l.ReportTmpDir, planted);
  EXPECT_TRUE(std::filesystem::is_directory(l.ReportTmpDir));
  ReportTmpCleanup(l);
  EXPECT_FALSE(std::filesystem::exists(l.ReportTmpDir));
  // Cleanup removes the directory recorded in the Layout and leaves the entry with the predictable
  // name as it was.
  EXPECT_EQ(Read(planted), "planted");
  std::filesystem::remove(planted);
}

TEST_F(StartupTest, NeedsTheInstallDirectory) {
  HomeSys sys(Path("home"));
  Diag d;
  Layout l;
  EXPECT_THROW(UtilStartup(d, l, sys, {}), UtilFatal);
  HomeSys homeless("");
  // The install directory is not created here either, yet the message is about the home, so that
  // check comes first.
  EXPECT_FATAL(UtilStartup(d, l, homeless, {Path("inst")}), "Can't find the home directory: HOME is not set");
}

TEST(Startup, WindowsFormTakesProgramFilesAndTheProbe) {
  FakeSys sys;
  sys.tempAnswer = "C:\\Temp\\";
  sys.env["PROGRAMFILES"] = "C:\\Program Files";
  Diag d;
  Layout l;
  UtilStartup(d, l, sys, {"C:/Kel/x"});
  EXPECT_EQ(l.SysProgDir, "C:\\Kel\\x\\main");
  EXPECT_EQ(l.PF, "c:\\progra~2");
  EXPECT_EQ(l.ProgRev, "7.1 32-bit");  // no output from the probe
  EXPECT_EQ(d.LogFile, "C:\\Temp\\brask.log");
  EXPECT_FALSE(l.IniMsg);

  // The fake output is keyed by the probe's full path, and its line end must not reach ProgRev.
  // The second start reuses the same Layout, so PF and ProgRev have to be overwritten rather than
  // kept.
  sys.outputs["C:\\Kel\\x\\bin\\bitz"] = "64\r\n";
  sys.env.clear();
  UtilStartup(d, l, sys, {"C:/Kel/x"});
  EXPECT_EQ(l.ProgRev, "7.1 64-bit");
  EXPECT_EQ(l.PF, "c:\\progra~1");
}

TEST(UtilInit, FindsTheProcessToolsOnceOnly) {
  SysUnix sys;
  Layout l;
  UtilRand r;
  UtilInit(l, r, sys);
  EXPECT_FALSE(l.PROG_PS.empty());
  EXPECT_FALSE(l.PROG_UNAME.empty());
  EXPECT_EQ(l.ALLPSCMD, l.PROG_PS + " ax");
  // A second call with the same Layout and UtilRand is a programming error and ends in a fatal
  // error.
  EXPECT_FATAL(UtilInit(l, r, sys), "Internal error: UtilInit");
}

TEST(UtilInit, WindowsTurnsSlashesInTheStartDirectory) {
  FakeSys sys;
  Layout l;
  l.IsWindows = true;
  l.IsUNIX = false;
  l.ORIGDIR = "C:/Users/u";
  UtilRand r;
  UtilInit(l, r, sys);
  EXPECT_EQ(l.ORIGDIR, "C:\\Users\\u");
  EXPECT_EQ(l.PROG_PS, "");
}

// Case, a trailing line feed and a suffix as in IRIX64 do not matter, but the family name must
// stand at the start: CHPUX and Tsun contain one further in and get no command, like an unknown
// system.
TEST(UtilInit, ProcessListCommandByFamily) {
  struct Case {
    const char* uname;
    const char* cmd;
  } cases[] = {
      {"Linux\n", "ps ax"},      {"Darwin", "ps ax"},       {"SunOS", "ps -ea"},
      {"solaris2", "ps -ea"},    {"AIX", "ps -ea"},         {"HP-UX", "ps -ea"},
      {"hp ux", "ps -ea"},       {"IRIX64", "ps -ea"},      {"FreeBSD", ""},
      {"CHPUX", ""},             {"Tsun", ""},              {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilAllPsCmdGet(c.uname, "ps"), c.cmd) << c.uname;
}

TEST(RunGuarded, ReportsAFatalErrorAndGivesItsStatus) {
  Diag d;
  std::ostringstream err;
  d.err = &err;
  Layout l;
  EXPECT_EQ(UtilRunGuarded(d, l, [] {}), 0);
  EXPECT_EQ(UtilRunGuarded(d, l, [] { UtilFatalError(""); }), 1);
  EXPECT_EQ(UtilRunGuarded(d, l, [] { throw std::runtime_error("vector::at"); }), 1);
  EXPECT_EQ(UtilRunGuarded(d, l, [] { throw 42; }), 1);
  EXPECT_EQ(err.str(), "Error: ???\nInternal error: vector::at\nInternal error: unknown exception\n");
}

}  // namespace
