// The analyzer's argument list: each setting's switches and validation dialogs.
#include "analysis/run/arg_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "bind/bind_run.h"
#include "profile/brask_switches.h"
#include "project/option_controls.h"
#include "project/project_model.h"
#include "run_test_app.h"
#include "util/sys.h"

namespace {

// The outcome of one build in the same shape for both routes, through the application (Build) and
// on plain values (BuildOnValues). The arguments are filled even when ok is false: they are those
// made before the problem.
struct Built {
  bool ok;
  std::vector<std::string> args;
  std::vector<std::string> dialogs;
};

// Builds through the application. Settings are merged into the project, so a second call on the
// same `t` keeps those of the first and need only name what changes. Dialogs are not cleared
// either and add up over the calls.
Built Build(RunTestApp& t, const std::map<std::string, std::string>& settings) {
  for (const auto& [key, value] : settings) t.app->project.Project[key] = value;
  t.Dependencies();
  std::vector<std::string> files{t.Make("src/main.f")};
  // Only the results of the run are emptied, so that a repeated build does not show the arguments
  // or directories of the one before.
  t.app->run.ArgList.clear();
  t.app->run.incdirs.clear();
  bool ok = AppRuntimeSwitchesSet(AppRunContext(*t.app), files);
  return {ok, t.app->run.ArgList, t.dialogs};
}

// The argument list's input from the project's own structs, without an application: the
// project record with its dependent checkboxes set, the run's state and the layout of a Unix
// run in a test directory.
struct ArgValues {
  // The name depends on the process id alone, so two objects alive at once would share the
  // directory and the first to go would delete it for both. Use one at a time; the constructor
  // clears whatever an earlier one left.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kelvane_args_" + std::to_string(::getpid()));
  ProjectStore project;
  OptionControls controls;
  RunState run;
  Layout layout;
  Diag diag;
  Ports ports;
  SettingsState settings;
  UtilRand rand;
  ProjectSession session;
  WindowSlots window;

  ArgValues() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "src");
    std::ofstream(dir / "src" / "main.f") << "      END\n";
    layout.platform = Platform::Unix;
    layout.ReportTmpBase = "/tmp/brasktmp500-4711/brask";
    AppProjectInit(project);
    controls.DependentCheckboxes = BRASK_DependentCheckboxes();
    // The loop walks the project's own checkbox map, so it has to come after AppProjectInit.
    for (const auto& [box, key] : project.CheckboxKeyToProjectKey) CheckboxRegister(controls, box, "");
    run.ProjectKeyToSwitch = BRASK_ProjectKeyToSwitch(Platform::Unix, "/tmp/", 4711);
  }
  ~ArgValues() { std::filesystem::remove_all(dir); }

  // A file in the test directory with the given text; its path.
  std::string Make(const std::string& name, const std::string& text = "      end\n") const {
    // The name may hold subdirectories, as in "src/quote.f90"; they are created on the way.
    const std::filesystem::path p = dir / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
  }
  // An executable shell script in the test directory.
  std::string Script(const std::string& name, const std::string& body) const {
    // A file written through a stream is not executable, hence the chmod that follows.
    const std::string p = Make(name, "#!/bin/sh\n" + body);
    ::chmod(p.c_str(), 0755);
    return p;
  }
};

// The rule on those values for the run's files (src/main.f when none are given).
ArgListResult RuleOnValues(ArgValues& v, const std::map<std::string, std::string>& settings,
                           std::vector<std::string> files = {}) {
  for (const auto& [key, value] : settings) v.project.Project[key] = value;
  AppCheckboxDependentSetAll(v.controls, v.project);
  const RunContext ctx{v.run,      v.layout, v.diag,    v.ports,  v.project, v.controls,
                       v.settings, v.rand,   v.session, v.window, {}};
  if (files.empty()) files = {(v.dir / "src" / "main.f").string()};
  return ArgListBuild(AppArgListInput(ctx, files));
}

// The rule on those values: the arguments, and the problem as the run's dialog would show it.
Built BuildOnValues(ArgValues& v, const std::map<std::string, std::string>& settings) {
  // ArgListBuild opens no dialog but returns the problem as a value, so the text is put together
  // here. A problem marked as an error is titled "Error" whatever its own title says; the others
  // keep theirs, such as "Preprocessor not found".
  ArgListResult r = RuleOnValues(v, settings);
  std::vector<std::string> dialogs;
  if (r.problem) dialogs.push_back((r.problem->error ? std::string("Error") : r.problem->title) + ": " + r.problem->text);
  return {!r.problem, r.args, dialogs};
}

// Compares whole arguments, so "-W5" is not found in a list that holds "-W50".
bool Has(const std::vector<std::string>& args, const std::string& a) {
  return std::find(args.begin(), args.end(), a) != args.end();
}

// One row of the table below. `present` and `absent` are checked for failing rows too, against the
// arguments made before the problem.
struct Case {
  const char* name;
  std::map<std::string, std::string> settings;
  std::vector<std::string> present;  // "$D" stands for the test directory
  std::vector<std::string> absent;
  std::string dialog;                // expected dialog "title: text", empty when none
};

// Replaces every "$D" and leaves other dollar words alone, such as the symbol "$X". The search
// starts over after each replacement, so a directory that itself contains "$D" would keep the loop
// going forever.
std::string Subst(std::string s, const std::string& dir) {
  for (std::size_t at; (at = s.find("$D")) != std::string::npos;) s.replace(at, 2, dir);
  return s;
}

TEST(ArgList, SettingsGiveTheirSwitchesOrTheirDialogs) {
  const std::string badMsg = "Error: Invalid message number: ";
  // Rows sit next to each other where a limit lies. A width of 20 is raised to 50 and 150 is kept,
  // while 151 and "7x" give no width switch at all. List settings accept the user's own switch
  // prefix with or without "=": "-O=32000" and "-O7" become "-O32000" and "-O7". In define values,
  // blanks, quotes and backslashes turn into underscores: "NAME=two words" gives
  // "-DNAME=two_words", and the two backslashes between b and c give a single one.
  const std::vector<Case> cases = {
      {"width below 50", {{"DATA_ENTRY_REPORT_WIDTH", "20"}}, {"-W50"}, {"-W20"}, ""},
      {"width 150", {{"DATA_ENTRY_REPORT_WIDTH", "150"}}, {"-W150"}, {}, ""},
      {"width 151", {{"DATA_ENTRY_REPORT_WIDTH", "151"}}, {}, {"-W151", "-W150"}, ""},
      {"width not digits", {{"DATA_ENTRY_REPORT_WIDTH", "7x"}}, {}, {"-W7x", "-W50"}, ""},
      {"language 90", {{"DATA_ENTRY_LANGUAGE", "Fortran 90/95"}}, {"-9"}, {"-7"}, ""},
      {"language 77", {{"DATA_ENTRY_LANGUAGE", "Fortran 77"}}, {"-7"}, {"-9"}, ""},
      {"language automatic", {{"DATA_ENTRY_LANGUAGE", "Automatic"}}, {}, {"-7", "-9"}, ""},
      {"dialect and format", {{"DATA_ENTRY_DIALECT", "CRAY"}, {"DATA_ENTRY_SOURCE_FORMAT", "Free"}},
       {"-VCRAY", "-Rfree"}, {}, ""},
      {"tree roots", {{"SWITCH_LIST_TREE_ROOTS", "A1, $X -Thead:=main"}},
       {"-Thead:A1", "-Thead:$X", "-Thead:main"}, {}, ""},
      {"one-character root", {{"SWITCH_LIST_TREE_ROOTS", "A"}}, {}, {},
       "Error: Error in Call Tree Root settings\n\nInvalid symbol name: A"},
      {"disable all forms", {{"SWITCH_LIST_DISABLE", "all,ALL xallx -O=32000 -O7"}}, {"-Oall", "-O32000", "-O7"}, {}, ""},
      {"disable 0", {{"SWITCH_LIST_DISABLE", "0"}}, {}, {},
       "Error: Error in Disable Message settings\nInvalid message number: 0\nShould be 1 to 32000, or \"all\"\n"},
      {"disable 32001", {{"SWITCH_LIST_DISABLE", "32001"}}, {}, {},
       "Error: Error in Disable Message settings\nInvalid message number: 32001\nShould be 1 to 32000, or \"all\"\n"},
      {"enable", {{"SWITCH_LIST_ENABLE", "-O+5 -O+=6 all"}}, {"-O+5", "-O+6", "-O+all"}, {}, ""},
      {"enable bad", {{"SWITCH_LIST_ENABLE", "x1"}}, {}, {},
       "Error: Error in Enable Message settings\n\nInvalid message number: x1\n\nShould be 1 to 32000, or \"all\""},
      {"defines", {{"SWITCH_LIST_DEFINES", "DEBUG=1 X=9 -DY -Z \"NAME=two words\" A='b\\\\c'"}},
       {"-DDEBUG=1", "-DX=9", "-DY", "-DZ", "-DNAME=two_words", "-DA=_b_c_"}, {}, ""},
      {"define 9X", {{"SWITCH_LIST_DEFINES", "9X"}}, {}, {}, "Error: Error in Define Symbol settings\n\nInvalid symbol name: 9X"},
      {"undefines", {{"SWITCH_LIST_UNDEFINES", "-UFOO -U=BAR BAZ"}}, {"-UFOO", "-UBAR", "-UBAZ"}, {}, ""},
      {"undefine value", {{"SWITCH_LIST_UNDEFINES", "A=1"}}, {}, {},
       "Error: Error in Undefine Symbol settings\n\nInvalid symbol name: A=1"},
      {"include dir missing", {{"SWITCH_LIST_INCLDIRS", "/no/such/dir"}}, {}, {},
       "Error: Error in Include Directory settings\n\nInvalid directory: /no/such/dir"},
      {"global mode off disables xref", {{"OPT_BOX_GLOBAL_MODE", "0"}, {"OPT_BOX_XREF", "1"}},
       {"--x", "--g"}, {"-x", "-Xlinenumbers"}, ""},
      {"call tree off", {{"OPT_BOX_CTREE", "0"}},
       {"-Tnotrim", "-Tnosquish", "-Tnoalpha", "-Tnocondensed", "--t"}, {"-Ttrim", "-Tcondensed"}, ""},
      {"portability without targets", {{"OPT_BOX_PORTABILITY", "1"}}, {}, {},
       "Error: Error: Portability checking is enabled, but\nno portability targets are selected\n"},
      {"xref filters", {{"SWITCH_LIST_XREFFILT", "-X=No.Unused, -Xfoo"}}, {"-Xno.unused", "-Xfoo"}, {}, ""},
      // A line break would make a second line of the command file: a switch of its own.
      {"define with a line feed", {{"SWITCH_LIST_DEFINES", "\"A=1\n-S/tmp/elsewhere\""}}, {}, {"-S/tmp/elsewhere"},
       "Error: The setting \"Define symbols\" holds a line break, which the analyzer would read\n"
       "as a separate argument:\n\"\"A=1\\n-S/tmp/elsewhere\"\""},
      {"xref filter with a return", {{"SWITCH_LIST_XREFFILT", "a\rb"}}, {}, {},
       "Error: The setting \"Cross Reference Filters\" holds a line break, which the analyzer would read\n"
       "as a separate argument:\n\"a\\rb\""},
      {"dialect with a line feed", {{"DATA_ENTRY_DIALECT", "CRAY\n-Sx"}}, {}, {"-VCRAY\n-Sx"},
       "Error: The setting \"Dialect\" holds a line break, which the analyzer would read\n"
       "as a separate argument:\n\"CRAY\\n-Sx\""},
  };
  (void)badMsg;
  for (const auto& c : cases) {
    // New values for each row, so no setting carries over from the row before.
    ArgValues v;
    Built b = BuildOnValues(v, c.settings);
    const std::string dir = v.dir.string();
    SCOPED_TRACE(c.name);
    // A row that expects a dialog also expects the build to stop, and a row without one expects it
    // to succeed.
    EXPECT_EQ(b.ok, c.dialog.empty());
    for (const auto& a : c.present) EXPECT_TRUE(Has(b.args, Subst(a, dir))) << a;
    for (const auto& a : c.absent) EXPECT_FALSE(Has(b.args, Subst(a, dir))) << a;
    if (c.dialog.empty()) EXPECT_TRUE(b.dialogs.empty()) << (b.dialogs.empty() ? "" : b.dialogs[0]);
    else ASSERT_EQ(b.dialogs, std::vector<std::string>{c.dialog});
  }
}

TEST(ArgList, DirectoriesAreAddedOnceAndFilesKeptAsNamed) {
  ArgValues v;
  // A double quote and a run of blanks are part of a name; the cleaned forms name other files.
  const std::string a = v.Make("src/q\"uote.f90"), b = v.Make("src/two  blanks.f90");
  // These two files exist under the cleaned names, so a name that lost its quote or its second
  // blank would still find a file and go unnoticed by a mere existence test.
  v.Make("src/quote.f90");
  v.Make("src/two blanks.f90");
  const std::string src = (v.dir / "src").string();
  // The src directory arrives twice, from the files given and from the quoted word of the setting,
  // while the test directory arrives once with an "-I" in front. Both spellings are accepted, and
  // src must appear a single time.
  const ArgListResult r = RuleOnValues(v, {{"SWITCH_LIST_INCLDIRS", "\"" + src + "\" -I" + v.dir.string()}}, {a, b});
  EXPECT_FALSE(r.problem);
  const std::vector<std::string> dirs{(v.dir / "src").string(), v.dir.string()};
  EXPECT_EQ(r.incdirs, dirs);
  EXPECT_EQ(std::count(r.args.begin(), r.args.end(), "-I" + dirs[0]), 1);
}

// The run keeps the files it was given and the directories the rule gave back.
TEST(ArgList, TheRunKeepsItsFilesAndDirectories) {
  RunTestApp t;
  const std::string a = t.Make("src/q\"uote.f90"), b = t.Make("src/two  blanks.f90");
  // Names the test directory only; src comes from the files themselves and is expected ahead of
  // it.
  t.app->project.Project["SWITCH_LIST_INCLDIRS"] = "-I" + t.dir.string();
  const std::vector<std::string> files{a, b};
  ASSERT_TRUE(AppRuntimeSwitchesSet(AppRunContext(*t.app), files));
  EXPECT_EQ(t.app->run.LastFileGroup, files);
  const std::vector<std::string> dirs{(t.dir / "src").string(), t.dir.string()};
  EXPECT_EQ(t.app->run.incdirs, dirs);
}

TEST(ArgList, PortabilityTargetsInListOrder) {
  ArgValues v;
  v.project.targets->SetEnabled(true);
  // Selected in the reverse of the expected order: "-PSUN" must follow "-PCRAY" directly, so the
  // order comes from the target list and not from the clicks.
  v.project.targets->Select("SUN");
  v.project.targets->Select("CRAY");
  const ArgListResult b = RuleOnValues(v, {{"OPT_BOX_PORTABILITY", "1"}});
  auto cray = std::find(b.args.begin(), b.args.end(), "-PCRAY");
  // Stops the test here if the target is missing, because the next line steps on from this
  // position.
  ASSERT_NE(cray, b.args.end());
  EXPECT_EQ(*(cray + 1), "-PSUN");
}

TEST(ArgList, PreprocessorSettingGivesPathAndOptions) {
  ArgValues v;
  // The shell serves as a program that exists. The setting is split at its first option: the path
  // goes into "-#/bin/sh", and "-P -C" goes separately into globcpp, inside quotes.
  const ArgListResult b = RuleOnValues(v, {{"OPT_BOX_C_PREPROCESSOR", "1"}, {"SWITCH_LIST_PREPROC", "/bin/sh -P -C"}});
  EXPECT_FALSE(b.problem);
  EXPECT_TRUE(Has(b.args, "-#/bin/sh"));
  EXPECT_TRUE(Has(b.args, "-p"));
  EXPECT_EQ(b.globcpp, "-Mcpp:\"-P -C\"");
}

TEST(ArgList, MissingPreprocessorTurnsTheOptionOff) {
  RunTestApp t;
  // Goes through the application because the point is the stored setting: the rule only reports
  // that the option should go off, and the run writes the "0" into the project.
  Built b = Build(t, {{"OPT_BOX_C_PREPROCESSOR", "1"}, {"SWITCH_LIST_PREPROC", "/no/cpp"}});
  EXPECT_FALSE(b.ok);
  EXPECT_EQ(b.dialogs, std::vector<std::string>{
                           "Preprocessor not found: The specified preprocessor was not found;\nspecify a new preprocessor path."});
  EXPECT_EQ(t.app->project.Project["OPT_BOX_C_PREPROCESSOR"], "0");
}

TEST(ArgList, IgnoreOptionsAddOrRemoveTheToolsDashI) {
  RunTestApp t;
  const std::string tool = t.Script("qzfs1", "exit 0\n");
  // The "-i" is written back into the stored setting, so the second build below starts from the
  // path with " -i" behind it. That build changes only the ignore option and relies on the other
  // two settings still being in the project.
  Build(t, {{"OPT_BOX_C_PREPROCESSOR", "1"}, {"OPT_BOX_IGNORE_PATHS", "1"}, {"SWITCH_LIST_PREPROC", tool}});
  EXPECT_EQ(t.app->project.Project["SWITCH_LIST_PREPROC"], tool + " -i");
  EXPECT_EQ(t.app->run.globcpp, "-Mcpp:\"-i\"");
  // Both off: the "-i" goes again and the path alone still names the tool.
  Built b = Build(t, {{"OPT_BOX_IGNORE_PATHS", "0"}});
  EXPECT_TRUE(b.ok);
  EXPECT_EQ(t.app->project.Project["SWITCH_LIST_PREPROC"], tool);
  EXPECT_TRUE(Has(b.args, "-#" + tool));
}

// The "-i" of the ignore options is a word of its own: longer options that begin with it stay.
// The options begin at the first word that begins with "-", so a "-" inside the program's
// name stays in the path; the user's own quotes reach the analyzer's "-Mcpp:" argument.
TEST(ArgList, PreprocessorOptionsAreWords) {
  struct PreprocCase {
    const char* name;
    std::string setting;  // "$T" is the tool, "$C" a compiler with dashes in its name
    bool ignorePaths;
    std::string stored;   // the setting afterwards
    std::string cppArg;   // the analyzer's -Mcpp: argument
  };
  const std::vector<PreprocCase> cases = {
      {"long options stay", "$T -include defs.h -isystem /x -imacros m.h -iquote q -i", false,
       "$T -include defs.h -isystem /x -imacros m.h -iquote q", "-Mcpp:-include defs.h -isystem /x -imacros m.h -iquote q"},
      {"standalone -i goes", "$T -include defs.h -i -P", false, "$T -include defs.h -P", "-Mcpp:-include defs.h -P"},
      {"-i added beside -include", "$T -include defs.h", true, "$T -include defs.h -i", "-Mcpp:-include defs.h -i"},
      {"-i present", "$T -i -include defs.h", true, "$T -i -include defs.h", "-Mcpp:-i -include defs.h"},
      {"dashes in the path", "$C -P", false, "$C -P", "-Mcpp:-P"},
      {"user's quotes", "$T -DN=\"a  b\" -DM=\"\"", false, "$T -DN=\"a  b\" -DM=\"\"", "-Mcpp:-DN=\"a  b\" -DM=\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArgValues v;
    // The second script's name contains dashes, so cutting at the first dash would leave "x86_64"
    // as the path. Both scripts must exist and be executable for the rule to accept them as a
    // preprocessor.
    const std::string tool = v.Script("qzfs1", "exit 0\n"), cpp = v.Script("x86_64-linux-gnu-cpp-12", "exit 0\n");
    // Used on the setting and on the expected stored value alike, so both name the same script
    // paths.
    auto subst = [&](std::string s) {
      for (std::size_t at; (at = s.find("$T")) != std::string::npos;) s.replace(at, 2, tool);
      for (std::size_t at; (at = s.find("$C")) != std::string::npos;) s.replace(at, 2, cpp);
      return s;
    };
    const std::string setting = subst(c.setting);
    const ArgListResult b = RuleOnValues(v, {{"OPT_BOX_C_PREPROCESSOR", "1"},
                                             {"OPT_BOX_IGNORE_PATHS", c.ignorePaths ? "1" : "0"},
                                             {"SWITCH_LIST_PREPROC", setting}});
    EXPECT_FALSE(b.problem) << (b.problem ? b.problem->text : "");
    // The setting the run stores: the rule's correction, else the setting as it was.
    EXPECT_EQ(b.preprocessorSetting.value_or(setting), subst(c.stored));
    // The character after the "$" tells which of the two scripts the row uses.
    EXPECT_TRUE(Has(b.args, "-#" + (c.setting[1] == 'C' ? cpp : tool)));
    // globcpp keeps the options in one outer pair of quotes; ArgCppOptionsArg gives the argument
    // without that pair but with the user's own quotes intact. For "$C -P" the result is
    // "-Mcpp:-P".
    EXPECT_EQ(ArgCppOptionsArg(b.globcpp), c.cppArg);
  }
}

TEST(ArgList, SwitchGroupsPickTheirAlternative) {
  // In a group "(a|b)" the first word is for on and the second for off. A switch without a group
  // has no off form and gives an empty string.
  EXPECT_EQ(ArgSwitchForState("-T(trim|notrim)", true), "-Ttrim");
  EXPECT_EQ(ArgSwitchForState("-T(trim|notrim)", false), "-Tnotrim");
  EXPECT_EQ(ArgSwitchForState("-Mhpf", true), "-Mhpf");
  EXPECT_EQ(ArgSwitchForState("-Mhpf", false), "");
}

TEST(ArgList, EnvironmentIsExtendedOncePerProcess) {
  RunTestApp t;
  SysUnix sys;
  // Removed first, so that the "1" checked below comes from the calls and not from the environment
  // the test was started in.
  unsetenv("ZPKRTE");
  // Copied into a string at once, because the pointer from getenv may not outlive a later change
  // of the variable.
  const std::string path = getenv("PATH");
  AppRuntimeEnvSet(AppRunContext(*t.app), sys);
  AppRuntimeEnvSet(AppRunContext(*t.app), sys);
  // The directory must stand in front of the old path once, not twice, after the two calls.
  EXPECT_EQ(std::string(getenv("PATH")), t.dir.string() + ":" + path);
  EXPECT_EQ(std::string(getenv("BRASKHOME")), t.dir.string());
  EXPECT_EQ(std::string(getenv("ZPKRTE")), "1");
  // Puts the path back for the tests that run later in the same process.
  setenv("PATH", path.c_str(), 1);
}

}  // namespace

// The rule on values alone, without an application: the arguments, the problem that stopped
// the build with the arguments made before it, and the corrections the run is to apply.
TEST(ArgListBuild, GivesArgumentsProblemsAndCorrections) {
  const auto dir = std::filesystem::temp_directory_path() / ("arglist" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "src");
  const std::string file = (dir / "src" / "main.f").string();
  std::ofstream(file) << "      END\n";
  // The smallest input that builds: one source file, two switches and their box states. The
  // language is written after the caller's settings and overrides them; "Automatic" adds no switch
  // of its own, which keeps the expected lists short.
  const auto inputOf = [&](std::map<std::string, std::string> project) {
    ArgListInput in;
    in.project = std::move(project);
    in.project["DATA_ENTRY_LANGUAGE"] = "Automatic";
    in.switches = {{"OPT_BOX_XREF", "-x"}, {"OPT_BOX_CTREE", "-T(trim|notrim)"}};
    // Box states use the short key, while settings and switches use the full "OPT_BOX_" key.
    in.boxesOn = {{"XREF", true}, {"CTREE", false}};
    in.files = {file};
    in.reportBase = "/tmp/base";
    in.platform = Platform::Unix;
    return in;
  };

  // The call tree setting is "1" but its box state is off, and the result is "-Tnotrim": the box
  // state decides. The whole list is compared, so the order counts too: include directory, box
  // switches, report base, "-Mdepend", then the disabled messages.
  ArgListResult ok = ArgListBuild(inputOf({{"OPT_BOX_XREF", "1"}, {"OPT_BOX_CTREE", "1"}, {"SWITCH_LIST_DISABLE", "7"}}));
  EXPECT_FALSE(ok.problem);
  EXPECT_EQ(ok.args, (std::vector<std::string>{"-I" + (dir / "src").string(), "-x", "-Tnotrim", "-S/tmp/base",
                                               "-Mdepend", "-O7"}));
  EXPECT_EQ(ok.incdirs, std::vector<std::string>{(dir / "src").string()});
  // No value here means that the stored setting needs no correction, which is different from a
  // correction to an empty setting.
  EXPECT_FALSE(ok.preprocessorSetting);

  // The words are taken in turn: 7 is valid and adds "-O7", then 0 is out of range and stops the
  // build.
  ArgListResult bad = ArgListBuild(inputOf({{"SWITCH_LIST_DISABLE", "7 0"}}));
  ASSERT_TRUE(bad.problem);
  EXPECT_TRUE(bad.problem->error);
  // rfind with position 0 can match only at the start, so this checks how the text begins and
  // leaves its ending open.
  EXPECT_EQ(bad.problem->text.rfind("Error in Disable Message settings\nInvalid message number: 0\n", 0), 0u);
  EXPECT_EQ(bad.args.back(), "-O7");  // made before the failing word

  // A missing tool gives two corrections at once: the option goes off, and the setting still loses
  // its "-i" because the ignore option is off.
  ArgListResult cpp = ArgListBuild(
      inputOf({{"OPT_BOX_C_PREPROCESSOR", "1"}, {"OPT_BOX_IGNORE_PATHS", "0"}, {"SWITCH_LIST_PREPROC", "/no/cpp -i -P"}}));
  ASSERT_TRUE(cpp.problem);
  EXPECT_FALSE(cpp.problem->error);
  EXPECT_EQ(cpp.problem->title, "Preprocessor not found");
  EXPECT_TRUE(cpp.preprocessorOff);
  EXPECT_EQ(cpp.preprocessorSetting, std::optional<std::string>("/no/cpp -P"));  // the tool's "-i" taken out

  ArgListInput component = inputOf({{"OPT_BOX_COMP_TEST", "1"}});
  // Given with a trailing slash and expected back without it; the cleaned list is returned as a
  // correction for the run to store.
  component.useincs = {(dir / "src/").string()};
  ArgListResult ct = ArgListBuild(component);
  EXPECT_EQ(ct.useincs, std::optional<std::vector<std::string>>({(dir / "src").string()}));
  std::filesystem::remove_all(dir);
}
