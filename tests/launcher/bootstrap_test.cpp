// The launcher and bootstrap end to end (real launcher, stand-in GUI in a temporary install
// tree whose name holds a blank), and the bootstrap's routines run through the interpreter
// library with a small driver placed before the bootstrap text. Fake system information and
// listings reach only the test copy of the bootstrap (and the test launcher built around it).
#include <gtest/gtest.h>
#include <pwd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "install_tree.h"
#include "process_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kDumpRequest = std::string(KELVANE_DUMP_PREFIX) + KELVANE_DUMP_KEY;

// A file holding the test override of the bootstrap's test copy: system information and
// listing lines.
struct OverrideFile {
  // dir is initialised before the body runs, so Path() is usable here. The object must outlive the
  // process that reads the file, because the destructor removes the whole directory.
  explicit OverrideFile(const std::string& text) : dir(TempDirCreate("kelvane override")) {
    FileWriteText(Path(), text);
  }
  ~OverrideFile() { fs::remove_all(dir); }
  std::string Path() const { return (dir / "override.txt").string(); }
  fs::path dir;
};

// Gives the four keyword lines of an override file: WIN7, 6.1, x86 and an empty last value become
// "sysname WIN7", "version 6.1", "machine x86" and "all ".
std::string SysInfoOverride(const std::string& name, const std::string& version,
                            const std::string& machine, const std::string& all) {
  return "sysname " + name + "\nversion " + version + "\nmachine " + machine + "\nall " + all +
         "\n";
}

// Runs `driver` followed by the test copy of the bootstrap; the bootstrap's own main line never
// runs.
ProcessResult DriverRun(const std::string& driver,
                        std::map<std::string, std::optional<std::string>> environment = {}) {
  fs::path dir = TempDirCreate("kelvane driver");
  std::string program = (dir / "program.rexx").string();
  // The driver comes first and ends with its own exit, which keeps the bootstrap's main line from
  // running while its routines stay callable. It also shifts the bootstrap's line numbers by the
  // driver's line count, which the Untrapped test has to allow for.
  FileWriteText(program, driver + "\n" + FileText(KELVANE_TEST_BOOTSTRAP_TEXT));
  // try_emplace leaves an override given by the test alone and otherwise clears the variable, so a
  // value in the caller's own environment cannot steer the run.
  environment.try_emplace("KELVANE_TEST_OVERRIDE", std::nullopt);
  ProcessResult result = ProcessRun({KELVANE_REXX_RUNNER, "/kit/kelvane", program}, environment);
  fs::remove_all(dir);
  return result;
}

// Runs the whole installed bootstrap under the given program name, as a launcher would.
ProcessResult BootstrapRun(const std::string& programName, const std::string& argument,
                           std::map<std::string, std::optional<std::string>> environment) {
  return ProcessRun({KELVANE_REXX_RUNNER, programName, KELVANE_BOOTSTRAP_TEXT, argument},
                    environment);
}

}  // namespace

// ---- launcher black box ----------------------------------------------------------------------

TEST(LauncherProgram, DumpModeWritesThePayloadByteForByte) {
  ProcessResult r = ProcessRun({KELVANE_LAUNCHER, kDumpRequest});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, FileText(KELVANE_PAYLOAD_TEXT));
  EXPECT_EQ(r.err, "");
}

TEST(LauncherProgram, WrongDumpRequestsGiveTheirMessages) {
  struct Case {
    std::string request;
    std::string message;
  };
  // A bare prefix and one character too many give the first message; the right length with a wrong
  // key gives the second.
  for (const Case& c : {Case{KELVANE_DUMP_PREFIX, "Merror: 1\n"},
                        Case{kDumpRequest + "x", "Merror: 1\n"},
                        Case{std::string(KELVANE_DUMP_PREFIX) + "\x01", "M2error\n"}}) {
    ProcessResult r = ProcessRun({KELVANE_LAUNCHER, c.request});
    EXPECT_EQ(r.status, 1) << c.request;
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(r.out, "");
  }
}

// ---- hand-off to the GUI ---------------------------------------------------------------------

TEST(GuiStart, ParametersReachTheGuiAsWordsWithoutAShell) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> words;
  };
  const std::string prefixChar(1, KELVANE_DUMP_PREFIX[0]);
  const std::vector<Case> cases = {
      {{}, {}},
      // Each argument arrives whole, blanks and backslashes and all (a project under
      // "My Projects" opened by a double-click).
      {{"a b", "c"}, {"a b", "c"}},
      {{kDumpRequest, "x.zpk"}, {kDumpRequest, "x.zpk"}},
      {{prefixChar + "x"}, {prefixChar + "x"}},
      {{"-trwdbg", "proj.zpk"}, {"proj.zpk"}},
      {{"a", "-TRWDBG", "-TRWDBG", "b"}, {"a", "-TRWDBG", "b"}},
      {{"q\"uote", "it's", "$HOME", "a;b", "`id`", "*", "<x>|&"},
       {"q\"uote", "it's", "$HOME", "a;b", "`id`", "*", "<x>|&"}},
      {{"caf\xC3\xA9", "\xA0\xFF", "tab\tin"}, {"caf\xC3\xA9", "\xA0\xFF", "tab\tin"}},
      {{"my\\ file.lst", "back\\slash", "end\\"}, {"my\\ file.lst", "back\\slash", "end\\"}},
      {{"/home/u/My Projects/w 1.zpk"}, {"/home/u/My Projects/w 1.zpk"}},
  };
  InstallTree tree;
  for (const Case& c : cases) {
    ProcessResult r = tree.Run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> expected{"LD_LIBRARY_PATH=" + (tree.Dir() / "lib").string(),
                                      tree.Dir().string()};
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(tree.Recorded(), expected) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST(GuiStart, ExitStatusTravelsBackAndOutputGoesStraightThrough) {
  InstallTree tree;
  // Ten is also the status of the bootstrap's own failures. The exact error text below shows that
  // no message is added when it was the GUI that ended with ten.
  for (int status : {0, 1, 10, 255}) {
    ProcessResult r = tree.Run({"x.zpk"}, status);
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.out, "stand-in output\n");
    EXPECT_EQ(r.err, "stand-in error\n");
  }
}

// A long argument list (about 300 KB, cut into halves inside the bootstrap) reaches the GUI
// word for word, escaped blanks and odd characters included, wherever the cuts fall.
TEST(GuiStart, LongArgumentListsArriveWordForWord) {
  std::vector<std::string> args, words;
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    const std::string tail(90, static_cast<char>('a' + i % 26));
    if (i % 7 == 0) {  // the launcher hands the bootstrap this blank escaped
      args.push_back("w" + n + " " + tail);
      words.push_back(args.back());
    } else {
      args.push_back("w" + n + (i % 5 == 0 ? "$;" : "") + tail);
      words.push_back(args.back());
    }
  }
  InstallTree tree;
  ProcessResult r = tree.Run(args);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> recorded = tree.Recorded();
  ASSERT_EQ(recorded.size(), words.size() + 2);
  recorded.erase(recorded.begin(), recorded.begin() + 2);
  EXPECT_EQ(recorded, words);
}

TEST(GuiStart, LibraryPathGetsTheRealInstallLibDirectoryFirst) {
  struct Case {
    std::optional<std::string> before;
    std::string after;  // after the install's lib directory
  };
  InstallTree tree;
  // An unset, empty or blank value adds nothing after the install's directory. A trailing colon
  // would be an empty entry, which the dynamic loader reads as the current directory.
  for (const Case& c : {Case{std::nullopt, ""}, Case{"", ""}, Case{"  ", ""},
                        Case{"/opt/x:/opt/y", ":/opt/x:/opt/y"}}) {
    tree.Run({}, 0, {{"LD_LIBRARY_PATH", c.before}});
    auto lines = tree.Recorded();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "LD_LIBRARY_PATH=" + (tree.Dir() / "lib").string() + c.after);
  }
}

TEST(GuiStart, MissingGuiEndsWithStatusTenAndAMessage) {
  InstallTree tree;
  fs::remove(tree.Gui());
  ProcessResult r = tree.Run({"x.zpk"});
  EXPECT_EQ(r.status, 10);
  EXPECT_EQ(r.err, "ERROR: The GUI program " + tree.Gui() +
                       " is missing; please reinstall the product.\n");
}

// A GUI that this user cannot run is named as such; a start that fails otherwise (here a GUI
// killed by a signal) still ends with status ten and says so.
TEST(GuiStart, GuiThatCannotRunEndsWithStatusTenAndSaysWhy) {
  struct Case {
    const char* what;
    // Damages the GUI at the given path before the launcher runs. The damage stays, so the loop
    // builds a new tree for each case.
    std::function<void(const std::string&)> spoil;
    std::string message;
  };
  const std::string cannotRun = " cannot be run: it is not an executable file; please reinstall the product.\n";
  const std::vector<Case> cases = {
      {"no execute bit",
       [](const std::string& gui) {
         // No execute bit is left for owner, group or others, so the start is refused even for
         // root.
         fs::permissions(gui, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
       },
       cannotRun},
      {"directory",
       [](const std::string& gui) {
         // A directory normally has execute bits, so a check of permissions alone would let it
         // through.
         fs::remove(gui);
         fs::create_directory(gui);
       },
       cannotRun},
      {"killed",
       [](const std::string& gui) {
         // The shell kills itself, so the start succeeds and the process then ends by signal 9,
         // which the message gives as code -9.
         FileWriteText(gui, "#!/bin/sh\nkill -9 $$\n");
         fs::permissions(gui, fs::perms::owner_all);
       },
       " could not be started or was stopped by a signal (code -9).\n"},
  };
  for (const Case& c : cases) {
    InstallTree tree;
    c.spoil(tree.Gui());
    ProcessResult r = tree.Run({});
    EXPECT_EQ(r.status, 10) << c.what;
    EXPECT_EQ(r.err, "ERROR: The GUI program " + tree.Gui() + c.message) << c.what;
  }
}

// ---- platform --------------------------------------------------------------------------------

TEST(Platform, UnsupportedSystemsEndWithStatusTenThroughTheLauncher) {
  struct Case {
    std::string info;
    std::string name;
    std::string code;
  };
  // WINME gets a code that starts with OSW, the other two one that starts with OS. UNKNOWN is
  // refused with version 5.1, while SystemNamesGiveTheirCodes expects 7 for UNKNOWN with version
  // 6.1, so for that name the version decides.
  for (const Case& c : {Case{SysInfoOverride("OS/2", "4", "x86", "OS/2 h 4 4 x86"), "OS/2", "OS.OS/2"},
                        Case{SysInfoOverride("UNKNOWN", "5.1", "x86", "UNKNOWN h 1 5.1 x86"),
                             "UNKNOWN", "OS.UNKNOWN"},
                        Case{SysInfoOverride("WINME", "4.9", "x86", "WINME h 1 4.9 x86"), "WINME",
                             "OSW.WINME"}}) {
    // The real launcher carries the installed bootstrap, which ignores the override, so this test
    // needs the launcher built around the test copy.
    InstallTree tree(KELVANE_TEST_LAUNCHER);
    OverrideFile override(c.info);
    ProcessResult r = tree.Run({}, 0, {{"KELVANE_TEST_OVERRIDE", override.Path()}});
    EXPECT_EQ(r.status, 10);
    EXPECT_EQ(r.err, "Sorry, " + c.name +
                         " is not supported at the moment.  Please email Tarrowin\nsupport at " +
                         KELVANE_SUPPORT_EMAIL + ", and include this value: " + c.code + "\n");
    // Run removes the old record first, so an empty list means that the GUI left none in this run.
    EXPECT_TRUE(tree.Recorded().empty());
  }
}

// The installed bootstrap has no test switch: its text (as the launcher carries it) does not
// name the variable, and setting it changes nothing; the test copy does name it.
TEST(Platform, InstalledBootstrapIgnoresTheTestOverride) {
  const std::string variable = "KELVANE_TEST_OVERRIDE";
  EXPECT_EQ(ProcessRun({KELVANE_LAUNCHER, kDumpRequest}).out.find(variable), std::string::npos);
  EXPECT_EQ(FileText(KELVANE_BOOTSTRAP_TEXT).find(variable), std::string::npos);
  EXPECT_NE(FileText(KELVANE_TEST_BOOTSTRAP_TEXT).find(variable), std::string::npos);

  InstallTree tree;
  OverrideFile override(SysInfoOverride("OS/2", "4", "x86", "OS/2 h 4 4 x86"));
  // The same override ends the test copy with status ten in the test above. Here the run must
  // succeed and hand over x.zpk as usual.
  ProcessResult r = tree.Run({"x.zpk"}, 0, {{variable, override.Path()}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(tree.Recorded(),
            (std::vector<std::string>{"LD_LIBRARY_PATH=" + (tree.Dir() / "lib").string(),
                                      tree.Dir().string(), "x.zpk"}));
}

TEST(Platform, SystemNamesGiveTheirCodes) {
  struct Case {
    std::string name, version, machine, all;
    std::string expected;
  };
  // The expected text is the os number and sos, followed for os 1 by archname. A name alone does
  // not settle the number: WINVISTA gives 6 with version 6.0, 7 with 6.1, and 8 with 6.2 or 10.0.
  const std::vector<Case> cases = {
      {"Linux", "#1 SMP", "x86_64", "", "1 LIN i686-linux:"},
      {"SunOS", "5.10", "sun4u", "", "1 SUN sun4-solaris:"},
      {"IRIX64", "6.5", "IP35", "", "1 IRI IP32-irix:"},
      {"AIX", "5", "000", "", "1 AIX aix:"},
      {"Darwin", "9", "i386", "", "1 DAR darwin-stdio-2level:"},
      {"FreeBSD", "7", "amd64", "", "1 FRE amd64-freebsd:"},
      {"FreeBSD", "7", "i386", "", "1 FRE i386-freebsd:"},
      {"HP-UX", "B.11", "ia64", "", "1 HP- IA64.ARCHREV_0:"},
      {"HP-UX", "B.11", "9000/800", "", "1 HP- PA-RISC1.1:"},
      {"WIN98", "4.10", "x86", "", "2 WIN"},
      {"WINNT", "4.0", "x86", "", "3 WIN"},
      {"WIN2000", "5.0", "x86", "", "4 WIN"},
      {"WIN2K", "5.0", "x86", "", "4 WIN"},
      {"WIN2003", "5.2", "x86", "", "5 WIN"},
      {"WINXP", "5.1", "x86", "", "5 WIN"},
      {"WIN2008", "6.0", "x86", "", "6 WIN"},
      {"WIN2012", "6.2", "x86", "", "6 WIN"},
      {"WINVISTA", "6.0", "x86", "", "6 WIN"},
      {"WINVISTA", "6.1", "x86", "", "7 WIN"},
      {"WINVISTA", "6.2", "x86", "", "8 WIN"},
      {"WINVISTA", "10.0", "x86", "", "8 WIN"},
      {"WIN7", "6.1", "x86", "", "7 WIN"},
      {"WIN8", "6.2", "x86", "", "8 WIN"},
      {"UNKNOWN", "6.1", "x86", "UNKNOWN host 1 6.1 x86", "7 WIN"},
  };
  for (const Case& c : cases) {
    OverrideFile override(SysInfoOverride(c.name, c.version, c.machine, c.all));
    ProcessResult r = DriverRun(
        "call PlatformFind\n"
        "if os == 1 then say os sos archname; else say os sos slash; exit 0",
        {{"KELVANE_TEST_OVERRIDE", override.Path()}, {"WINDIR", "C:\\WINDOWS"}});
    // Text for os 1 is complete as the table has it. For the other numbers the driver prints the
    // slash too, so "7 WIN" is expected as "7 WIN", a blank and a backslash.
    std::string expected = c.expected + (c.expected[0] == '1' ? "\n" : " \\\n");
    EXPECT_EQ(r.out, expected) << c.name << " " << c.version << r.err;
  }
}

// ---- install directory -----------------------------------------------------------------------

TEST(InstallDir, ProgramWithoutDirectoryFallsBackToTheEnvironmentVariable) {
  InstallTree tree;
  // The variable is tried with and without a trailing slash; the directory the GUI receives has
  // none in both cases.
  for (std::string value : {tree.Dir().string(), tree.Dir().string() + "/"}) {
    for (std::string program : {"kelvane", "/no/such/dir/kelvane"}) {
      // BootstrapRun does not clear the record as InstallTree::Run does, so lines from the
      // previous round could hide a GUI that was not started.
      fs::remove(tree.Record());
      ProcessResult r = BootstrapRun(program, "a.zpk",
                                     {{"ZPKAPPBASE", value}, {"STANDIN_RECORD", tree.Record()}});
      EXPECT_EQ(r.status, 0) << r.err;
      auto lines = tree.Recorded();
      ASSERT_EQ(lines.size(), 3u) << value << " " << program;
      EXPECT_EQ(lines[1], tree.Dir().string());
      EXPECT_EQ(lines[2], "a.zpk");
    }
  }
}

TEST(InstallDir, NoInstallDirectoryEndsWithStatusTen) {
  // The failure can be expected only when neither this location nor the variable offers an install
  // directory.
  if (fs::exists("/usr/local/tarrowin/braskgui")) GTEST_SKIP() << "fixed location present";
  ProcessResult r = BootstrapRun("kelvane", "", {{"ZPKAPPBASE", std::nullopt}});
  EXPECT_EQ(r.status, 10);
  EXPECT_EQ(r.err,
            "ERROR: Environment variable ZPKAPPBASE must be set as per the product\n"
            "       documentation; exiting.\n");
}

// ---- short path names ------------------------------------------------------------------------

TEST(ShortNames, UnixPathsComeBackWholeWithBlanksEscaped) {
  fs::path home = TempDirCreate("kelvane home");
  fs::create_directories(home / "my tools");
  const passwd* root = getpwnam("root");
  // The expansion of ~root is compared with the home directory in the user database; /root serves
  // when that has no such entry.
  std::string rootHome = root != nullptr ? root->pw_dir : "/root";
  struct Case {
    std::string path, expected;
  };
  std::string escapedHome;
  // Puts a backslash before each blank. The directory's own name has two blanks, one in the stem
  // and one that TempDirCreate adds.
  for (char c : home.string()) escapedHome += c == ' ' ? std::string("\\ ") : std::string(1, c);
  // Blanks around the path and a closing slash are dropped, and a path that does not exist gives
  // an empty result, not the input. A lone ~ takes HOME and ~root that login's directory; an
  // unknown login gives an empty result even with a path after it.
  const std::vector<Case> cases = {
      {"", ""},
      {"   ", ""},
      {"/", "/"},
      {home.string() + "/my tools", escapedHome + "/my\\ tools"},
      {"  " + home.string() + "/my tools/  ", escapedHome + "/my\\ tools"},
      {home.string() + "/missing", ""},
      {"~", escapedHome},
      {"~/my tools", escapedHome + "/my\\ tools"},
      {"~root", rootHome},
      {"~no-such-login-kelvane", ""},
      {"~no-such-login-kelvane/x", ""},
      {"~0", ""},
  };
  for (const Case& c : cases) {
    FileWriteText((home / "path.txt").string(), c.path);
    // PlatformFind is not called, so the driver sets the platform variables itself. The path is
    // read from a file and so needs no quoting in the driver text, and the brackets make stray
    // blanks in the result visible.
    ProcessResult r = DriverRun(
        "os = 1; slash = '/'; debug = 0\n"
        "path = linein('" + (home / "path.txt").string() + "')\n"
        "say '[' || long2short(path) || ']'; exit 0",
        {{"HOME", home.string()}});
    EXPECT_EQ(r.out, "[" + c.expected + "]\n") << c.path << r.err;
  }
  fs::remove_all(home);
}

TEST(ShortNames, WindowsListingsOfEveryLayoutGiveTheShortName) {
  struct Case {
    int os;
    std::string name;
    std::vector<std::string> listing;
    std::string expected;
  };
  // A component found in the listing is replaced, as Program Files is by PROGRA~1. The parts bin
  // and Kit have no listing line and come back as they are, whereas Program Files without a short
  // name drops out and leaves only the drive and its backslash.
  const std::vector<Case> cases = {
      // Windows 95/98: directory without extension, then a file with one (column 10).
      {2,
       "C:\\My Docs\\Read Me.txt",
       {"MYDOCS~1     <DIR>        01-15-05  2:02p My Docs",
        "README~1 TXT        12  01-15-05  2:02p Read Me.txt"},
       "C:\\MYDOCS~1\\README~1.TXT"},
      // NT and later with a 24-hour clock.
      {5,
       "C:\\Program Files\\Kit Tools\\bin",
       {"01/15/2005  14:02    <DIR>          PROGRA~1     Program Files",
        "01/15/2005  14:03    <DIR>          KITTOO~1     Kit Tools"},
       "C:\\PROGRA~1\\KITTOO~1\\bin"},
      // XP and later with a 12-hour clock (AM/PM as a word of its own).
      {5,
       "C:\\Program Files\\Kit",
       {"01/15/2005  02:02 PM    <DIR>          PROGRA~1     Program Files"},
       "C:\\PROGRA~1\\Kit"},
      // A link shown with its target in brackets.
      {7,
       "C:\\Documents and Settings",
       {"01/15/2009  02:02 PM    <JUNCTION>     DOCUME~1     Documents and Settings [C:\\Users]"},
       "C:\\DOCUME~1"},
      // Short names switched off: the short-name column is empty, so nothing matches.
      {5,
       "C:\\Program Files",
       {"01/15/2005  14:02    <DIR>                         Program Files"},
       "C:\\"},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const auto& line : c.listing) text += "listing " + line + "\n";
    OverrideFile override(text);
    // Lies in the override's directory, so it is removed together with it.
    FileWriteText((override.dir / "name.txt").string(), c.name);
    ProcessResult r = DriverRun(
        "os = " + std::to_string(c.os) +
            "; slash = '\\'; win = 'C:\\WINDOWS\\system32\\'; debug = 0\n"
            "name = linein('" + (override.dir / "name.txt").string() + "')\n"
            "say '[' || ll2s(name) || ']'; exit 0",
        {{"KELVANE_TEST_OVERRIDE", override.Path()}});
    EXPECT_EQ(r.out, "[" + c.expected + "]\n") << c.name << r.err;
  }
}

TEST(ShortNames, DebugModeTracesTheListingWay) {
  OverrideFile override(
      "listing 01/15/2005  14:02    <DIR>          PROGRA~1     Program Files\n");
  // Rexx strings have no backslash escapes; the doubling is for C++ alone.
  ProcessResult r = DriverRun(
      "os = 5; slash = '\\'; win = 'C:\\WINDOWS\\system32\\'; debug = 1\n"
      "say '[' || ll2s('C:\\Program Files\\Kit') || ']'; exit 0",
      {{"KELVANE_TEST_OVERRIDE", override.Path()}});
  // The trace shows the order of work. The path is cut into C:, Program Files and the last part,
  // Kit; one listing command is shown, for Program Files, and its short name joins the result
  // before Kit does. The command is traced although the listing comes from the override.
  EXPECT_EQ(r.out,
            "L1: 1 >C:<\nL1: 2 >Program Files<\nLE: 3 >Kit<\n"
            "dir /X C:\\ | C:\\WINDOWS\\system32\\find /i \"PROGRAM FILES\"\n"
            "2>1 PROGRAM FILES PROGRAM FILES\nL2: 2 C:\\PROGRA~1\nIn here, 3\n"
            "[C:\\PROGRA~1\\Kit]\n");
}

// ---- untrapped errors ------------------------------------------------------------------------

TEST(Untrapped, FailingCommandAndSyntaxErrorGiveTheWendCode) {
  // Line numbers count the four driver lines before the bootstrap text.
  std::string bootstrap = FileText(KELVANE_TEST_BOOTSTRAP_TEXT);
  std::size_t at = bootstrap.find("address system command with output stem out.");
  ASSERT_NE(at, std::string::npos);
  int listingLine = 5 + int(std::count(bootstrap.begin(), bootstrap.begin() + at, '\n'));
  struct Case {
    std::string statement;
    std::string code;
  };
  for (const Case& c : {Case{"address command '/bin/false'", "WEND.1.3.1"},
                        Case{"x = 'a' + 1", "WEND.1.3.41"},
                        Case{"os = 5; call ListingLines 'exit 3', ''",
                             "WEND.5." + std::to_string(listingLine) + ".3"}}) {
    ProcessResult r = DriverRun(
        "os = 1\n"
        "signal on error name Untrapped; signal on syntax name Untrapped\n" +
        c.statement + "\nexit 0");
    EXPECT_EQ(r.status, 10) << c.statement;
    EXPECT_EQ(r.out, std::string("ERROR: An untrapped error has occurred.  Please email ") +
                         KELVANE_SUPPORT_EMAIL + "\n       with this value: " + c.code + "\n");
  }
}
