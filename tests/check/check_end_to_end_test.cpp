// The batch check as installed (the install test fixture's tree), started through the launcher
// with DISPLAY unset: its reports are Go's but for their dates, its exit statuses, what it
// refuses to run on, the user's files it leaves alone, its SARIF log.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "base/text_case.h"
#include "bind/bind.h"
#include "project/setup/setup_context.h"
#include "project/setup/project_commands.h"
#include "run_session.h"
// After the program's headers: its ProcessRun function hides their ProcessRun struct.
#include "process_run.h"

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = KELVANE_TEST_PREFIX;
const char* const kDemoSources[] = {"main.F90", "kinds.f90", "grid_mod.f90", "solver.f90", "io_utils.f"};

// A scratch folder with a home of its own, removed at the end. Its path is long, so that the
// file list clips the sources' display names and the reports name them so.
struct Scratch {
  fs::path top = fs::temp_directory_path() /
                 ("kelvane-check-" + std::to_string(::getpid()) + "-with-a-long-folder-name-for-clipped-names");
  fs::path home = top / "home";
  Scratch() {
    fs::remove_all(top);
    fs::create_directories(home);
  }
  ~Scratch() { fs::remove_all(top); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // The demo's sources copied to `dir`, their paths.
  std::vector<std::string> Demo(const fs::path& dir) const {
    fs::create_directories(dir);
    std::vector<std::string> sources;
    for (const char* f : kDemoSources) {
      fs::copy_file(kPrefix + "/demo/" + f, dir / f);
      sources.push_back((dir / f).string());
    }
    fs::copy_file(kPrefix + "/demo/params.inc", dir / "params.inc");
    return sources;
  }
};

// A project file naming the sources, with the given sections after them, the other settings
// at their defaults.
std::string ProjectWrite(const fs::path& path, const std::vector<std::string>& sources,
                         const std::string& sections = "") {
  std::string text = "; This is a Kelvane \"project\" file.\n\n[master]\nFormat = BRASK_020301\n\n[project files]\n";
  for (const std::string& s : sources) text += s + "\n";
  text += sections;
  std::ofstream(path) << text;
  return path.string();
}

// kelvane --check ... through the launcher, without a display.
ProcessResult Check(const Scratch& s, const std::vector<std::string>& words) {
  std::vector<std::string> argv{kPrefix + "/kelvane", "--check"};
  argv.insert(argv.end(), words.begin(), words.end());
  return ProcessRun(argv, {{"DISPLAY", std::nullopt}, {"HOME", s.home.string()}});
}

// Every file under the folder with its text.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[e.path().string()] = FileText(e.path().string());
  return files;
}

// The report's text with its dates and times made one placeholder.
std::string Undated(const std::string& text) {
  static const std::regex date(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}(:\d{2})?)");
  return std::regex_replace(text, date, "DATE");
}

// Go on the demo in the window with every report on, saved with Save As beside the sources;
// then the check of that very project file into another folder: the same reports, byte for
// byte but for their dates, and the same files.
TEST(CheckEndToEnd, ReportsAreGosButForTheirDates) {
  ASSERT_TRUE(fs::exists(kPrefix + "/demo/demo.lst")) << "install the build into " << kPrefix;
  Scratch s;
  const fs::path dir = s.top / "project", out = s.top / "check";
  const std::vector<std::string> sources = s.Demo(dir);
  fs::create_directories(out);
  setenv("HOME", s.home.c_str(), 1);
  unsetenv("ZPKRTE");
  const std::string zpk = (dir / "heat.zpk").string();
  {
    RunSession go(kPrefix, {"-blank"});
    go.FilesAdd(sources);
    for (const char* key : {"OPT_BOX_XREF", "OPT_BOX_CTREE", "OPT_BOX_STATISTICS", "OPT_BOX_INCL", "OPT_BOX_USE",
                            "OPT_BOX_SAVE_REPORTS"})
      go.app.project.Project[key] = "1";
    go.Go();
    ASSERT_EQ(go.Status().find(go.app.setup.session.ProjectName + " - Analyzed: "), 0u) << go.Status();
    go.app.window.saveFile = [&zpk](const FileDialogRequest&) { return zpk; };
    ASSERT_TRUE(AppProjectHighLevelSaveAs(AppSetupContext(go.app)));
  }
  const ProcessResult r = Check(s, {zpk, "--out", out.string()});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err, "");  // in a pipe: no progress line
  std::set<std::string> written;
  for (const auto& [path, text] : Files(out)) written.insert(fs::path(path).filename().string());
  EXPECT_EQ(written, (std::set<std::string>{"heat.lnt", "heat.stt", "heat.xrf", "heat.tre", "heat.inc", "heat.use"}));
  for (const std::string& name : written) {
    SCOPED_TRACE(name);
    const std::string go = FileText((dir / name).string()), check = FileText((out / name).string());
    EXPECT_GT(go.size(), 20u);
    EXPECT_EQ(Undated(check), Undated(go));
  }
  // The findings name the sources by their absolute paths, though the report clips them.
  EXPECT_NE(FileText((out / "heat.lnt").string()).find("..."), std::string::npos);
  EXPECT_NE(r.out.find(dir.string() + "/main.F90:32: error #50: Wrong number of arguments in reference to \"WRTTAB\": 2 given, 3 expected\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nheat: 1 error, 7 warnings, 0 FYIs (no previous report to compare with)\n"), std::string::npos)
      << r.out;
}

constexpr const char* kClean = "program p\n  implicit none\n  integer :: i\n  i = 1\n  print *, i\nend program p\n";
constexpr const char* kWarning =
    "program p\n  implicit none\n  integer :: i, unused\n  i = 1\n  print *, i\nend program p\n";
// kWarning's declaration edited: "unused" keeps its finding, "extra" is new.
constexpr const char* kEditedWarning =
    "program p\n  implicit none\n  integer :: i, unused, extra\n  i = 1\n  print *, i\nend program p\n";
constexpr const char* kTwoWarnings =
    "program p\n  implicit none\n  integer :: i, unused\n  integer :: spare\n  i = 1\n  print *, i\nend program p\n";

// The exit statuses: 0 when nothing at or above --fail-on was found, 2 when something was;
// "new" counts against the analysis report already in the output folder.
TEST(CheckEndToEnd, ExitStatusesFollowFailOn) {
  Scratch s;
  const fs::path dir = s.top / "p";
  fs::create_directories(dir);
  const std::string source = (dir / "p.f90").string();
  const std::string zpk = ProjectWrite(dir / "p.zpk", {source});
  const std::string demo = ProjectWrite(s.top / "demo.zpk", s.Demo(s.top / "demo"));
  // The component test's note is a question of the window: the check asks none.
  const std::string component = ProjectWrite(s.top / "component.zpk", s.Demo(s.top / "component"),
                                             "\n[analysis checkboxes]\nCompontent test = Yes\n");
  struct Step {
    const char* name;
    const char* text;     // the source's text for this step (nullptr: another project)
    std::string project;  // the project checked
    std::vector<std::string> options;
    int status;
    std::string summary;
  };
  const std::vector<Step> steps = {
      {"clean", kClean, zpk, {}, 0, "p: 0 errors, 0 warnings, 0 FYIs (no previous report to compare with)"},
      {"clean, warning level", kClean, zpk, {"--fail-on", "warning"}, 0,
       "p: 0 errors, 0 warnings, 0 FYIs (0 new, 0 fixed)"},
      {"a warning", kWarning, zpk, {}, 0, "p: 0 errors, 1 warning, 0 FYIs (1 new, 0 fixed)"},
      {"a warning, warning level", kWarning, zpk, {"--fail-on", "warning"}, 2,
       "p: 0 errors, 1 warning, 0 FYIs (0 new, 0 fixed)"},
      {"nothing new", kWarning, zpk, {"--fail-on", "new"}, 0, "p: 0 errors, 1 warning, 0 FYIs (0 new, 0 fixed)"},
      {"one new", kTwoWarnings, zpk, {"--fail-on", "new"}, 2, "p: 0 errors, 2 warnings, 0 FYIs (1 new, 0 fixed)"},
      {"one fixed", kWarning, zpk, {"--fail-on", "new", "--quiet"}, 0,
       "p: 0 errors, 1 warning, 0 FYIs (0 new, 1 fixed)"},
      {"an edited line", kEditedWarning, zpk, {"--fail-on", "new"}, 2,
       "p: 0 errors, 2 warnings, 0 FYIs (1 new, 0 fixed)"},
      {"the demo's error", nullptr, demo, {}, 2, "demo: 1 error, 7 warnings, 0 FYIs (no previous report to compare with)"},
      {"the component test", nullptr, component, {}, 2,
       "component: 1 error, 7 warnings, 0 FYIs (no previous report to compare with)"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.text) std::ofstream(source) << step.text;
    std::vector<std::string> words{step.project};
    words.insert(words.end(), step.options.begin(), step.options.end());
    const ProcessResult r = Check(s, words);
    EXPECT_EQ(r.status, step.status) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_FALSE(r.out.empty());
    const std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
    EXPECT_EQ(last, step.summary + "\n") << r.out;
  }
}

// The check refused: status 1, nothing on standard output, the reason (any case) on one line
// of standard error, and every file under the scratch folder as it was.
void ExpectRefused(const Scratch& s, const std::vector<std::string>& words, const std::string& reason) {
  const auto before = Files(s.top);
  const ProcessResult r = Check(s, words);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("kelvane --check: "), std::string::npos) << r.err;
  EXPECT_NE(TextLowerCopy(r.err).find(TextLowerCopy(reason)), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(Files(s.top), before);
}

// A project file that is none, a missing source, a missing output folder: status 1, the reason
// on standard error, nothing written anywhere.
TEST(CheckEndToEnd, WhatCannotRunGivesStatusOneAndWritesNothing) {
  Scratch s;
  const fs::path dir = s.top / "p";
  fs::create_directories(dir);
  const std::string source = (dir / "p.f90").string();
  std::ofstream(source) << kWarning;
  std::ofstream(dir / "bad.zpk") << "this is no project file\n";
  const std::string missing = ProjectWrite(dir / "missing.zpk", {source, (dir / "gone.f90").string()});
  const std::string good = ProjectWrite(dir / "good.zpk", {source});
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"bad project file", {(dir / "bad.zpk").string()}, "not a valid"},
      {"missing project file", {(dir / "none.zpk").string()}, "none.zpk"},
      {"missing source", {missing}, "missing source file: " + (dir / "gone.f90").string()},
      {"missing output folder", {good, "--out", (s.top / "nowhere").string()}, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(s, c.words, c.reason);
  }
}

// Where the check must not write, or cannot: the SARIF log over the project file, a source, a
// report of the check or a user's own file, into a missing folder or onto a folder; --out
// naming a file; a source that is a FIFO, a folder or a relative name that leads nowhere; a source that stops
// the analyzer (its own fatal line is the reason); an include folder that is gone (its
// dialog's reason on one line). Each gives status 1 and the reason, and every file stays as it
// was; a SARIF log that the check wrote itself is replaced on the next run.
TEST(CheckEndToEnd, OutputsThatWouldReplaceAFileAreRefusedBeforeAnythingIsWritten) {
  Scratch s;
  const fs::path dir = s.top / "p";
  fs::create_directories(dir / "a folder.sarif");
  const std::string source = (dir / "-rf.f90").string();
  std::ofstream(source) << kWarning;
  const std::string zpk = ProjectWrite(dir / "p.zpk", {source});
  std::ofstream(dir / "notes.sarif") << "my own notes\n";
  ASSERT_EQ(::mkfifo((dir / "pipe.f90").c_str(), 0600), 0);
  fs::create_directories(dir / "folder.f90");
  const std::string fifo = ProjectWrite(dir / "fifo.zpk", {(dir / "pipe.f90").string()});
  const std::string folder = ProjectWrite(dir / "folder.zpk", {(dir / "folder.f90").string()});
  // A relative name is taken in the project file's folder: one that leads nowhere is a missing
  // source named by the path it leads to.
  const std::string relative = ProjectWrite(dir / "relative.zpk", {"src/../gone.f90"});
  std::ofstream(dir / "binary.f90") << std::string("\0\x01\x02\xff\xfe binary\0\n", 14);
  const std::string binary = ProjectWrite(dir / "binary.zpk", {(dir / "binary.f90").string()});
  const std::string gone = ProjectWrite(dir / "gone.zpk", {source}, "\n[include directories]\n" + (dir / "gone inc").string() + "\n");
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"SARIF over the project file", {zpk, "--sarif", zpk}, "the SARIF file " + zpk + " is the project file"},
      {"SARIF over a source", {zpk, "--sarif", source}, "the SARIF file " + source + " is a source of the project"},
      {"SARIF over a report", {zpk, "--sarif", (dir / "p.lnt").string()}, "is where a report of the check goes"},
      {"SARIF over a user's file", {zpk, "--sarif", (dir / "notes.sarif").string()},
       "notes.sarif is not a SARIF log that Kelvane wrote, so it was not replaced"},
      {"SARIF into a missing folder", {zpk, "--sarif", (dir / "nowhere" / "p.sarif").string()},
       "the folder of the SARIF file " + (dir / "nowhere").string() + " does not exist"},
      {"SARIF onto a folder", {zpk, "--sarif", (dir / "a folder.sarif").string()}, "a folder.sarif is a folder"},
      {"--out naming a file", {zpk, "--out", source}, "the output folder " + source + " is not a folder"},
      {"a source that is a FIFO", {fifo}, "pipe.f90 is not a regular file"},
      {"a source that is a folder", {folder}, "folder.f90 is not a regular file"},
      {"a relative source that leads nowhere", {relative}, "missing source file: " + (dir / "gone.f90").string() + "\n"},
      {"a source that stops the analyzer", {binary}, "the analyzer stopped: brask (fatal): no readable source file"},
      {"a missing include folder", {gone}, "Error in Include Directory settings: Invalid directory: " + (dir / "gone inc").string() + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(s, c.words, c.reason);
  }
  const std::string sarif = (dir / "p.sarif").string();
  for (int run = 0; run < 2; ++run) {
    const ProcessResult r = Check(s, {zpk, "--sarif", sarif});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(FileText(sarif).find("\"version\": \"2.1.0\""), std::string::npos);
  }
}

// A project file kept in a repository names its sources and include folder relative to its
// own folder ("..", "./", a ".." above the root): the check, started from another working
// folder, finds them and names the sources by their absolute paths.
TEST(CheckEndToEnd, RelativePathsAreTakenInTheProjectFilesFolder) {
  Scratch s;
  const fs::path repo = s.top / "repo";
  const std::vector<std::string> sources = s.Demo(repo / "src");
  fs::create_directories(repo / "ci");
  fs::create_directories(repo / "inc");
  std::string up;
  for (int i = 0; i < 40; ++i) up += "../";
  const std::string zpk = ProjectWrite(repo / "ci" / "demo.zpk",
                                       {up + sources[0].substr(1), "../src/kinds.f90", "./../src/grid_mod.f90",
                                        "../src/solver.f90", "../src/./io_utils.f"},
                                       "\n[include directories]\n../inc\n");
  const ProcessResult r = Check(s, {zpk});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.out.find((repo / "src").string() + "/main.F90:32: error #50: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ndemo: 1 error, 7 warnings, 0 FYIs"), std::string::npos) << r.out;
}

// --out into a folder that holds a file of a report's name that the program did not write:
// the file keeps its text, the check says so, and the other reports are written.
TEST(CheckEndToEnd, AUsersFileOfAReportsNameStaysUntouched) {
  Scratch s;
  const std::string zpk = ProjectWrite(s.top / "demo.zpk", s.Demo(s.top / "demo"));
  const fs::path out = s.top / "out";
  fs::create_directories(out);
  std::ofstream(out / "demo.lnt") << "my own notes, not a report\n";
  const ProcessResult r = Check(s, {zpk, "--out", out.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(FileText((out / "demo.lnt").string()), "my own notes, not a report\n");
  EXPECT_NE(r.err.find((out / "demo.lnt").string() + " is not a report that Kelvane wrote, so it was not replaced"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::exists(out / "demo.tre"));
}

// The SARIF log: JSON of version 2.1.0 with the analyzer's findings, checked against the
// 2.1.0 schema where the validator is installed (scripts/setup.sh); the reports stay Go's.
TEST(CheckEndToEnd, SarifLogIsSarif210) {
  Scratch s;
  const std::string zpk = ProjectWrite(s.top / "demo.zpk", s.Demo(s.top / "demo"));
  const std::string sarif = (s.top / "demo.sarif").string();
  const ProcessResult r = Check(s, {zpk, "--sarif", sarif});
  EXPECT_EQ(r.status, 2) << r.err;
  const ProcessResult json = ProcessRun({"/usr/bin/env", "python3", "-c",
                                         "import json,sys\n"
                                         "d=json.load(open(sys.argv[1]))\n"
                                         "run=d['runs'][0]\n"
                                         "print(d['version'], run['tool']['driver']['name'], len(run['results']))\n",
                                         sarif});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out, "2.1.0 brask 8\n");
  EXPECT_EQ(FileText((s.top / "demo.lnt").string()).find("-sarif"), std::string::npos);
  const std::string modules = std::string(KELVANE_SOURCE_ROOT) + "/build-tools/sarif/node_modules";
  if (!fs::exists(modules)) GTEST_SKIP() << "SARIF validator not installed (scripts/setup.sh)";
  const ProcessResult schema =
      ProcessRun({"/usr/bin/env", "node", std::string(KELVANE_SOURCE_ROOT) + "/tests/brask/sarif_validate.js", modules, sarif});
  EXPECT_EQ(schema.status, 0) << schema.out << schema.err;
}

// --help documents the check, and alone the program; a bad option gives the reason and the usage, status 1; braskgui
// started directly takes the same words as the launcher hands on.
TEST(CheckEndToEnd, HelpUsageAndBraskguiDirectly) {
  Scratch s;
  const ProcessResult help = Check(s, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.find("Usage: kelvane --check PROJECT"), 0u) << help.out;
  // kelvane --help alone prints the usage of the window and of the check, and opens no window.
  const ProcessResult usage = ProcessRun({kPrefix + "/kelvane", "--help"}, {{"DISPLAY", std::nullopt}, {"HOME", s.home.string()}});
  EXPECT_EQ(usage.status, 0) << usage.err;
  EXPECT_EQ(usage.err, "");
  EXPECT_EQ(usage.out.find("Usage: kelvane [PROJECT]"), 0u) << usage.out;
  EXPECT_NE(usage.out.find("kelvane --check PROJECT"), std::string::npos) << usage.out;
  const ProcessResult bad = Check(s, {"demo.zpk", "--fail-on", "sometimes"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("--fail-on takes error, warning or new"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("Usage: kelvane --check PROJECT"), std::string::npos) << bad.err;
  const std::string zpk = ProjectWrite(s.top / "blank name.zpk", s.Demo(s.top / "demo dir"));
  const ProcessResult direct = ProcessRun({kPrefix + "/bin/braskgui", kPrefix, "--check", zpk, "--fail-on", "warning"},
                                          {{"DISPLAY", std::nullopt}, {"HOME", s.home.string()}});
  EXPECT_EQ(direct.status, 2) << direct.err;
  EXPECT_NE(direct.out.find("blank name: 1 error, 7 warnings"), std::string::npos) << direct.out;
  fs::create_directories(s.top / "again");
  const ProcessResult launched = Check(s, {zpk, "--quiet", "--out", (s.top / "again").string()});
  EXPECT_EQ(launched.status, 2) << launched.err;
  EXPECT_EQ(launched.out, direct.out);
}

// A reader that stops after the first bytes (kelvane --check ... | head): the check still ends
// with its own status and no error, and its reports are written whole.
TEST(CheckEndToEnd, AReaderThatStopsEarlyLeavesTheStatus) {
  Scratch s;
  const std::string source = (s.top / "wide.f90").string();
  {
    std::ofstream f(source);
    f << "subroutine wide(x)\n  implicit none\n  real :: x\n";
    for (int i = 0; i < 3000; ++i) f << "  integer :: unused_number_" << i << "\n";
    f << "  x = x + 1.0\nend subroutine wide\n";
  }
  const std::string zpk = ProjectWrite(s.top / "wide.zpk", {source});
  const ProcessResult r = ProcessRun(
      {"/bin/bash", "-c", "\"$0\" --check \"$1\" --fail-on warning | head -c 10 >/dev/null; echo \"${PIPESTATUS[0]}\"",
       kPrefix + "/kelvane", zpk},
      {{"DISPLAY", std::nullopt}, {"HOME", s.home.string()}});
  EXPECT_EQ(r.out, "2\n");
  EXPECT_EQ(r.err, "");
  EXPECT_NE(FileText((s.top / "wide.lnt").string()).find("UNUSED_NUMBER_2999"), std::string::npos);
}

// SIGTERM (a CI runner's cancel; Ctrl-C's SIGINT takes the same way) while the analyzer runs:
// the check stops it as Stop does, its private folder goes, nothing is written, and it ends
// with the shells' status of SIGTERM, 143. The signal is sent as soon as the analyzer has
// started; the project is large enough that it is still running then. (A background job of
// a script ignores SIGINT, so SIGINT could not be sent to it here.)
TEST(CheckEndToEnd, AnInterruptStopsTheAnalyzerAndWritesNothing) {
  Scratch s;
  std::vector<std::string> sources;
  for (int i = 0; i < 2000; ++i) {
    sources.push_back((s.top / ("w" + std::to_string(i) + ".f90")).string());
    std::ofstream f(sources.back());
    f << "subroutine w" << i << "(x)\n  implicit none\n  real :: x\n";
    for (int k = 0; k < 100; ++k) f << "  integer :: unused_number_" << k << "\n";
    f << "  x = x + 1.0\nend subroutine w" << i << "\n";
  }
  const std::string zpk = ProjectWrite(s.top / "big.zpk", sources);
  const auto before = Files(s.top);
  const std::string script =
      "\"$0\" \"$1\" --check \"$2\" >/dev/null 2>\"$3\" & check=$!\n"
      "for i in $(seq 1000); do analyzer=$(pgrep -P $check) && break; sleep 0.01; done\n"
      "kill -TERM $check; wait $check; echo \"status $?\"\n"
      "sleep 0.2; kill -0 $analyzer 2>/dev/null && echo 'analyzer left running'\n"
      "ls -d /tmp/brasktmp$(id -u)-$check.* 2>/dev/null\n"
      "exit 0\n";
  const std::string err = (s.home / "err").string();
  const ProcessResult r = ProcessRun({"/bin/bash", "-c", script, kPrefix + "/bin/braskgui", kPrefix, zpk, err},
                                     {{"DISPLAY", std::nullopt}, {"HOME", s.home.string()}});
  if (r.out == "status 0\n") GTEST_SKIP() << "the analysis ended before the signal came";
  EXPECT_EQ(r.out, "status 143\n") << r.err;
  EXPECT_EQ(FileText(err), "kelvane --check: interrupted; nothing was written\n");
  std::map<std::string, std::string> after = Files(s.top);
  after.erase(err);
  EXPECT_EQ(after, before);
}

// On a terminal the progress is one line on standard error that each file replaces, and it is
// gone before the findings; with --quiet there is none. The project has enough files for the
// analyzer's progress to be seen while it runs.
TEST(CheckEndToEnd, ProgressLineOnATerminalOnly) {
  if (::access("/usr/bin/script", X_OK) != 0) GTEST_SKIP() << "script (util-linux) is not installed";
  Scratch s;
  std::vector<std::string> sources;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "s" + std::to_string(i);
    sources.push_back((s.top / (name + ".f90")).string());
    std::ofstream(sources.back()) << "subroutine " << name << "(x)\n  implicit none\n  real :: x\n  x = x + 1.0\nend subroutine "
                                  << name << "\n";
  }
  const std::string zpk = ProjectWrite(s.top / "many.zpk", sources);
  const std::string command = kPrefix + "/kelvane --check " + zpk;
  const ProcessResult tty = ProcessRun({"/usr/bin/script", "-qec", command, "/dev/null"},
                                       {{"DISPLAY", std::nullopt}, {"HOME", s.home.string()}});
  const std::size_t shown = tty.out.find("\rAnalyzing ");
  ASSERT_NE(shown, std::string::npos) << tty.out.substr(0, 400);
  EXPECT_LT(shown, tty.out.find("\r\x1b[K" + sources.front()));
  EXPECT_NE(tty.out.find("many: 0 errors, 3000 warnings"), std::string::npos);
  // A narrow terminal: every state of the line fits in it, so the line never wraps.
  const ProcessResult narrow = ProcessRun({"/usr/bin/script", "-qec", "stty cols 40; " + command, "/dev/null"},
                                          {{"DISPLAY", std::nullopt}, {"HOME", s.home.string()}});
  ASSERT_NE(narrow.out.find("\rAnalyzing "), std::string::npos) << narrow.out.substr(0, 400);
  for (std::size_t at = narrow.out.find("\rAnalyzing "); at != std::string::npos; at = narrow.out.find("\rAnalyzing ", at + 1))
    EXPECT_LT(narrow.out.find("\x1b[K", at) - at - 1, 40u) << narrow.out.substr(at, 80);
  // Standard error into a file while standard output is the terminal: no progress in the file.
  const std::string log = (s.top / "err.log").string();
  const ProcessResult logged = ProcessRun({"/usr/bin/script", "-qec", command + " 2>'" + log + "'", "/dev/null"},
                                          {{"DISPLAY", std::nullopt}, {"HOME", s.home.string()}});
  EXPECT_NE(logged.out.find("many: 0 errors, 3000 warnings"), std::string::npos);
  EXPECT_EQ(FileText(log), "");
  const ProcessResult quiet = ProcessRun({"/usr/bin/script", "-qec", command + " --quiet", "/dev/null"},
                                         {{"DISPLAY", std::nullopt}, {"HOME", s.home.string()}});
  EXPECT_EQ(quiet.out.find("Analyzing "), std::string::npos) << quiet.out.substr(0, 400);
  EXPECT_NE(quiet.out.find("many: 0 errors, 3000 warnings"), std::string::npos);
}

}  // namespace
