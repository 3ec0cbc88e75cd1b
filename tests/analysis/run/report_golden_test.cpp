// Report identity: the whole "Go" with the installed analyzer, include tool and component tool
// (as run_end_to_end_test.cpp runs it, under xvfb-run -a) on a copy of the demo project and on a
// generated project of 2,000 sources (bench/run/gen_run_project.sh, which is deterministic),
// every report on, the use hierarchy and the include tree included. Every report is then taken
// as the program holds it: the store's text, what its tab's text widget shows once the tab is
// shown, its links (position and target), for the demo also the tags Tk has on its text once
// every line is tagged, the analysis report's message blocks, and the files that Save All As
// (and Save As of the merged report) write; beside them the status line, the tab labels and
// the dialogs of the run. They must be byte-identical with the golden data under
// tests/analysis/run/golden/, taken from the code as it behaved when the test was written: a
// change of structure must not change a report. On the demo, Go then runs a second time in
// the same window, and its reports must be the first run's.
//
// Before comparing, a small normaliser (report_golden.h, GoldenNormalise) masks what differs
// between runs: the project's folder (<PROJECT>), the private report directory (<TMP>), the
// folder Save All writes to (<SAVE>), the home folder (<HOME>), the scratch folder around
// them (<SCRATCH>, its name alone <SCRATCH-NAME> where the analyzer shortened a path to its
// tail), the install tree (<PREFIX>), dates, clock times and durations in seconds. The demo's
// texts are kept whole (golden/demo/NAME.txt), any over 16 KB as a SHA-256 with its line count
// and block digests (golden/*/digests.txt); the generated project's reports as digests, its
// status line, tab labels and dialogs whole. A mismatch names the report and its first
// differing line (for a digest, the first block of lines that differs and how they read now).
//
// Figures on the machine where it was written: the demo about 1.9 s (two runs), the 2,000
// sources about 3 s (of it Go 0.6 s, the generator 0.1 s, Save All 0.7 s), so both run in the
// default suite. The generated project is bench/run/gen_run_project.sh's: a change of that
// script needs the golden data taken again.
//
// To take the golden data again after a deliberate change of a report, run with
// KELVANE_GOLDEN_UPDATE=1, which rewrites the golden folders instead of comparing:
//   cd build && KELVANE_GOLDEN_UPDATE=1 xvfb-run -a -s "-screen 0 1280x1024x24" ctest -R report_golden
// and review `git diff tests/analysis/run/golden` before committing it. Never set by default.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/process_spawn.h"
#include "gui_test_support.h"
#include "profile/brask_reports.h"
#include "bind/report_context_bind.h"
#include "report_golden.h"
#include "reports/report_store.h"
#include "run_session.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Words(const std::string& list) {
  std::istringstream in(list);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// What Tk shows of a view's tags once every line is tagged: one line per range of each tag
// that has ranges, "FROM-TO" and the tag's options that change how the text looks, or "link"
// for a link's own tag (its name counts the links of every report loaded before), sorted. Tag
// names are left out, so a tag renamed or one more tag without ranges is no difference.
std::string TagsShown(KitState& kit, const std::string& view) {
  GuiMarkedTextRealise(kit, view, 1, GuiMarkedTextLineCount(kit, view));
  std::vector<std::string> lines;
  for (const std::string& tag : Words(TkRun(kit, {view, "tag", "names"}))) {
    if (tag == "sel") continue;
    std::string look = tag.rfind("lnk", 0) == 0 ? " link" : "";
    for (const char* option : {"-foreground", "-background", "-underline", "-elide", "-font", "-relief"})
      if (std::string value = TkRun(kit, {view, "tag", "cget", tag, option}); !value.empty())
        look += std::string(" ") + option + "=" + value;
    if (look.empty()) look = " (" + tag + ")";
    const std::vector<std::string> ranges = Words(TkRun(kit, {view, "tag", "ranges", tag}));
    for (size_t i = 0; i + 1 < ranges.size(); i += 2) lines.push_back(ranges[i] + "-" + ranges[i + 1] + look);
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct CaptureRequest {
  fs::path saveDir;  // where Save All As writes
  bool tags = false;  // take the tags Tk has (costly for a large report)
};

// The program's state is read in the functions below and in RunSession only, so that a
// change of how the store keeps its reports changes these lines alone.

// A view's links as the store holds them: position, target file and line, colour.
std::string LinksHeld(RunSession& s, const std::string& key) {
  const ReportView& held = ReportRecordOf(s.app.reports, key).view;
  std::string links;
  for (const ReportLink& l : held.links)
    links += std::to_string(l.line) + "." + std::to_string(l.from) + "-" + std::to_string(l.to) + " -> " +
             (l.file < held.linkFiles.size() ? held.linkFiles[l.file] : "?") + ":" + std::to_string(l.targetLine) +
             " colour " + std::to_string(l.colour) + "\n";
  return links;
}

// The analysis report's message blocks as the triage found them.
std::string MessagesHeld(RunSession& s) {
  std::string messages;
  for (const MessageBlock& b : s.app.reports.triage.blocks)
    messages += std::to_string(b.first) + "-" + std::to_string(b.last) + " head " + std::to_string(b.head) + " class " +
                std::to_string(static_cast<int>(b.cls)) + " #" + std::to_string(b.number) + " " + b.file + " " + b.unit +
                " | " + b.source + "\n";
  return messages;
}

// Each report's text in the store, then, with its tab shown, what the tab's widget shows, the
// view's links and (asked for) its tags; and the tab labels.
void ViewsCapture(RunSession& s, const CaptureRequest& request, std::map<std::string, std::string>& out) {
  KitState& kit = s.app.kit;
  std::string tabs;
  for (const ReportEntry& report : ReportCatalogueOrdered()) {
    const std::string& key = report.key;
    out[key + ".store"] = AppReportTextRefGet(s.app.reports, key);
    // A tab's text may go into its widget only when the tab is first shown.
    TkRun(kit, {kit.reportNotebook, "select", GuiTabDataPageGet(kit, key)});
    KitUpdate(kit);
    tabs += key + " " + s.TabLabel(key) + "\n";
    out[key + ".shown"] = s.ReportText(key);
    if (request.tags) out[key + ".tags"] = TagsShown(kit, AppReportWindowViewportGet(AppReportContext(s.app), key));
    out[key + ".links"] = LinksHeld(s, key);
  }
  out["run.tabs"] = tabs;
}

// Save All As, then Save As of the merged report, through the Reports menu: the files written
// and the status line after each.
void SavedCapture(RunSession& s, const CaptureRequest& request, std::map<std::string, std::string>& out) {
  KitState& kit = s.app.kit;
  const std::string base = (request.saveDir / "saved").string(), merged = (request.saveDir / "merged.txt").string();
  s.app.window.saveFile = [&base](const FileDialogRequest&) { return base; };
  TkRun(kit, {s.app.mainWindow.reportMenus.at("Save As"), "invoke", "All Reports"});
  out["run.saved_all_status"] = s.Status() + "\n";
  s.app.window.saveFile = [&merged](const FileDialogRequest&) { return merged; };
  TkRun(kit, {s.app.mainWindow.reportMenus.at("Save As"), "invoke", "Merged Report"});
  KitUpdate(kit);
  for (const ReportEntry& report : ReportCatalogueOrdered())
    out[report.key + ".saved"] = Read(base + "." + report.exten);
  out["REPORT_MERGED.saved"] = Read(merged);
  out["run.saved_merged_status"] = s.Status() + "\n";
}

// Every report as the program holds it after the run, by name "KEY.aspect", with the run's
// status line and dialogs.
std::map<std::string, std::string> ReportsCapture(RunSession& s, const CaptureRequest& request,
                                                  const std::vector<std::string>& dialogs) {
  std::map<std::string, std::string> out;
  KitUpdate(s.app.kit);
  out["run.status"] = s.Status() + "\n";
  std::string dialogText;
  for (const std::string& d : dialogs) dialogText += d + "\n";
  out["run.dialogs"] = dialogText;
  ViewsCapture(s, request, out);
  out["REPORT_ANALYSIS.messages"] = MessagesHeld(s);
  SavedCapture(s, request, out);
  return out;
}

// Runs the program (no shell) and returns its exit status, -1 when it did not end normally.
int RunAndWait(const std::vector<std::string>& argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  pid_t pid = 0;
  if (ProcessSpawn(argv.front(), argv, actions, pid) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A fresh folder with a home folder of its own for the session. Always below /tmp with a name
// of fixed length: the analyzer shortens a long path to its tail, so the project's path must
// be as long on every machine for the reports to be the same.
struct Scratch {
  Scratch() {
    char name[] = "/tmp/kelvane-golden-XXXXXX";
    if (!::mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
    top = name;
    fs::create_directories(top / "home");
    fs::create_directories(top / "save");
    setenv("HOME", (top / "home").c_str(), 1);
    unsetenv("ZPKRTE");
  }
  ~Scratch() { fs::remove_all(top); }
  fs::path top;
};

// What a case runs: the sources, the include folders, the project's folder, whether the tags
// Tk has are taken, and whether Go runs a second time on the same window (the views cleared
// and filled again, the messages compared with the first run's), whose reports must be the
// first run's.
struct GoldenCase {
  std::vector<std::string> files;
  std::string includeDirs;
  fs::path project;
  bool tags = false;
  bool rerun = false;
};

// Go on the files with every report on, then the captured reports, normalised.
std::map<std::string, std::string> GoAndCapture(const Scratch& scratch, const GoldenCase& run) {
  const std::string prefix = KELVANE_TEST_PREFIX;
  RunSession s(prefix, {"-blank"});
  s.FilesAdd(run.files);
  auto& p = s.app.project.Project;
  for (const char* key : {"OPT_BOX_XREF", "OPT_BOX_CTREE", "OPT_BOX_STATISTICS", "OPT_BOX_INCL", "OPT_BOX_USE"})
    p[key] = "1";
  if (!run.includeDirs.empty()) p["SWITCH_LIST_INCLDIRS"] = run.includeDirs;
  std::vector<std::string> dialogs;
  s.DialogsWatch(&dialogs);
  const CaptureRequest request{.saveDir = scratch.top / "save", .tags = run.tags};
  s.Go();
  std::map<std::string, std::string> texts = ReportsCapture(s, request, dialogs);
  std::map<std::string, std::string> rerun;
  if (run.rerun) {
    dialogs.clear();
    s.Go();
    rerun = ReportsCapture(s, request, dialogs);
  }
  const std::vector<GoldenMask> masks = {{run.project.string(), "<PROJECT>"},
                                         {s.app.layout.ReportTmpDir, "<TMP>"},
                                         {(scratch.top / "save").string(), "<SAVE>"},
                                         {(scratch.top / "home").string(), "<HOME>"},
                                         {scratch.top.string(), "<SCRATCH>"},
                                         // in a path the analyzer shortened
                                         {scratch.top.filename().string(), "<SCRATCH-NAME>"},
                                         {prefix, "<PREFIX>"}};
  for (auto& [name, text] : texts) text = GoldenNormalise(text, masks);
  // The second run's reports are the first run's; its status line, tab labels and dialogs are
  // its own.
  for (auto& [name, text] : rerun) {
    text = GoldenNormalise(text, masks);
    if (name.rfind("run.", 0) == 0) texts["rerun." + name] = text;
    else if (std::string difference = GoldenFirstDifference(texts[name], text); !difference.empty())
      ADD_FAILURE() << name << " of the second run differs from the first run's: " << difference;
  }
  return texts;
}

// Compares with the golden folder, or rewrites it under KELVANE_GOLDEN_UPDATE=1.
void GoldenCheck(const std::string& folder, const std::map<std::string, std::string>& texts, size_t wholeLimit) {
  const fs::path dir = fs::path(KELVANE_GOLDEN_DIR) / folder;
  if (GoldenUpdateRequested()) {
    GoldenWrite(dir, texts, wholeLimit);
    std::printf("golden data of %s rewritten in %s\n", folder.c_str(), dir.c_str());
    return;
  }
  for (const std::string& problem : GoldenCompare(dir, texts)) ADD_FAILURE() << folder << " " << problem;
}

TEST(ReportGolden, DemoProjectReportsAreAsBefore) {
  const std::string prefix = KELVANE_TEST_PREFIX;
  ASSERT_TRUE(fs::exists(prefix + "/demo/demo.lst")) << "install the build into " << prefix;
  Scratch scratch;
  const fs::path project = scratch.top / "project";
  fs::create_directories(project);
  std::vector<std::string> sources;
  for (const char* f : {"main.F90", "kinds.f90", "grid_mod.f90", "solver.f90", "io_utils.f", "params.inc"}) {
    fs::copy_file(prefix + "/demo/" + f, project / f);
    if (std::string(f) != "params.inc") sources.push_back((project / f).string());
  }
  const auto texts = GoAndCapture(scratch, {.files = sources, .includeDirs = "", .project = project, .tags = true, .rerun = true});
  EXPECT_NE(texts.at("REPORT_INCL.store").find("params.inc"), std::string::npos);
  GoldenCheck("demo", texts, 16 * 1024);
}

TEST(ReportGolden, Generated2000FileProjectReportsAreAsBefore) {
  const std::string prefix = KELVANE_TEST_PREFIX;
  ASSERT_TRUE(fs::exists(prefix + "/bin/qzfs1")) << "install the build into " << prefix;
  Scratch scratch;
  const fs::path project = scratch.top / "project";
  const std::string generator = std::string(KELVANE_SOURCE_DIR) + "/bench/run/gen_run_project.sh";
  ASSERT_EQ(RunAndWait({generator, project.string(), "2000"}), 0) << generator;
  std::vector<std::string> files;
  std::ifstream list(project / "files.txt");
  for (std::string f; std::getline(list, f);)
    if (!f.empty()) files.push_back(f);
  ASSERT_EQ(files.size(), 2000u);
  const auto texts =
      GoAndCapture(scratch, {.files = files, .includeDirs = (project / "inc").string(), .project = project, .tags = false, .rerun = false});
  EXPECT_NE(texts.at("REPORT_USE.store").find("mod1"), std::string::npos);
  GoldenCheck("project2000", texts, 1024);
}

}  // namespace
