// The command file, its name and the component test.
#include "analysis/run/command_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "analysis/run/arg_list.h"
#include "bind/bind_run.h"
#include "run_test_app.h"
#include "util/layout.h"
#include "util/random.h"

namespace fs = std::filesystem;

namespace {

// getline ends a line at each line break, so a blank line counts but a final line break adds no
// empty item at the end. The line counts below rest on that.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Runs the two steps in the order a run needs: the switches are set up first, then the file is
// written from the result. The list is passed by reference because the first step may replace it,
// as the component test does. An empty path means that the setup or the file failed.
std::string CreateFor(RunTestApp& t, std::vector<std::string>& files) {
  if (!AppRuntimeSwitchesSet(AppRunContext(*t.app), files)) return "";
  return AnalyzerCmdFileCreate(AppRunContext(*t.app), files);
}

TEST(CommandFile, NameFollowsTheSuffixRule) {
  // The numbers are run together without a separator: 4711, then 500, then the suffix 131174396.
  EXPECT_EQ(CmdFileName("/tmp/", Platform::Unix, 4711, 500, CmdFileSuffix(131, 17000)),
            "/tmp/braskcmd.4711500131174396");
  // Two different pairs of arguments can share one suffix, so the suffix alone does not make a
  // name unique.
  EXPECT_EQ(CmdFileSuffix(-5, 17999), CmdFileSuffix(131, 17000));
  // Small values are filled up with zeros to nine digits.
  EXPECT_EQ(CmdFileSuffix(0, 0), "000000042");
  // On Windows the name is fixed: the 1, the 0 and the "x" given here leave no trace in it.
  EXPECT_EQ(CmdFileName("C:\\temp\\", Platform::Windows, 1, 0, "x"), "C:\\temp\\brask.cmd");
}

// The default project, one selected file and the temporary report base give exactly these
// lines.
TEST(CommandFile, DefaultProjectExample) {
  RunTestApp t;
  const std::string file = t.Make("src/prog/main.f");
  std::vector<std::string> files{file};
  const std::string path = CreateFor(t, files);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(fs::path(path).parent_path(), t.dir);
  // Masking with perms::all and comparing for equality also fails the test when the group or
  // others get some access.
  EXPECT_EQ((fs::status(path).permissions() & fs::perms::all), fs::perms::owner_read | fs::perms::owner_write);
  // The order counts as well as the content. The first item is the folder of the selected file,
  // which the project's own settings did not ask for.
  const std::vector<std::string> expected = {
      "-I" + (t.dir / "src/prog").string(),
      "-Xno.unreferenced.parameters", "-Xno.unused.common.variables",
      "-Xlinenumbers", "-x", "-w", "--2", "-s", "--l", "--m", "-g", "--f", "--d", "-u", "--p",
      "-Ttrim", "-Tnosquish", "-Tnoalpha", "-Tcondensed", "-t", "--a", "--e",
      "-S/tmp/brasktmp500-4711/brask", "-Mdepend", "-W75", "-O76", "-O207", "-O261", "-O176",
      file};
  auto lines = Lines(RunTestApp::Slurp(path));
  // Three comment lines and the 30 expected items make 33. ASSERT is needed here, since the code
  // below indexes the first three lines and starts a range at begin() + 3.
  ASSERT_EQ(lines.size(), 33u);
  // Only the shape of these lines is checked: an exclamation mark, then six groups of five
  // capitals or digits, with one blank before each group.
  const std::regex comment("! [0-9A-Z]{5}( [0-9A-Z]{5}){5}");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::regex_match(lines[i], comment)) << lines[i];
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), expected);
  EXPECT_EQ(t.app->run.Orig_files, files);
}

// Folders with a blank reach the include tool too: each is one item as it stands.
TEST(CommandFile, BlanksAreQuotedAndFoldersWithBlanksRecordedWhole) {
  RunTestApp t;
  const std::string inc = t.Make("my inc/x.h");
  // A dollar sign, a blank and double quotes in one name show that nothing expands $HOME and that
  // inner quotes are not escaped.
  const std::string file = t.Make("my src/$HOME \"q\".f");
  t.app->project.Project["OPT_BOX_INCL"] = "1";
  t.app->project.Project["SWITCH_LIST_DEFINES"] = "A=1";
  // The setting is one string holding a list, so the folder gets its own quotes here to stay one
  // entry despite its blank.
  t.app->project.Project["SWITCH_LIST_INCLDIRS"] = "\"" + fs::path(inc).parent_path().string() + "\"";
  std::vector<std::string> files{file};
  const std::string path = CreateFor(t, files);
  ASSERT_FALSE(path.empty());
  const std::string text = RunTestApp::Slurp(path);
  // The line breaks around the searched text make it match a whole line only. The quotes enclose
  // the entire argument, the -I included, not just the folder.
  EXPECT_NE(text.find("\n\"-I" + (t.dir / "my inc").string() + "\"\n"), std::string::npos);
  // The file name keeps its double quotes: one line, quoted for its blank.
  EXPECT_NE(text.find("\n\"" + file + "\"\n"), std::string::npos) << text;
  // Incinfo keeps the items without the quotes of the command file: first the folder of the
  // source, then the define, then the include folder.
  EXPECT_EQ(t.app->run.Incinfo, (std::vector<std::string>{"-I" + (t.dir / "my src").string(), "-DA=1",
                                                           "-I" + (t.dir / "my inc").string()}));
}

// Each name reaches the analyzer as it is: the analyzer trims blanks and tabs around a line and
// then takes off one pair of surrounding quotes, so a name with a blank or a tab is quoted and
// any other name is written bare.
TEST(CommandFile, EveryNameIsWrittenSoTheAnalyzerReadsItBack) {
  // The process number keeps test processes that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("kelvane_cmdfile_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Layout layout;
  layout.platform = Platform::Unix;
  layout.ReportTmpDir = dir.string();
  UtilRand rand;
  const std::vector<std::string> args{"-x"};
  // $F marks the place of the full path, which is filled in below. As that path starts with a
  // slash, the quotes in "both".f do not surround the line and it can stay bare. The name x "y"
  // ends in a quote of its own, so its line ends in two, of which the analyzer takes off one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"q\"uote.f90", "$F"},     {"two  blanks.f90", "\"$F\""}, {"tab\tname.f", "\"$F\""},
      {"end blank .f ", "\"$F\""}, {"\"both\".f", "$F"},       {"x \"y\"", "\"$F\""},
  };
  std::vector<std::string> files;
  for (const auto& [name, form] : cases) files.push_back((dir / name).string());
  // CmdFileMake is called directly, without the switch setup, so the project's settings have no
  // part in the result.
  const CmdFileMade made = CmdFileMake({.layout = layout, .rand = rand, .args = args}, files);
  ASSERT_FALSE(made.path.empty()) << made.error;
  const auto lines = Lines(RunTestApp::Slurp(made.path));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::string want = cases[i].second;
    want.replace(want.find("$F"), 2, files[i]);
    // The files are the last lines, in the order given, so the index counts from the end: with six
    // cases the first is at size - 6.
    EXPECT_EQ(lines[lines.size() - cases.size() + i], want);
  }
  fs::remove_all(dir);
}

TEST(CommandFile, NameWithALineBreakIsRefused) {
  RunTestApp t;
  std::vector<std::string> files{t.Make("a\nb.f")};
  EXPECT_EQ(CreateFor(t, files), "");
  // The message shows the line break as a backslash and an n, so the name stays on one line of the
  // dialog.
  EXPECT_EQ(t.dialogs, std::vector<std::string>{
                           "Error: The file name holds a line break, which the analyzer would read\n"
                           "as a separate argument:\n\"" + (t.dir / "a\\nb.f").string() + "\""});
  // The refusal must not leave a partly written command file behind.
  for (const auto& e : fs::directory_iterator(t.dir))
    EXPECT_EQ(e.path().filename().string().rfind("braskcmd.", 0), std::string::npos) << e.path();
}

TEST(CommandFile, IncinfoItemsAreCutAtCommas) {
  // Each part gets the switch again, and the last part comes first: -Ia,b becomes -Ib, then -Ia.
  EXPECT_EQ(CmdFileIncinfoItems("-Ia,b"), (std::vector<std::string>{"-Ib", "-Ia"}));
  EXPECT_EQ(CmdFileIncinfoItems("-D X=1 ,Y,Z"), (std::vector<std::string>{"-DZ", "-DY", "-DX=1"}));
  EXPECT_TRUE(CmdFileIncinfoItems("-W75").empty());
  // An include folder with a blank is taken whole, even where it has a comma.
  EXPECT_EQ(CmdFileIncinfoItems("-I/my inc,x"), std::vector<std::string>{"-I/my inc,x"});
  // An argument of blanks alone gives no line at all, which differs from an empty line.
  EXPECT_EQ(CmdFileArgLine("  "), std::nullopt);
  EXPECT_EQ(CmdFileArgLine("-Ia b"), "\"-Ia b\"");
}

TEST(CommandFile, ComponentTestWidensTheFiles) {
  RunTestApp t;
  const std::string mine = t.Make("src/main.f90");
  const std::string other = t.Make("lib/mod.f90");
  // The script records its arguments, then prints an include line with two blanks and a carriage
  // return, a new file, an empty line and the selected file. This covers the trimming and the
  // skipping of empty lines.
  t.Script("usescan", "echo \"$@\" > \"" + (t.dir / "usescan.args").string() + "\"\n"
                      "printf -- '-I  /opt/inc\\r\\n" + other + "\\n\\n" + mine + "\\n'\n");
  t.app->project.Project["OPT_BOX_COMP_TEST"] = "1";
  t.replies = {"No Xref"};
  std::vector<std::string> files{mine};
  const std::string path = CreateFor(t, files);
  ASSERT_FALSE(path.empty());
  ASSERT_FALSE(t.dialogs.empty());
  EXPECT_EQ(t.dialogs[0],
            "Note about Component Testing: This feature can require significant resources, both during\n"
            "filelist build and during subsequent rebuilds of reports.\n"
            "Turning off cross reference report is advised.\n\nTurn off cross reference report?");
  EXPECT_EQ(t.buttons[0], (std::vector<std::string>{"Leave Xref", "No Xref", "Don't show again"}));
  EXPECT_EQ(t.app->project.Project["OPT_BOX_XREF"], "0");
  // The scan's list replaces the selection and keeps the order of its output, so the file found
  // comes before the selected one. Orig_files still holds the user's own choice.
  EXPECT_EQ(files, (std::vector<std::string>{other, mine}));
  EXPECT_EQ(t.app->run.Orig_files, std::vector<std::string>{mine});
  EXPECT_TRUE(t.app->run.RanCT);
  EXPECT_EQ(t.app->run.useincs, std::vector<std::string>{"/opt/inc"});
  EXPECT_EQ(RunTestApp::Slurp((t.dir / "usescan.args").string()), "-q " + (t.dir / "src").string() + " " + mine + "\n");
  auto lines = Lines(RunTestApp::Slurp(path));
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), files);
  // A file that only the scan named is also entered in the program's file list.
  EXPECT_EQ(t.app->files.entries.count(other), 1u);
}

// Only usescan's own error lines fail the test ("error" in a folder name does not); a line that
// is no absolute path fails it with a message, never as an internal error.
TEST(CommandFile, ComponentErrorsLeaveNoCommandFile) {
  struct UsescanCase {
    const char* name;
    std::string output;  // "$E" is a source in a folder named error_handling
    std::string dialog;  // empty: the test passes
  };
  const std::vector<UsescanCase> cases = {
      {"error in a path", "-I/opt/error_handling\n$E\n", ""},
      {"own error line", "ERROR: usescan: cannot read main.f\n",
       "Component List Error: ERROR: usescan: cannot read main.f\n"},
      {"relative line", "usescan: found 2 errors\n",
       "Component List Error: usescan gave a line that is not an absolute file path:\n\"usescan: found 2 errors\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunTestApp t;
    const std::string handled = t.Make("error_handling/a.f90");
    std::string output = c.output;
    // Only one case contains $E; without the check, replace would throw for the others.
    if (std::size_t at = output.find("$E"); at != std::string::npos) output.replace(at, 2, handled);
    // With the note turned off, the dialogs seen below can only come from the scan.
    t.app->settings.InitSettings["showusescanmessage"] = "0";
    t.Script("usescan", "printf '%s' '" + output + "'\n");
    t.app->project.Project["OPT_BOX_COMP_TEST"] = "1";
    std::vector<std::string> files{t.Make("main.f")};
    const std::string path = CreateFor(t, files);
    if (c.dialog.empty()) {
      EXPECT_TRUE(t.dialogs.empty()) << t.dialogs[0];
      // main.f was selected but the scan did not name it, so it drops out of the list.
      EXPECT_EQ(files, std::vector<std::string>{handled});
      continue;
    }
    EXPECT_EQ(path, "");
    EXPECT_EQ(t.dialogs, std::vector<std::string>{c.dialog});
    for (const auto& e : fs::directory_iterator(t.dir))
      EXPECT_EQ(e.path().filename().string().rfind("braskcmd.", 0), std::string::npos) << e.path();
  }
}

TEST(CommandFile, DontShowAgainTurnsTheNoteOff) {
  RunTestApp t;
  t.Script("usescan", "exit 0\n");
  t.app->project.Project["OPT_BOX_COMP_TEST"] = "1";
  t.app->project.Project["OPT_BOX_XREF"] = "0";
  t.replies = {"Don't show again"};
  std::vector<std::string> files{t.Make("main.f")};
  EXPECT_FALSE(CreateFor(t, files).empty());
  // With the cross reference already off there is nothing to turn off, so the note offers a plain
  // OK.
  EXPECT_EQ(t.buttons[0], (std::vector<std::string>{"OK", "Don't show again"}));
  EXPECT_EQ(t.app->settings.InitSettings["showusescanmessage"], "0");
  // The choice is also in the settings file by the time the command file is made, not just in
  // memory.
  EXPECT_NE(RunTestApp::Slurp(t.app->settings.iniPath).find("Show usescan message        = 0"), std::string::npos);
}

TEST(CommandFile, PreprocessorChooserKeepsAnExistingChoiceOnly) {
  RunTestApp t;
  t.app->project.Project["SWITCH_LIST_PREPROC"] = "/old/cpp";
  std::vector<std::string> chosen{"/no/such/cpp"};
  // The lambda captures the list by reference, so each later assignment to chosen changes the next
  // answer.
  t.app->run.ui.choosePreprocessor = [&chosen] { return chosen; };
  CheckPreproc(AppRunContext(*t.app));
  EXPECT_EQ(t.app->project.Project["SWITCH_LIST_PREPROC"], "/old/cpp");
  EXPECT_EQ(t.dialogs, std::vector<std::string>{"Preprocessor not found: Could not locate: /no/such/cpp"});
  chosen = {"/bin/sh"};
  CheckPreproc(AppRunContext(*t.app));
  EXPECT_EQ(t.app->project.Project["SWITCH_LIST_PREPROC"], "/bin/sh");
  // An empty answer leaves the setting as it was.
  chosen = {};
  CheckPreproc(AppRunContext(*t.app));
  EXPECT_EQ(t.app->project.Project["SWITCH_LIST_PREPROC"], "/bin/sh");
  EXPECT_EQ(PreprocCheckText("\"/usr/bin/\""), "/usr/bin");
  // The trailing separator is cut from a folder, but a drive root keeps its backslash.
  EXPECT_EQ(PreprocCheckText("C:\\"), "C:\\");
}

// The run's own changes of the project (the chosen preprocessor, "No Xref") reach the project's
// settings notice, which the setup screen listens to: no caller has to refresh the screen.
TEST(CommandFile, TheRunsChangesOfTheProjectAreHeardByItsNotice) {
  RunTestApp t;
  std::vector<std::string> heard;
  t.app->project.notice.keyChanged = [&heard](const std::string& key) { heard.push_back(key); };
  // This plain write happens with the listener already in place, yet the list below holds just one
  // entry: assigning through the record does not raise the notice, while CheckPreproc does.
  t.app->project.Project["SWITCH_LIST_PREPROC"] = "/old/cpp";
  t.app->run.ui.choosePreprocessor = [] { return std::vector<std::string>{"/bin/sh"}; };
  CheckPreproc(AppRunContext(*t.app));
  EXPECT_EQ(heard, std::vector<std::string>{"SWITCH_LIST_PREPROC"});
  heard.clear();
  t.Script("usescan", "exit 0\n");
  t.app->project.Project["OPT_BOX_COMP_TEST"] = "1";
  t.replies = {"No Xref"};
  std::vector<std::string> files{t.Make("main.f")};
  CreateFor(t, files);
  EXPECT_EQ(t.app->project.Project["OPT_BOX_XREF"], "0");
  // A search, not a comparison of the whole list, so that the run may report other keys as well.
  EXPECT_NE(std::find(heard.begin(), heard.end(), "OPT_BOX_XREF"), heard.end());
}

}  // namespace
