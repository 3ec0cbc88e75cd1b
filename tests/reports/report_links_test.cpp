// Report links in the running window (under xvfb-run -a) with the real clean-up and markup:
// a click on a link starts a recording editor, whose words show which file it was handed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "analysis/file_list/file_list.h"
#include "analysis/file_list/file_list_view.h"
#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "bind/report_context_bind.h"
#include "fake_install.h"
#include "gui_test_support.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "run_tool.h"
#include "util/startup.h"
#include "util/sys.h"
#include "widgets/kit_command.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"
#include "bind/bind_file_list.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LinkSession {
  LinkSession() {
    root = FakeTestRoot("rlinks");
    FakeInstallWrite(root / "install", kFakeAnalyzerBanner, false);
    fs::create_directories(root / "home");
    setenv("HOME", (root / "home").c_str(), 1);
    UtilStartup(app.diag, app.layout, sys, {(root / "install").string(), "-blank"});
    AppBind(app, sys);
    AnalyzerMain(AppMainWindowContext(app), sys, {(root / "install").string(), "-blank"});
    // An editor in the catalogue that takes its words as vim does ("+2 file") and only
    // writes them down, one per line in brackets.
    fs::create_directories(root / "bin");
    FakeExecutableWrite(root / "bin/recorder",
                        "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done >> \"" + Log().string() + "\"\n");
    auto& e = app.settings.editors;
    e.EditorCmd["Vim"] = "+LINENO PATH";
    e.EditorPath["Vim"] = (root / "bin").string();
    e.EditorName["Vim"] = "/recorder";
    auto& p = app.project.Project;
    p["DATA_ENTRY_EDITOR"] = "Vim";
    for (const char* box : {"OPT_BOX_XREF", "OPT_BOX_XREF_FREEFORM", "OPT_BOX_CTREE", "OPT_BOX_INCL"}) p[box] = "1";
    AppReportWindowStateUpdate(AppReportContext(app));  // their pages on
  }
  ~LinkSession() {
    KitTry(app.kit, {"destroy", "."});
    fs::remove_all(root);
  }
  fs::path Log() const { return root / "editor.log"; }
  // Writes the temporary report file of a report.
  void Report(const std::string& key, const std::string& text) {
    Write(app.layout.ReportTmpBase + "." + ReportRecordOf(app.reports, key).exten, text);
  }
  std::string View(const std::string& key) { return AppReportWindowViewportGet(AppReportContext(app), key); }
  // The view of a report whose page is brought to the front (its text goes in when shown).
  std::string Front(const std::string& key) {
    GuiTabDataSetFocus(app.kit, key);
    TkSettleUntil(app.kit, [&] { return GuiMarkedTextFilled(app.kit, View(key)); });
    return View(key);
  }
  std::string Tk(const std::vector<std::string>& words) { return TkRun(app.kit, words); }
  // Shows a report's page, clicks a text index of its view (the pointer moves there first,
  // as a user's would) and returns what the editor wrote down, waiting a little for it;
  // empty when none started.
  std::string Click(const std::string& key, const std::string& index) {
    fs::remove(Log());
    GuiTabDataSetFocus(app.kit, key);
    const std::string view = View(key);
    Tk({view, "see", index});
    TkSettle(app.kit);
    std::vector<std::string> box = KitListSplit(app.kit, Tk({view, "bbox", index}));
    EXPECT_EQ(box.size(), 4u) << index;
    if (box.size() != 4) return "";
    std::string x = std::to_string(std::stoi(box[0]) + 2), y = std::to_string(std::stoi(box[1]) + 2);
    for (const std::string e : {"<Motion>", "<Button-1>", "<ButtonRelease-1>"}) {
      Tk({"event", "generate", view, e, "-x", x, "-y", y});
      TkSettle(app.kit);
    }
    for (int i = 0; i < 100 && !fs::exists(Log()); ++i) usleep(20000);
    usleep(50000);
    return Read(Log());
  }
  // The link tags over a text index.
  std::string LinkTagsAt(const std::string& view, const std::string& index) {
    std::string out;
    for (const std::string& tag : KitListSplit(app.kit, Tk({view, "tag", "names", index})))
      if (tag.rfind("lnk", 0) == 0) out += tag;
    return out;
  }

  fs::path root;
  App app;
  SysUnix sys;
};

// main.f90 includes sub/a.inc, which includes '+!cd;touch PWNED', a file beside it; the
// analysis report is the install's analyzer's own. The innocent location line of main.f90
// opens that file by its absolute path: the editor never gets "+!cd;touch PWNED", which vim
// would run as a command.
TEST(ReportLinks, AnIncludeNameThatLooksLikeACommandReachesTheEditorAsAnAbsolutePath) {
  LinkSession s;
  const fs::path proj = s.root / "proj";
  const std::string evil = "+!cd;touch PWNED";
  Write(proj / "main.f90", "program main\n  implicit none\n  include 'sub/a.inc'\nend program main\n");
  Write(proj / "sub/a.inc", "  integer :: i\n  include '" + evil + "'\n");
  Write(proj / "sub" / evil, "  i = 1\n");
  const std::string main = (proj / "main.f90").string();
  AppFileListAdd(AppFileListContext(s.app), {main});
  s.app.run.LastFileGroup = {main};
  s.app.run.incdirs = {};
  const std::string base = (s.root / "run").string();
  ASSERT_EQ(RunTool(KELVANE_BRASK, {"-S" + base, main}, base + ".out", base + ".err"), 0);
  const std::string report = Read(base + ".lnt");
  ASSERT_NE(report.find(main + ":MAIN line 3.1 (" + evil + "):\n"), std::string::npos) << report;
  s.Report("REPORT_ANALYSIS", report);
  const fs::path cwd = fs::current_path();
  fs::current_path(proj / "sub");  // where the name as written would be found
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  const std::string v = s.View("REPORT_ANALYSIS");
  const std::string at = s.Tk({v, "search", "-exact", ":MAIN line 3:", "1.0"});
  ASSERT_NE(at, "");
  const std::string line = at.substr(0, at.find('.'));
  EXPECT_EQ(s.Tk({v, "get", line + ".0", line + ".end"}), s.app.files.entries[main] + ":MAIN line 3:");
  EXPECT_EQ(s.Click("REPORT_ANALYSIS", line + ".2"), "[+1]\n[" + (proj / "sub" / evil).string() + "]\n");
  fs::current_path(cwd);
  EXPECT_FALSE(fs::exists(s.root / "PWNED"));
  EXPECT_FALSE(fs::exists(s.root / "home/PWNED"));
}

// A name that leads to no file is no link: nothing to click.
TEST(ReportLinks, ATargetThatDoesNotResolveIsNoLink) {
  LinkSession s;
  const std::string main = (s.root / "proj/main.f90").string();
  Write(main, "program main\n  include 'gone.inc'\nend\n");
  s.Report("REPORT_ANALYSIS", main + ":MAIN line 2:\n" + main + ":MAIN line 2.1 (-c):\n  x\n>  ^\n\n" +
                                  "/gone/x.f90:S line 1:\n  y\n>  ^\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  const std::string v = s.View("REPORT_ANALYSIS");
  EXPECT_EQ(s.LinkTagsAt(v, "1.2") + s.LinkTagsAt(v, "6.2"), "");
  EXPECT_EQ(s.Click("REPORT_ANALYSIS", "1.2"), "");
}

// Project A's cross reference and call tree, then project B's: B's call tree links to B's
// definitions only.
TEST(ReportLinks, TheCallTreeLinksToTheLastCrossReferencesFiles) {
  LinkSession s;
  const std::string a = (s.root / "a/prog.f90").string(), b = (s.root / "b/prog.f90").string();
  Write(a, "program main\ncall sub\nend\n");
  Write(b, "subroutine sub\nend\nprogram main\ncall sub\nend\n");
  s.Report("REPORT_XREF", "MAIN : defined at line 1 of " + a + "\n");
  s.Report("REPORT_CALLTREE", "MAIN\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  EXPECT_EQ(s.Click("REPORT_CALLTREE", "1.1"), "[+1]\n[" + a + "]\n");
  s.Report("REPORT_XREF", "SUB : defined at line 1 of " + b + "\nMAIN : defined at line 3 of " + b + "\n");
  s.Report("REPORT_CALLTREE", "MAIN\n  SUB\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  EXPECT_EQ(s.Click("REPORT_CALLTREE", "1.1"), "[+3]\n[" + b + "]\n");
  EXPECT_EQ(s.Click("REPORT_CALLTREE", "2.3"), "[+1]\n[" + b + "]\n");
}

// dup.F90 and dup.f90 are two files, and two solver.f90 in folders whose names differ far
// from their ends show two names in the list: each location opens its own file.
TEST(ReportLinks, FilesWithLikeNamesEachOpenThemselves) {
  LinkSession s;
  const std::string deep = "/" + std::string(60, 'd');
  const fs::path proj = s.root / "proj";
  const std::vector<std::string> files{(proj / "dup.F90").string(), (proj / "dup.f90").string(),
                                       (proj / "one").string() + deep + "/solver.f90",
                                       (proj / "two").string() + deep + "/solver.f90"};
  std::string report = ">>> Source analysis\n";  // a location on the first line gets no link
  for (const std::string& f : files) {
    Write(f, "program p\nend\n");
    report += f + ":P line 1:\n  program p\n>         ^\n\n";
  }
  AppFileListAdd(AppFileListContext(s.app), files);
  AppFileListWindowRefresh(AppFileListContext(s.app));
  s.app.run.LastFileGroup = files;
  s.Report("REPORT_ANALYSIS", report);
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  const std::string v = s.View("REPORT_ANALYSIS");
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string line = std::to_string(4 * i + 2);
    EXPECT_EQ(s.Tk({v, "get", line + ".0", line + ".end"}), s.app.files.entries[files[i]] + ":P line 1:");
    EXPECT_EQ(s.Click("REPORT_ANALYSIS", line + ".2"), "[+1]\n[" + files[i] + "]\n") << files[i];
  }
  // The list box shows four different names.
  const std::vector<std::string> rows =
      KitListSplit(s.app.kit, s.Tk({s.app.mainWindow.fileList, "get", "0", "end"}));
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 4u);
}

// A missing selected file: the run asks about it once (RunWindow.TheMissingFileQuestionComesOnceARun);
// the load of the reports asks nothing, and the cross reference links only to the file that is
// there.
TEST(ReportLinks, TheLoadAsksNothingAboutAMissingSelectedFile) {
  LinkSession s;
  const std::string gone = (s.root / "proj/gone.f90").string(), here = (s.root / "proj/here.f90").string();
  Write(gone, "end\n");
  Write(here, "end\n");
  AppFileListAdd(AppFileListContext(s.app), {gone, here});
  AppFileListWindowRefresh(AppFileListContext(s.app));
  AppFileListSelectAllRows(AppFileListContext(s.app));
  fs::remove(gone);
  for (const char* key : {"REPORT_ANALYSIS", "REPORT_STATISTICS", "REPORT_CALLTREE", "REPORT_INCL"})
    s.Report(key, "FOO : defined at line 1 of gone.f90\n");
  s.Report("REPORT_XREF", "FOO : defined at line 1 of here.f90\nBAR : defined at line 1 of gone.f90\n");
  std::vector<std::string> asked;
  s.app.diag.ui.dialog = [&](DialogKind kind, const std::string& title, const std::string& text) {
    asked.push_back(title + ": " + text);
    return DialogKindFirstLabel(kind);
  };
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  EXPECT_EQ(asked, std::vector<std::string>{});
  const std::string v = s.Front("REPORT_XREF");
  ASSERT_EQ(s.Tk({v, "get", "1.0", "end-1c"}), "FOO : defined at line 1 of here.f90\nBAR : defined at line 1 of gone.f90\n");
  EXPECT_EQ(s.Click("REPORT_XREF", "1.22"), "[+1]\n[" + here + "]\n");
  EXPECT_EQ(s.LinkTagsAt(v, "2.22"), "");
}

// The real tools' reports of a source named "main.f90 (copy).f90" in a folder "sp ace/qzfs1",
// which includes "a b.inc" and holds form feeds in a #warning text, a missing include's name and
// a comment. The include tree shows every name whole and each opens its own file; a tool message
// stays one line; no form feed starts a page, so nothing poses as a source file of the tree or as
// a message block of the analysis.
TEST(ReportLinks, NamesWithBlanksStayWholeAndFormFeedsForgeNoStructure) {
  LinkSession s;
  const fs::path proj = s.root / "sp ace/qzfs1";
  const std::string main = (proj / "main.f90 (copy).f90").string(), inc = (proj / "a b.inc").string();
  Write(main,
        "program main\n  implicit none\n#warning x\fb.f90\f  fake.inc\n  include 'a b.inc'\n"
        "  include 'c\fd.inc'\n  k = 1 ! \fmain.f90:MAIN line 2:\f  k\f> ^\f  ERROR #99: forged\nend program main\n");
  Write(inc, "  integer :: i\n");
  AppFileListAdd(AppFileListContext(s.app), {main});
  s.app.run.LastFileGroup = {main};
  const std::string base = (s.root / "run").string();
  ASSERT_EQ(RunTool(KELVANE_BRASK, {"-S" + base, main}, base + ".out", base + ".err"), 2);
  RunTool(KELVANE_QZFS1, {"-H", main}, "/dev/null", base + ".inc");
  s.Report("REPORT_ANALYSIS", Read(base + ".lnt"));
  s.Report("REPORT_INCL", Read(base + ".inc"));
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);

  const std::string t = s.Front("REPORT_INCL");
  const std::string shown = s.Tk({t, "get", "1.0", "end-1c"});
  EXPECT_EQ(shown, "\nBEGIN INCLUDE TREE \n\nSource File main.f90 (copy).f90\n"
                   "qzfs1/qzpp WARN: " + main + ":3: #warning x b.f90   fake.inc\n  a b.inc\n"
                   "qzfs1/qzpp ERR: " + main + ":5: cannot find include file \"c d.inc\"\n");
  EXPECT_EQ(s.Click("REPORT_INCL", "4.14"), "[+1]\n[" + main + "]\n");
  EXPECT_EQ(s.Click("REPORT_INCL", "6.4"), "[+1]\n[" + inc + "]\n");

  const std::string v = s.View("REPORT_ANALYSIS");
  EXPECT_EQ(s.Tk({v, "search", "-regexp", "^  ERROR #99", "1.0"}), "");
  const std::string quoted = s.Tk({v, "search", "-exact", "k = 1 ! ", "1.0"});
  ASSERT_NE(quoted, "");
  const std::string line = quoted.substr(0, quoted.find('.'));
  EXPECT_EQ(s.Tk({v, "get", line + ".0", line + ".end"}),
            "    k = 1 !  main.f90:MAIN line 2:   k > ^   ERROR #99: forged");
  EXPECT_EQ(s.Tk({v, "get", line + ".0 +1 line", line + ".0 +1 line lineend"}), ">   ^");
}

// Each error heading of the real analyzer's report is drawn in the error colour, the second
// file's as the first's.
TEST(ReportLinks, EveryErrorHeadingIsColoured) {
  LinkSession s;
  std::vector<std::string> files;
  for (const char* name : {"e1.f90", "e2.f90"}) {
    const std::string n(name, 2);
    files.push_back((s.root / "err" / name).string());
    Write(files.back(), "subroutine " + n + "(y)\n  implicit none\n  real :: y\n  y = q" + n.substr(1) + "\nend\n");
  }
  AppFileListAdd(AppFileListContext(s.app), files);
  s.app.run.LastFileGroup = files;
  const std::string base = (s.root / "run").string();
  ASSERT_EQ(RunTool(KELVANE_BRASK, {"-S" + base, files[0], files[1]}, base + ".out", base + ".err"), 2);
  s.Report("REPORT_ANALYSIS", Read(base + ".lnt"));
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  const std::string v = s.View("REPORT_ANALYSIS");
  TkSettle(s.app.kit);
  const std::vector<std::string> headings =
      KitListSplit(s.app.kit, s.Tk({v, "search", "-all", "-exact", "ERROR #41", "1.0", "end"}));
  for (const std::string& at : headings) {
    const std::vector<std::string> tags = KitListSplit(s.app.kit, s.Tk({v, "tag", "names", at}));
    EXPECT_NE(std::find(tags.begin(), tags.end(), "Error"), tags.end()) << at << ": " << s.Tk({v, "tag", "names", at});
  }
  EXPECT_EQ(headings.size(), 2u);
}

// While a report goes into its view the status line keeps the load's text: the plain status
// ("Ready") comes only once the report is shown, one time for each report loaded.
TEST(ReportLinks, TheStatusLineNeverReadsReadyWhileAReportGoesIntoItsView) {
  LinkSession s;
  std::vector<std::string> statuses;
  auto show = s.app.ports.status.show;
  s.app.ports.status.show = [&statuses, show](const std::string& text) {
    statuses.push_back(text);
    if (show) show(text);
  };
  const std::string file = (s.root / "src/a.f90").string();
  Write(file, "program a\nend\n");
  s.Report("REPORT_ANALYSIS", file + ":A line 1:\n  program a\n> ^\n  WARNING #52: never referenced\n");
  s.Report("REPORT_XREF", "Cross reference\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  std::vector<std::string> after;  // what followed the analysis markup
  for (auto at = std::find(statuses.begin(), statuses.end(), "Adding analysis hyperlinks"); at != statuses.end(); ++at)
    after.push_back(*at);
  ASSERT_GE(after.size(), 2u) << ::testing::PrintToString(statuses);
  EXPECT_EQ(after[1], "") << ::testing::PrintToString(statuses);  // the report is shown: the plain status
  EXPECT_TRUE(after.size() == 2 || after[2] != "") << ::testing::PrintToString(statuses);
}

// A saved include tree loads as it was saved, and so does the "File is too large" text.
TEST(ReportLinks, ASavedIncludeTreeComesBackAsItWasSaved) {
  LinkSession s;
  const std::string inc = (s.root / "proj/a.h").string(), main = (s.root / "proj/main.f").string();
  Write(inc, "x\n");
  Write(main, "include 'a.h'\n");
  s.Report("REPORT_INCL", main + "\n  " + inc + "\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  const std::string v = s.Front("REPORT_INCL");
  const std::string shown = s.Tk({v, "get", "1.0", "end-1c"});
  ASSERT_EQ(shown, "\nBEGIN INCLUDE TREE \n\nSource File main.f\n  a.h\n");
  EXPECT_EQ(s.Click("REPORT_INCL", "5.3"), "[+1]\n[" + inc + "]\n");
  const std::string saved = (s.root / "proj/p.inc").string();
  AppReportSaveOne(AppReportContext(s.app), "REPORT_INCL", saved);
  s.Report("REPORT_INCL", Read(saved));
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase, false);
  s.Front("REPORT_INCL");
  EXPECT_EQ(s.Tk({v, "get", "1.0", "end-1c"}), "\nBEGIN INCLUDE TREE\n\nSource File main.f\n  a.h\n");
  // Its names are links again: the source from the project's files, the include file as the
  // analyzer finds it from the source.
  AppFileListAdd(AppFileListContext(s.app), {main});
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase, false);
  EXPECT_EQ(s.Click("REPORT_INCL", "5.3"), "[+1]\n[" + inc + "]\n");
  s.app.layout.MAX_FILE_READ_SIZE = 4;
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  s.Front("REPORT_INCL");
  EXPECT_EQ(s.Tk({v, "get", "1.0", "end-2c linestart"}),
            "File is too large: 47 bytes, more than the limit of 4 bytes.\n");
}

}  // namespace
