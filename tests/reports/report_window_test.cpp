// The report store in the running window (under xvfb-run -a): loading with lazy markup,
// links, the find bar, saving through the real save dialog, Save All, printing, and the
// reports that come and go with a project. The markup hooks are small fakes: a line
// "E ..." is an error, a word "@file:line" a link to that file and line.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>

#include "analysis/main_window.h"
#include "app.h"
#include "fake_install.h"
#include "gui_test_support.h"
#include "bind/bind.h"
#include "project/setup/setup_context.h"
#include "bind/report_context_bind.h"
#include "analysis/file_list/file_list_view.h"
#include "analysis/run/run_execute.h"
#include "bind/bind_run.h"
#include "project/project_model.h"
#include "project/setup/project_commands.h"
#include "project/setup/setup_tabs.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/report_triage.h"
#include "util/startup.h"
#include "report_view_support.h"
#include "util/sys.h"
#include "widgets/find_bar.h"
#include "widgets/kit_command.h"
#include "widgets/marked_text.h"
#include "widgets/menu.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"
#include "widgets/window.h"
#include "bind/bind_file_list.h"

namespace fs = std::filesystem;

namespace {

ReportMarkup FakeMarkup(const std::string& text) {
  ReportMarkup m;
  ReportTagStyle error;
  error.tag = "Error";
  error.background = "pink";
  m.styles = {error};
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.rfind("E ", 0) == 0) m.SpanAdd(n, 0, static_cast<int>(line.size()), "Error");
    size_t at = line.find('@');
    if (at == std::string::npos) continue;
    size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    std::string word = line.substr(at + 1, end - at - 1);
    size_t colon = word.rfind(':');
    m.LinkAdd(n, static_cast<int>(at), static_cast<int>(end), word.substr(0, colon), word.substr(colon + 1));
  }
  return m;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Session {
  Session() {
    root = FakeTestRoot("rstore");
    fs::create_directories(root / "out");
    ReportTestStart(app, sys, root, FakeMarkup);
    app.ports.location.open = [this](const std::string& f, const std::optional<std::string>& l) {
      opened.push_back(f + ":" + l.value_or(""));
    };
    app.reports.printFile = [this](const std::string& t) {
      printed.push_back(t);
      return true;
    };
    AnalyzerMain(AppMainWindowContext(app), sys, {(root / "install").string(), "-blank"});
  }
  ~Session() {
    KitTry(app.kit, {"destroy", "."});
    fs::remove_all(root);
  }
  // Writes the temporary report file of a report.
  void Report(const std::string& key, const std::string& text) {
    Write(app.layout.ReportTmpBase + "." + ReportRecordOf(app.reports, key).exten, text);
  }
  std::string View(const std::string& key = "REPORT_ANALYSIS") { return AppReportWindowViewportGet(AppReportContext(app), key); }
  // The view of a report whose page is brought to the front (its text goes in when shown).
  std::string Front(const std::string& key) { return ReportViewFront(app, key); }
  std::string Tk(const std::vector<std::string>& words) { return TkRun(app.kit, words); }
  std::string Status() { return TkGet(app.kit, app.mainWindow.statusLine, "-text"); }
  std::string Out(const std::string& name) { return (root / "out" / name).string(); }
  // Moves the pointer over a text index of a view and settles.
  void PointAt(const std::string& view, const std::string& index, const std::string& event) {
    ViewPointAt(app.kit, view, index, event);
  }

  fs::path root;
  App app;
  SysUnix sys;
  std::vector<std::string> opened, printed;
};

TEST(ReportWindow, LoadMarksVisibleLinesAndALinkOpensTheEditor) {
  Session s;
  s.Report("REPORT_ANALYSIS", "first line\n@/src/a.f:12 see here\nE bad thing\n@:7 coloured only\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  std::string v = s.View();
  EXPECT_EQ(s.Tk({v, "get", "1.0", "end-1c"}), "first line\n@/src/a.f:12 see here\nE bad thing\n@:7 coloured only\n");
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "lnk00001"}), "2.0 2.12");
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "markedLinkColour0"}), "2.0 2.12 4.0 4.3");
  EXPECT_EQ(s.Tk({v, "tag", "cget", "markedLinkColour0", "-foreground"}), "red");
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "Error"}), "3.0 3.11");
  EXPECT_EQ(s.Tk({v, "tag", "cget", "Error", "-background"}), "pink");
  EXPECT_EQ(s.Tk({v, "tag", "bind", "lnk00002"}), "");  // no file: coloured, no click
  EXPECT_EQ(s.app.reports.NumLinks, 2);
  EXPECT_EQ(s.Status(), "Ready");
  // The store and the view hold one buffer of the text, not a copy each.
  EXPECT_EQ(AppReportTextRefGet(s.app.reports, "REPORT_ANALYSIS").data(), GuiMarkedTextContent(s.app.kit, v).data());

  s.PointAt(v, "2.3", "<Motion>");
  EXPECT_EQ(TkGet(s.app.kit, v, "-cursor"), "hand2");
  s.PointAt(v, "1.3", "<Motion>");
  EXPECT_EQ(TkGet(s.app.kit, v, "-cursor"), "xterm");
  s.PointAt(v, "2.3", "<Button-1>");
  EXPECT_EQ(s.opened, std::vector<std::string>{"/src/a.f:12"});
  s.PointAt(v, "4.1", "<Button-1>");
  EXPECT_EQ(s.opened.size(), 1u);
}

TEST(ReportWindow, TagsFollowTheScrollingAndClearingDropsThem) {
  Session s;
  std::string text;
  for (int i = 1; i <= 3000; ++i) text += "line " + std::to_string(i) + " @/src/f.f:" + std::to_string(i) + "\n";
  s.Report("REPORT_XREF", text);
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  std::string v = s.Front("REPORT_XREF");
  s.Tk({"event", "generate", v, "<Configure>"});
  TkSettle(s.app.kit);
  EXPECT_EQ(s.app.reports.NumLinks, 3000);
  EXPECT_NE(s.Tk({v, "tag", "ranges", "lnk00001"}), "");
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "lnk03000"}), "");  // far out of view: not yet a tag
  s.Tk({v, "yview", "moveto", "1.0"});
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "lnk03000"}), "3000.10 3000.24");
  EXPECT_NE(s.Tk({v, "tag", "ranges", "markedLinkColour0"}).find("3000.10 3000.24"), std::string::npos);

  AppReportWindowClearAll(AppReportContext(s.app));
  EXPECT_EQ(s.Status(), "Clearing 3000 links... Please wait.");
  EXPECT_EQ(s.Tk({v, "get", "1.0", "end-1c"}), "");
  EXPECT_EQ(s.Tk({v, "tag", "names"}).find("lnk"), std::string::npos);
}

// A report goes into its view when its tab is first shown: until then the view is empty in
// Tk, while the links, the save and the clearing's count use the stored text.
TEST(ReportWindow, AHiddenTabsReportGoesIntoItsViewWhenTheTabIsShown) {
  Session s;
  std::string text;
  for (int i = 1; i <= 3000; ++i) text += "line " + std::to_string(i) + " @/src/f.f:" + std::to_string(i) + "\n";
  s.Report("REPORT_ANALYSIS", "plain analysis\n");
  s.Report("REPORT_XREF", text);
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  TkSettle(s.app.kit);
  const std::string v = s.View("REPORT_XREF");
  EXPECT_EQ(s.Tk({v, "get", "1.0", "end-1c"}), "");
  EXPECT_EQ(s.Tk({v, "tag", "names"}).find("lnk"), std::string::npos);
  EXPECT_EQ(s.Tk({s.View(), "get", "1.0", "end-1c"}), "plain analysis\n");  // the tab in front
  EXPECT_EQ(s.app.reports.NumLinks, 3000);
  AppReportSaveOne(AppReportContext(s.app), "REPORT_XREF", s.Out("hidden.xrf"));
  EXPECT_EQ(Read(s.Out("hidden.xrf")), text);

  s.Front("REPORT_XREF");
  EXPECT_EQ(s.Tk({v, "get", "1.0", "end-1c"}), text);
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "lnk00001"}), "1.7 1.18");
  EXPECT_NE(s.Tk({v, "tag", "ranges", "markedLinkColour0"}).find("1.7 1.18"), std::string::npos);
  s.PointAt(v, "1.8", "<Button-1>");
  EXPECT_EQ(s.opened, std::vector<std::string>{"/src/f.f:1"});

  // A hidden tab cleared before it was shown: nothing to delete in Tk, the links still counted.
  s.Front("REPORT_ANALYSIS");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Tk({v, "get", "1.0", "end-1c"}), "");
  AppReportWindowClearAll(AppReportContext(s.app));
  EXPECT_EQ(s.Status(), "Clearing 3000 links... Please wait.");
  s.Front("REPORT_XREF");
  EXPECT_EQ(s.Tk({v, "get", "1.0", "end-1c"}), "");
}

// The clearing names the links the views hold, however the link counter stands: a run sets the
// counter to 0 while the views still show the previous reports. With no link held it says nothing.
TEST(ReportWindow, ClearingNamesTheLinksTheViewsHoldAndNothingWhenThereAreNone) {
  Session s;
  s.Report("REPORT_ANALYSIS", "@/src/a.f:1 one\nplain\n@/src/a.f:3 three\n");
  s.Report("REPORT_XREF", "x @/src/b.f:1\ny @/src/b.f:2\nz @/src/b.f:3\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  AppReportLinksReset(s.app.reports);
  AppReportWindowClearAll(AppReportContext(s.app));
  EXPECT_EQ(s.Status(), "Clearing 5 links... Please wait.");
  EXPECT_EQ(s.Tk({s.View("REPORT_XREF"), "get", "1.0", "end-1c"}), "");

  AppStatusUpdate(AppMainWindowContext(s.app), "Analyzed");
  AppReportWindowClearAll(AppReportContext(s.app));
  EXPECT_EQ(s.Status(), "Analyzed");
  s.Report("REPORT_ANALYSIS", "no links here\n");
  s.Report("REPORT_XREF", "none either\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  AppStatusUpdate(AppMainWindowContext(s.app), "Loaded");
  AppReportWindowClearAll(AppReportContext(s.app));
  EXPECT_EQ(s.Status(), "Loaded");
}

TEST(ReportWindow, BadTextsLoadAndShowWhatCanBeShown) {
  Session s;
  // Non-ASCII bytes before a link, a NUL byte, and a report one byte over the size limit.
  s.Report("REPORT_ANALYSIS", "\xC3\xA9 @/a.f:3\nx" + std::string(1, '\0') + "y @/b.f:4\n");
  s.app.layout.MAX_FILE_READ_SIZE = 40;
  s.Report("REPORT_STATISTICS", std::string(41, 's'));
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  std::string v = s.View();
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "lnk00001"}), "1.2 1.9");
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "lnk00002"}), "2.4 2.11");
  EXPECT_EQ(s.Tk({v, "get", "2.4", "2.11"}), "@/b.f:4");
  const std::string tooLarge =
      "File is too large: 41 bytes, more than the limit of 40 bytes.\n"
      "To show it, start Kelvane with a larger limit in bytes as an argument, for example: kelvane 1000000\n";
  EXPECT_EQ(s.Tk({s.Front("REPORT_STATISTICS"), "get", "1.0", "end-1c"}), tooLarge);
  // A save copies the report's own file, not the notice shown in its place.
  AppReportSaveOne(AppReportContext(s.app), "REPORT_STATISTICS", s.Out("big.stt"));
  EXPECT_EQ(Read(s.Out("big.stt")), std::string(41, 's'));
  EXPECT_EQ(s.Status(), "2 Statistics - Saved");
}

// Reports whose lines would take more memory than the views' budget are refused in their
// tab, and the others load; the budget counts what the other views already hold.
TEST(ReportWindow, ReportsBeyondTheMemoryBudgetAreRefusedInTheirTab) {
  Session s;
  std::string lines;
  for (int i = 1; i <= 2000; ++i) lines += "line " + std::to_string(i) + "\n";
  s.Report("REPORT_ANALYSIS", lines);
  s.Report("REPORT_STATISTICS", "two\nlines\n");
  s.Report("REPORT_XREF", lines);
  const long long one = ReportMemoryNeed(lines.size(), 2000);
  s.app.reports.memoryBudget = ReportMemoryNeed(lines.size(), 2000, true) + one / 2;
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  EXPECT_EQ(s.Tk({s.View(), "get", "2000.0", "end-1c"}), "line 2000\n");
  EXPECT_EQ(s.Tk({s.Front("REPORT_STATISTICS"), "get", "1.0", "end-1c"}), "two\nlines\n");
  const std::string refused = s.Tk({s.Front("REPORT_XREF"), "get", "1.0", "end-1c"});
  EXPECT_EQ(refused.rfind("Report not shown: its 2,000 lines would take about 1 MB of memory in this window, "
                          "more than the 1 MB left of the 2 MB that the reports may use.\n", 0), 0u) << refused;
  EXPECT_NE(refused.find("open it in an editor"), std::string::npos);
  // Saving the refused report copies its file, never the notice; saving it where it came from
  // keeps that file as it is.
  const std::string from = s.app.reports.RptBase + ".xrf";
  const std::string copy = fs::path(from).parent_path() / "copy.xrf";
  const auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  AppReportSaveOne(AppReportContext(s.app), "REPORT_XREF", copy);
  EXPECT_EQ(bytes(copy), lines);
  AppReportSaveOne(AppReportContext(s.app), "REPORT_XREF", from);
  EXPECT_EQ(bytes(from), lines);
  // With the analysis report cleared, the cross reference fits.
  GuiMarkedTextClear(s.app.kit, s.View());
  AppReportLoadOne(AppReportContext(s.app), "REPORT_XREF", s.app.reports.RptBase, false);
  EXPECT_EQ(s.Tk({s.Front("REPORT_XREF"), "get", "1999.0", "end-1c"}), "line 1999\nline 2000\n");
}

// A load lets the event loop turn between its slices: the window is busy meanwhile, a second
// load is not started, a close request waits for the end, and a load whose views are cleared
// or destroyed midway stops without harm.
TEST(ReportWindow, LoadYieldsToTheEventLoopSafely) {
  Session s;
  std::string big;
  for (int i = 1; i <= 100000; ++i) big += "line " + std::to_string(i) + (i % 1000 == 0 ? " @/a.f:1\n" : "\n");
  s.Report("REPORT_ANALYSIS", big);
  s.Report("REPORT_STATISTICS", "stats\n");
  int turns = 0, loadsLoaded = 0, closes = 0;
  std::string busy;
  s.app.reports.reportsLoaded = [&] { ++loadsLoaded; };
  s.app.kit.onMainClose = [&] { ++closes; };
  // Runs `action` at every turn of the event loop while a load is running.
  std::function<void()> action;
  std::string tick;
  tick = KitCommandRegister(s.app.kit, [&] {
    if (!s.app.reports.loading) return;
    ++turns;
    if (action) action();
    s.Tk({"after", "1", tick});
  });
  const auto load = [&](std::function<void()> during) {
    action = std::move(during);
    s.Tk({"after", "0", tick});
    AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
    TkSettle(s.app.kit);
  };

  load([&] {
    busy = s.Tk({"tk", "busy", "status", "."});
    AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);  // a second load, asked for during the first
    GuiCloseRequest(s.app.kit);
  });
  EXPECT_GT(turns, 3);  // several slices of the 100,000 lines, each followed by a turn
  EXPECT_EQ(busy, "1");
  EXPECT_EQ(s.Tk({"tk", "busy", "status", "."}), "0");
  EXPECT_EQ(loadsLoaded, 1);
  EXPECT_EQ(closes, 1);  // once, after the load
  EXPECT_EQ(s.Tk({s.View(), "get", "100000.0", "end-1c"}), "line 100000 @/a.f:1\n");
  EXPECT_EQ(s.app.reports.NumLinks, 100);

  // Closing the project midway: the views are cleared, the load stops.
  turns = 0;
  // (The clearing turns the event loop between its own slices too, so the count of turns is not
  // fixed; what counts is that the load made no view and called no loaded hook.)
  load([&] { AppReportWindowClearAll(AppReportContext(s.app)); });
  EXPECT_GE(turns, 1);
  EXPECT_EQ(loadsLoaded, 1);
  EXPECT_EQ(s.Tk({s.View(), "get", "1.0", "end-1c"}), "");
  EXPECT_EQ(s.Tk({"tk", "busy", "status", "."}), "0");

  // The window destroyed midway.
  load([&] { GuiDestroy(s.app.kit); });
  EXPECT_EQ(loadsLoaded, 1);
  EXPECT_FALSE(s.app.reports.loading);
}

TEST(ReportWindow, FindBarHighlightsMatchesAndStepsThroughThem) {
  Session s;
  s.Report("REPORT_ANALYSIS", "alpha one\nbeta\nALPHA two alpha\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
  std::string v = s.View();
  TkSettle(s.app.kit);
  s.Tk({"focus", "-force", v});
  s.Tk({"event", "generate", v, "<Control-Key-f>"});
  TkSettle(s.app.kit);
  std::string entry = GuiFindBarEntry(s.app.kit, v);
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(s.Tk({"winfo", "ismapped", entry}), "1");
  s.Tk({entry, "insert", "0", "alpha"});
  s.Tk({"event", "generate", entry, "<Return>"});
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Status(), "3 matches");
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "findMatch"}), "1.0 1.5 3.0 3.5 3.10 3.15");
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "findCurrent"}), "1.0 1.5");
  s.Tk({"event", "generate", entry, "<Return>"});
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "findCurrent"}), "3.0 3.5");
  s.Tk({"event", "generate", entry, "<Shift-Return>"});
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "findCurrent"}), "1.0 1.5");
  s.Tk({entry, "delete", "0", "end"});
  s.Tk({entry, "insert", "0", "Alpha"});
  s.Tk({"event", "generate", entry, "<Return>"});
  EXPECT_EQ(s.Status(), "Not found");
  s.Tk({"event", "generate", entry, "<Escape>"});
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Tk({"winfo", "ismapped", entry}), "0");
  EXPECT_EQ(s.Tk({v, "tag", "ranges", "findMatch"}), "");
}

TEST(ReportWindow, SaveAsProposesANameInTheRealDialogAndSaveReusesThePath) {
  Session s;
  s.app.setup.session.ProjectName = "Project2";
  s.app.reports[ReportId::Analysis].text = "messages\n";
  std::string target = s.Out("mine.lnt");
  std::vector<std::string> types;
  std::string proposed;
  // Reads the open dialog through Tk, types the answer and presses Save.
  std::string answer = KitCommandRegister(s.app.kit, [&] {
    const std::string w = ".__tk_filedialog";
    if (TkRun(s.app.kit, {"winfo", "exists", w}) != "1") return;
    std::string menu = w + ".contents.f2.menu.m";
    int last = std::stoi(TkRun(s.app.kit, {menu, "index", "end"}));
    for (int i = 0; i <= last; ++i) types.push_back(TkRun(s.app.kit, {menu, "entrycget", std::to_string(i), "-label"}));
    proposed = TkRun(s.app.kit, {w + ".contents.f2.ent", "get"});
    TkRun(s.app.kit, {w + ".contents.f2.ent", "delete", "0", "end"});
    TkRun(s.app.kit, {w + ".contents.f2.ent", "insert", "0", target});
    TkRun(s.app.kit, {w + ".contents.f2.ok", "invoke"});
  });
  s.Tk({"after", "700", answer});
  AppReportHighLevelSaveAs(AppReportContext(s.app), "REPORT_ANALYSIS");
  EXPECT_EQ(types, (std::vector<std::string>{"1 Analysis Report (*.lnt)", "All Files (*.*)"}));
  EXPECT_EQ(proposed, "project2.lnt");
  EXPECT_EQ(Read(target), "messages\n");
  EXPECT_EQ(s.Status(), "1 Analysis Report - Saved");
  s.app.reports[ReportId::Analysis].text = "again\n";
  AppReportHighLevelSave(AppReportContext(s.app), "REPORT_ANALYSIS");
  EXPECT_EQ(Read(target), "again\n");
}

TEST(ReportWindow, SaveAllWritesEnabledReportsAndChecksTheBaseName) {
  Session s;
  auto& p = s.app.project.Project;
  p["OPT_BOX_XREF"] = "0";
  p["OPT_BOX_STATISTICS"] = "0";
  p["OPT_BOX_CTREE"] = "1";
  p["OPT_BOX_USE"] = "0";
  p["OPT_BOX_INCL"] = "0";
  s.app.reports[ReportId::Analysis].text = "A\n";
  s.app.reports[ReportId::Statistics].text = "S\n";  // still loaded, option now off
  Write(s.Out("run.xrf"), "old");
  std::string answer = s.Out("run.txt");
  s.app.window.saveFile = [&](const FileDialogRequest& r) {
    EXPECT_EQ(r.filetypes, (std::vector<std::pair<std::string, std::string>>{{"All Files", ".*"}}));
    EXPECT_EQ(r.initialfile, "project1");
    return answer;
  };
  AppReportHighLevelSaveAllAs(AppReportContext(s.app));
  EXPECT_EQ(Read(s.Out("run.lnt")), "A\n");
  EXPECT_EQ(Read(s.Out("run.xrf")), "old");  // not written by the store: it stays
  EXPECT_FALSE(fs::exists(s.Out("run.stt")));
  EXPECT_EQ(s.app.reports.ReportSaveAllBase, s.Out("run"));

  answer = s.Out("my.run.txt");
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  AppReportHighLevelSaveAllAs(AppReportContext(s.app));
  EXPECT_EQ(seen.message.substr(0, 18), "Invalid base name:");
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  AppReportSaveAll(AppReportContext(s.app), s.Out("missing"), "run");
  EXPECT_EQ(seen.message.substr(0, 18), "Missing directory:");

  // Printing takes the enabled reports; the merged save takes the non-empty texts.
  AppReportHighLevelPrint(AppReportContext(s.app), "REPORT_MERGED");
  EXPECT_EQ(s.printed.back(), "A\n\f");
  EXPECT_EQ(s.Status(), "Merged Report - Printed");
  AppReportSaveOne(AppReportContext(s.app), "REPORT_MERGED", s.Out("merged.txt"));
  EXPECT_EQ(Read(s.Out("merged.txt")), "A\n\nS\n");
  AppReportPurgeAll(AppReportContext(s.app));
  AppReportSaveOne(AppReportContext(s.app), "REPORT_MERGED", s.Out("empty.txt"));
  EXPECT_EQ(Read(s.Out("empty.txt")), "");
}

TEST(ReportWindow, ReportsAreSavedWithTheProjectAndComeBackWithIt) {
  Session s;
  auto& p = s.app.project.Project;
  p["OPT_BOX_SAVE_REPORTS"] = "1";
  p["OPT_BOX_LOAD_REPORTS"] = "1";
  s.app.reports[ReportId::Analysis].text = "@/src/a.f:3 saved with the project\n";
  std::string zpk = s.Out("wave.zpk");
  s.app.window.saveFile = [&](const FileDialogRequest&) { return zpk; };
  ASSERT_TRUE(AppProjectHighLevelSaveAs(AppSetupContext(s.app)));
  EXPECT_EQ(Read(s.Out("wave.lnt")), "@/src/a.f:3 saved with the project\n");

  AppProjectHighLevelNew(AppSetupContext(s.app));
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), zpk));
  std::string v = s.View();
  EXPECT_EQ(s.Tk({v, "get", "1.0", "end-1c"}), "@/src/a.f:3 saved with the project\n");
  EXPECT_NE(s.Tk({v, "tag", "ranges", ReportLinkTagName(s.app.reports.NumLinks)}), "");
  EXPECT_EQ(s.app.reports.RptBase, s.app.layout.ReportTmpBase);
  EXPECT_EQ(TkGet(s.app.kit, v, "-background"), "white");
  EXPECT_TRUE(GuiMenuItemEnabledQuery(s.app.kit, s.app.mainWindow.menus.at("Report"), "Save"));
}

TEST(ReportWindow, CleaningATextFileKeepsItWhenItCannotBeRead) {
  Session s;
  std::string path = s.Out("r3n.txt");
  Write(path, "a\n\n\n\nb\n");
  RemoveTripleNewlines(AppReportContext(s.app), path);
  EXPECT_EQ(Read(path), "a\n\nb\n");
  EXPECT_FALSE(fs::exists(path + ".orig"));
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  RemoveTripleNewlines(AppReportContext(s.app), s.Out("none.txt"));
  EXPECT_EQ(seen.title, "Error");
  EXPECT_EQ(seen.message, "Cannot open R3N:\n" + s.Out("none.txt"));
}

// The entry a Tk variable feeds, found by walking the widget tree.
std::string EntryOfVariable(KitState& kit, const std::string& parent, const std::string& var) {
  for (const std::string& w : KitListSplit(kit, TkRun(kit, {"winfo", "children", parent}))) {
    if (TkRun(kit, {"winfo", "class", w}) == "Entry" && TkGet(kit, w, "-textvariable") == var) return w;
    std::string found = EntryOfVariable(kit, w, var);
    if (!found.empty()) return found;
  }
  return "";
}

// The markup's editor check empties the editor location of an editor the catalogue does not
// know; the setup screen's entry shows the change.
TEST(ReportWindow, TheEditorEntryShowsWhatTheReportLoadSet) {
  Session s;
  s.app.reports.hooks.postWin = BRASK_ReportPostWin;
  auto& p = s.app.project.Project;
  p["DATA_ENTRY_EDITOR"] = "NoSuchEditor";
  p["SWITCH_LIST_EDITOR"] = "/opt/old/bin";
  SetupScreenRefresh(AppSetupContext(s.app));
  std::string entry = EntryOfVariable(s.app.kit, ".", s.app.setup.screen.variables.at("SWITCH_LIST_EDITOR"));
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(s.Tk({entry, "get"}), "/opt/old/bin");
  s.Report("REPORT_ANALYSIS", "a line\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase, false);
  EXPECT_EQ(p["SWITCH_LIST_EDITOR"], "");
  EXPECT_EQ(s.Tk({entry, "get"}), "");
}

// The store keeps the one record of each report view (the main window's map only handed them
// over), and the report colour reaches every view as Tk shows it.
TEST(ReportWindow, EachViewIsRecordedOnceAndTakesTheReportColour) {
  Session s;
  EXPECT_TRUE(s.app.mainWindow.reportViewports.empty());
  s.app.project.Project["DATA_ENTRY_REPORT_COLOR"] = "Red";
  AppReportWindowColorUpdate(AppReportContext(s.app));
  ASSERT_FALSE(s.app.reports.OrderedReports.empty());
  for (ReportId id : s.app.reports.OrderedReports)
    EXPECT_EQ(s.Tk({s.app.reports[id].view.text, "cget", "-foreground"}), "#880000") << s.app.reports[id].key;
}

// The store's own changes of the project (the editor check before a load, a message disabled
// from the report) reach the project's settings notice, which the setup screen listens to.
TEST(ReportWindow, TheStoresChangesOfTheProjectAreHeardByItsNotice) {
  Session s;
  std::vector<std::string> heard;
  s.app.project.notice.keyChanged = [&heard](const std::string& key) { heard.push_back(key); };
  s.app.project.Project["DATA_ENTRY_EDITOR"] = "NoSuchEditor";
  s.Report("REPORT_ANALYSIS", "a line\n");
  AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase, false);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "DATA_ENTRY_EDITOR");
  heard.clear();
  AppReportMessageDisable(AppReportContext(s.app), 52);
  EXPECT_EQ(heard, std::vector<std::string>{"SWITCH_LIST_DISABLE"});
}

// The call tree's advice without a free-form cross reference comes centred.
TEST(ReportWindow, TheCallTreeAdviceIsCentredOnScreen) {
  Session s;
  s.app.reports.hooks.postWin = BRASK_ReportPostWin;
  s.app.project.Project["OPT_BOX_CTREE"] = "1";
  s.app.project.Project["OPT_BOX_XREF"] = "0";
  s.Report("REPORT_CALLTREE", "MAIN\n  SUB\n");
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  AppReportLoadOne(AppReportContext(s.app), "REPORT_CALLTREE", s.app.reports.RptBase, false);
  EXPECT_EQ(seen.title, "Need Xref Info for Call Tree");
  EXPECT_EQ(seen.justify, "center");
}

// Saves the open project under the name in the output folder (auto-save as set).
bool ProjectSaveAs(Session& s, const std::string& name) {
  s.app.window.saveFile = [&s, name](const FileDialogRequest&) { return s.Out(name); };
  return AppProjectHighLevelSaveAs(AppSetupContext(s.app));
}

std::string ViewText(Session& s, const std::string& key = "REPORT_ANALYSIS") {
  return s.Tk({s.Front(key), "get", "1.0", "end-1c"});
}

// New, Open and Close drop the last run's reports with the views: the next project's save
// does not write them as its own, and a reload does not bring them back.
TEST(ReportWindow, NewOpenAndCloseDropThePreviousRunsReports) {
  Session s;
  ASSERT_TRUE(ProjectSaveAs(s, "b.zpk"));
  Write(s.Out("b.lnt"), "BRASK rev. b saved\n");
  const std::string temporary = s.app.layout.ReportTmpBase + ".lnt";
  auto run = [&] {
    s.Report("REPORT_ANALYSIS", "BRASK rev. the last run\n");
    AppReportLoadAll(AppReportContext(s.app), s.app.reports.RptBase);
    ASSERT_EQ(ViewText(s), "BRASK rev. the last run\n");
  };

  run();
  AppProjectHighLevelNew(AppSetupContext(s.app));
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_TRUE(AppReportTextRefGet(s.app.reports, "REPORT_ANALYSIS").empty());
  ASSERT_TRUE(ProjectSaveAs(s, "c.zpk"));
  EXPECT_FALSE(fs::exists(s.Out("c.lnt")));

  run();
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("b.zpk")));
  EXPECT_EQ(ViewText(s), "BRASK rev. b saved\n");
  s.app.setup.ui.reportReload();  // a choice in "External Editor:"
  EXPECT_EQ(ViewText(s), "BRASK rev. b saved\n");
  s.app.project.Project["SWITCH_LIST_DEFINES"] = "B=1";
  ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(s.app)));
  EXPECT_EQ(Read(s.Out("b.lnt")), "BRASK rev. b saved\n");

  run();
  AppProjectClose(AppSetupContext(s.app));
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_TRUE(AppReportTextRefGet(s.app.reports, "REPORT_ANALYSIS").empty());
}

// The project's saved reports are shown from the project's base while the store's own base
// stays the temporary one a run writes to; the reload reads where that load read.
TEST(ReportWindow, SavedReportsAndTheReloadReadTheirBaseWithoutMovingTheStoresBase) {
  Session s;
  ASSERT_TRUE(ProjectSaveAs(s, "d.zpk"));
  Write(s.Out("d.lnt"), "BRASK rev. d saved\n");
  s.Report("REPORT_ANALYSIS", "BRASK rev. the temporary one\n");
  const std::string temporary = s.app.reports.RptBase;
  ASSERT_EQ(temporary, s.app.layout.ReportTmpBase);
  s.app.ports.projectReports.showSaved();
  EXPECT_EQ(ViewText(s), "BRASK rev. d saved\n");
  EXPECT_EQ(s.app.reports.RptBase, temporary);
  EXPECT_EQ(s.app.reports.LoadedBase, s.Out("d"));
  Write(s.Out("d.lnt"), "BRASK rev. d saved again\n");
  s.app.setup.ui.reportReload();
  EXPECT_EQ(ViewText(s), "BRASK rev. d saved again\n");
  EXPECT_EQ(s.app.reports.RptBase, temporary);
}

// A refused run and a reload that finds nothing empty the texts; a save afterwards keeps the
// saved reports as they were.
TEST(ReportWindow, EmptiedTextsNeverReplaceTheSavedReports) {
  Session s;
  const std::string source = s.Out("main.f90");
  Write(source, "program main\nend program main\n");
  AppFileListAdd(AppFileListContext(s.app), {source});
  ASSERT_TRUE(ProjectSaveAs(s, "keep.zpk"));
  const std::map<std::string, std::string> saved = {
      {"lnt", "BRASK rev. analysis\n"}, {"stt", "BRASK rev. statistics\n"},
      {"xrf", "BRASK rev. cross reference\n"}, {"tre", "BRASK rev. call tree\n"}};
  for (const auto& [ext, text] : saved) Write(s.Out("keep." + ext), text);
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("keep.zpk")));
  ASSERT_EQ(ViewText(s), "BRASK rev. analysis\n");

  // Go with a missing include folder: refused after the reports were emptied.
  s.app.project.Project["SWITCH_LIST_INCLDIRS"] = s.Out("missing");
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  AnalyzerExecute(AppRunContext(s.app), s.sys);
  EXPECT_EQ(seen.title, "Error");
  EXPECT_TRUE(AppReportTextRefGet(s.app.reports, "REPORT_ANALYSIS").empty());
  AppReportSaveOne(AppReportContext(s.app), "REPORT_ANALYSIS", s.Out("keep.lnt"));
  EXPECT_EQ(s.Status(), "1 Analysis Report - Not saved");
  ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(s.app)));
  EXPECT_EQ(s.Status(), "keep - Saved");
  for (const auto& [ext, text] : saved) EXPECT_EQ(Read(s.Out("keep." + ext)), text) << ext;

  // A reload of reports that are gone meanwhile.
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("keep.zpk")));
  fs::create_directories(s.Out("away"));
  for (const auto& [ext, text] : saved) fs::rename(s.Out("keep." + ext), s.Out("away/keep." + ext));
  s.app.setup.ui.reportReload();
  EXPECT_EQ(ViewText(s), "");
  for (const auto& [ext, text] : saved) fs::rename(s.Out("away/keep." + ext), s.Out("keep." + ext));
  s.app.project.Project["SWITCH_LIST_DEFINES"] = "K=1";
  ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(s.app)));
  for (const auto& [ext, text] : saved) EXPECT_EQ(Read(s.Out("keep." + ext)), text) << ext;
}

// Save All replaces or deletes only the files it wrote as reports: a Fortran include file
// named like the project survives every save, and so do the project's own files.
TEST(ReportWindow, SavesKeepEveryFileTheyDidNotWrite) {
  Session s;
  auto& p = s.app.project.Project;
  const std::string include = s.Out("proj.inc");
  const std::string mine = "      INTEGER N\n      PARAMETER (N = 10)\n";
  Write(include, mine);
  ASSERT_TRUE(ProjectSaveAs(s, "proj.zpk"));
  s.app.reports[ReportId::Incl].text = "\nBEGIN INCLUDE TREE \n";
  s.app.reports[ReportId::Xref].text = "BRASK rev. cross reference\n";
  for (const std::string incl : {"0", "1", "0"}) {
    p["OPT_BOX_INCL"] = incl;
    DialogSeen seen;
    if (incl == "1") DialogAnswerSchedule(s.app.kit, "OK", &seen);
    p["SWITCH_LIST_DEFINES"] = "I" + incl;
    ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(s.app)));
    EXPECT_EQ(Read(include), mine) << incl;
    if (incl == "1") {
      EXPECT_EQ(seen.title, "Warning");
      EXPECT_NE(seen.message.find(include), std::string::npos) << seen.message;
    }
  }
  // A report the store wrote goes when its report is turned off, and so does one it recognises
  // as its own; not a file of the source list, nor one in an include folder.
  EXPECT_EQ(Read(s.Out("proj.xrf")), "BRASK rev. cross reference\n");
  Write(s.Out("proj.tre"), "BRASK rev. an earlier call tree\n");
  Write(s.Out("proj.use"), "BEGIN USE TREE\n");
  AppFileListAdd(AppFileListContext(s.app), {s.Out("proj.use")});
  p["OPT_BOX_XREF"] = "0";
  p["OPT_BOX_CTREE"] = "0";
  AppReportSaveAll(AppReportContext(s.app), s.Out(""), "proj");
  EXPECT_FALSE(fs::exists(s.Out("proj.xrf")));
  EXPECT_FALSE(fs::exists(s.Out("proj.tre")));
  EXPECT_TRUE(fs::exists(s.Out("proj.use")));
  fs::create_directories(s.Out("inc"));
  Write(s.Out("inc/proj.tre"), "BRASK rev. a call tree\n");
  p["SWITCH_LIST_INCLDIRS"] = "inc";  // relative to the project's folder
  AppReportSaveAll(AppReportContext(s.app), s.Out("inc"), "proj");
  EXPECT_TRUE(fs::exists(s.Out("inc/proj.tre")));
  EXPECT_EQ(Read(include), mine);
}

// Reports that the analyzer wrote from the command line under the project's name are the
// program's own and are replaced; a file that only looks like one stays, the save says so, and
// the status line names the report that was not saved.
TEST(ReportWindow, SaveAllReplacesTheAnalyzersOwnReportsAndSaysWhatItKept) {
  Session s;
  auto& p = s.app.project.Project;
  p["OPT_BOX_SAVE_REPORTS"] = "1";
  ASSERT_TRUE(ProjectSaveAs(s, "w1.zpk"));
  const std::string banner = "Kelvane Rev.    7.01.261214  Fortran source analyzer\n";
  Write(s.Out("w1.lnt"), "KELVANE  Analysis Report                          2027-01-03 01:01   Page 1\n" + banner);
  Write(s.Out("w1.stt"), "KELVANE  Statistics  2027-01-03 01:01   Page 1\r\n" + banner);
  const std::string notes = "KELVANE  Cross Reference  2027-01-03 01:01   Page 1 of my notes\n" + banner;
  Write(s.Out("w1.xrf"), notes);
  for (const char* key : {"REPORT_ANALYSIS", "REPORT_STATISTICS", "REPORT_XREF"})
    ReportRecordOf(s.app.reports, key).text = std::string("BRASK rev. ") + key + "\n";
  p["SWITCH_LIST_DEFINES"] = "X";
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(s.app)));
  EXPECT_EQ(Read(s.Out("w1.lnt")), "BRASK rev. REPORT_ANALYSIS\n");
  EXPECT_EQ(Read(s.Out("w1.stt")), "BRASK rev. REPORT_STATISTICS\n");
  EXPECT_EQ(Read(s.Out("w1.xrf")), notes);
  EXPECT_EQ(seen.title, "Warning");
  EXPECT_NE(seen.message.find(s.Out("w1.xrf")), std::string::npos) << seen.message;
  EXPECT_EQ(seen.message.find(s.Out("w1.lnt")), std::string::npos) << seen.message;
  EXPECT_EQ(s.Status(), "w1 - Saved; reports not saved: 3 Cross Reference");
  // Save All from the menu says the same; a full save says nothing more than the save.
  DialogAnswerSchedule(s.app.kit, "OK");
  AppReportHighLevelSaveAll(AppReportContext(s.app));
  EXPECT_EQ(s.Status(), "Reports - Not saved: 3 Cross Reference");
  fs::remove(s.Out("w1.xrf"));
  p["SWITCH_LIST_DEFINES"] = "Y";
  std::vector<std::string> asked;
  s.app.diag.ui.dialog = [&](DialogKind kind, const std::string& title, const std::string& text) {
    asked.push_back(title + ": " + text);
    return DialogKindFirstLabel(kind);
  };
  ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(s.app)));
  EXPECT_EQ(asked, std::vector<std::string>{});
  EXPECT_EQ(s.Status(), "w1 - Saved");
}

// "v1.2.zpk" and "v1.3.zpk" keep their reports apart; reports saved under the short name
// before are still found.
TEST(ReportWindow, ProjectsWithPeriodsInTheirNamesKeepTheirOwnReports) {
  Session s;
  for (const std::string version : {"1.2", "1.3"}) {
    AppProjectHighLevelNew(AppSetupContext(s.app));
    s.app.reports[ReportId::Analysis].text = "BRASK rev. of v" + version + "\n";
    ASSERT_TRUE(ProjectSaveAs(s, "v" + version + ".zpk"));
    EXPECT_EQ(s.app.setup.session.ProjectName, "v" + version);
  }
  EXPECT_EQ(Read(s.Out("v1.2.lnt")), "BRASK rev. of v1.2\n");
  EXPECT_EQ(Read(s.Out("v1.3.lnt")), "BRASK rev. of v1.3\n");
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("v1.2.zpk")));
  EXPECT_EQ(ViewText(s), "BRASK rev. of v1.2\n");

  fs::copy_file(s.Out("v1.2.zpk"), s.Out("w1.0.zpk"));
  Write(s.Out("w1.lnt"), "BRASK rev. saved under w1\n");
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("w1.0.zpk")));
  EXPECT_EQ(ViewText(s), "BRASK rev. saved under w1\n");
  // Once reports exist under the whole name, those are the project's.
  Write(s.Out("w1.0.stt"), "BRASK rev. statistics of w1.0\n");
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("w1.0.zpk")));
  EXPECT_EQ(ViewText(s), "");
  EXPECT_EQ(ViewText(s, "REPORT_STATISTICS"), "BRASK rev. statistics of w1.0\n");
  // Reports under the short name belong to the project of that name when there is one
  // ("x1.zpk", or a file list "x1.lst", in any letter case): "x1.5" shows none of them.
  for (const std::string other : {"x1.zpk", "x1.LST"}) {
    SCOPED_TRACE(other);
    fs::copy_file(s.Out("v1.2.zpk"), s.Out("x1.5.zpk"), fs::copy_options::overwrite_existing);
    Write(s.Out("x1.lnt"), "BRASK rev. of the project x1\n");
    fs::copy_file(s.Out("v1.2.zpk"), s.Out(other));
    ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("x1.5.zpk")));
    EXPECT_EQ(ViewText(s), "");
    fs::remove(s.Out(other));
  }
}

// A failed save says so in a dialog and on the status line, and leaves no half-written file.
TEST(ReportWindow, FailedSavesSayNotSaved) {
  Session s;
  s.app.reports[ReportId::Analysis].text = "messages\n";
  fs::create_directories(s.Out("folder.lnt"));
  struct Case {
    std::string path, head;
  } cases[] = {
      {s.Out("missing/a.lnt"), "Can't create file \"" + s.Out("missing/a.lnt") + "\":\n"},
      {s.Out("folder.lnt"), "Can't flush file \"" + s.Out("folder.lnt") + "\":\n"},  // the rename fails
  };
  for (const Case& c : cases) {
    DialogSeen seen;
    DialogAnswerSchedule(s.app.kit, "OK", &seen);
    AppReportSaveOne(AppReportContext(s.app), "REPORT_ANALYSIS", c.path);
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.message.substr(0, c.head.size()), c.head) << seen.message;
    EXPECT_EQ(s.Status(), "1 Analysis Report - Not saved");
  }
  int left = 0;
  for (const auto& entry : fs::directory_iterator(s.Out(""))) left += entry.path().filename().string().rfind("folder.lnt.", 0) == 0;
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(fs::is_directory(s.Out("folder.lnt")));
}

// Opening a project with its reports changes nothing: Close asks nothing, and a later save
// keeps its portability targets while "Portability" is off.
TEST(ReportWindow, OpeningWithAutoLoadChangesNothing) {
  Session s;
  auto& p = s.app.project.Project;
  p["OPT_BOX_PORTABILITY"] = "1";
  SetupScreenRefresh(AppSetupContext(s.app));
  ProjectTargetsEnable(s.app.project, true);
  s.app.project.targets->Select("CRAY");
  s.app.project.targets->Select("SUN");
  p["DATA_ENTRY_EDITOR"] = "NoSuchEditor";
  p["SWITCH_LIST_EDITOR"] = "/opt/old/bin";
  ASSERT_TRUE(ProjectSaveAs(s, "port.zpk"));
  p["OPT_BOX_PORTABILITY"] = "0";
  ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(s.app)));
  const std::string file = Read(s.Out("port.zpk"));
  ASSERT_NE(file.find("CRAY\nSUN"), std::string::npos) << file;
  Write(s.Out("port.lnt"), "BRASK rev. saved\n");

  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("port.zpk")));
  EXPECT_EQ(ViewText(s), "BRASK rev. saved\n");
  EXPECT_FALSE(AppProjectUnsavedQuery(AppSetupContext(s.app)));
  const std::string list = s.app.setup.screen.portSystems;
  EXPECT_EQ(TkGet(s.app.kit, list, "-state"), "disabled");
  EXPECT_EQ(s.Tk({list, "curselection"}), "");
  // No question on close: a dialog would be recorded (an answer scheduled for a dialog that
  // never opens would outlive the test's window).
  std::string asked;
  const auto dialog = s.app.diag.ui.dialog;
  s.app.diag.ui.dialog = [&](DialogKind, const std::string& title, const std::string&) {
    asked = title;
    return std::string("Cancel");
  };
  AppProjectHighLevelClose(AppSetupContext(s.app));
  s.app.diag.ui.dialog = dialog;
  EXPECT_EQ(asked, "");
  EXPECT_FALSE(s.app.setup.session.ProjIsOpen);
  EXPECT_EQ(Read(s.Out("port.zpk")), file);

  // A change of another setting saves the targets as they were; turning portability on shows them.
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("port.zpk")));
  p["SWITCH_LIST_DEFINES"] = "P=1";
  ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(s.app)));
  EXPECT_NE(Read(s.Out("port.zpk")).find("CRAY\nSUN"), std::string::npos);
  p["OPT_BOX_PORTABILITY"] = "1";
  ProjectTargetsEnable(s.app.project, true);
  EXPECT_EQ(TkGet(s.app.kit, list, "-state"), "normal");
  EXPECT_EQ(s.Tk({list, "curselection"}), "2 10");
}

// Runs the body in a child process as a user who may not write a folder of root's (as
// "nobody" when the test runs as root); returns the body's exit status.
int AsUserWithoutWriteAccess(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::getuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                            ::setresuid(65534, 65534, 65534) != 0))
      ::_exit(100);
    int status = 101;
    try {
      status = body();
    } catch (...) {
      status = 102;  // a fatal error ended "the program"
    }
    ::_exit(status);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 103;
}

// A project in a folder the user may only read: its reports load, and saving them there says
// it cannot, in a dialog, and goes on.
TEST(ReportWindow, AReadOnlyProjectFolderLoadsAndRefusesToSaveThere) {
  Session s;
  const fs::path folder = s.root / "readonly";
  fs::create_directories(folder);
  ASSERT_TRUE(ProjectSaveAs(s, "proj.zpk"));
  fs::copy_file(s.Out("proj.zpk"), folder / "proj.zpk");
  Write((folder / "proj.lnt").string(), "BRASK rev. saved\n");
  fs::permissions(s.root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  s.app.setup.session.ProjFilePath = (folder / "proj.zpk").string();
  s.app.setup.session.ProjectName = "proj";
  s.app.reports[ReportId::Analysis].text = "BRASK rev. new\n";
  const int status = AsUserWithoutWriteAccess([&] {
    std::string shown;
    s.app.diag.ui.dialog = [&](DialogKind, const std::string& title, const std::string& text) {
      shown += title + ": " + text;
      return std::string("OK");
    };
    AppReportPathSet(AppReportContext(s.app), true);
    if (s.app.reports.RptBase != (folder / "proj").string()) return 1;
    if (Read(s.app.reports.RptBase + ".lnt") != "BRASK rev. saved\n") return 2;
    AppReportSaveAll(AppReportContext(s.app), folder.string(), "proj", false);
    if (shown != "Error: Inaccessible directory:\n" + folder.string() + "\nExecute Save All Reports again\n") return 3;
    return 0;
  });
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Read((folder / "proj.lnt").string()), "BRASK rev. saved\n");
}

}  // namespace

namespace {

// Triage of the analysis report: a report as the analyzer writes it, whose location lines
// are links for the fake markup ("@file:UNIT").
std::string TriageReport(const std::string& changedSource = "x = y + 1") {
  return ">>> Source analysis: /src/heat.f90\n"
         "\n"                                         // 2
         "@/src/heat.f90:SOLVE line 12:\n"            // 3  error block 3-7
         "  " + changedSource + "\n"
         ">     ^\n"
         "  ERROR #31: Variable Y is used before it is set\n"
         "\n"
         "@/src/heat.f90:SOLVE line 20:\n"            // 8  warning block 8-12
         "  real :: t\n"
         "> ^\n"
         "  WARNING #52: Variable T is never used\n"
         "\n"
         "@/src/heat.f90:INIT line 4:\n"              // 13 warning block 13-17
         "  real :: u\n"
         "> ^\n"
         "  WARNING #52: Variable U is never used\n"
         "\n"
         "  FYI #7: No main program\n"                // 18 FYI block 18-19
         "\n"
         ">>> Summary: 1 error, 2 warnings, 1 FYI in 1 file\n";
}

struct TriageSession : Session {
  TriageSession() {
    app.setup.session.ProjectName = "heat";
    view = View();
  }
  // Loads the analysis report as a run does (through the project's report slot).
  void Run(const std::string& text) {
    Report("REPORT_ANALYSIS", text);
    app.ports.projectReports.loadAll(true);
    TkSettle(app.kit);
  }
  // A right click at a text index; the menu that pops up is closed again.
  void RightClick(const std::string& index) {
    PointAt(view, index, "<Button-3>");
    const std::string menu = app.reports.triage.menu;
    EXPECT_EQ(Tk({"winfo", "ismapped", menu}), "1");
    Tk({menu, "unpost"});
    Tk({"grab", "release", menu});
    TkSettle(app.kit);
  }
  // The hidden lines of the report as Tk ranges ("8.0 18.0": lines 8 to 17), adjoining ones
  // joined. They are not in the widget (Shown() reads what it holds).
  std::string Hidden() {
    std::string out;
    int end = 0;
    for (auto [first, last] : GuiMarkedTextHidden(app.kit, view)) {
      if (first == end && !out.empty()) {
        out.erase(out.rfind(' '));
      } else {
        out += (out.empty() ? "" : " ") + std::to_string(first) + ".0";
      }
      end = last + 1;
      out += " " + std::to_string(end) + ".0";
    }
    return out;
  }
  std::string Shown() { return Tk({view, "get", "1.0", "end-1c"}); }
  std::string Tab() { return GuiTabDataLabelGet(app.kit, "REPORT_ANALYSIS"); }
  std::string Label(const std::string& widget) { return TkGet(app.kit, widget, "-text"); }
  // Types into the number field and runs its Return binding.
  void Numbers(const std::string& text) {
    const std::string entry = app.reports.triage.numberEntry;
    Tk({entry, "delete", "0", "end"});
    Tk({entry, "insert", "0", text});
    // The script Tk runs on Return in the field (catch: it ends with "break").
    Tk({"catch", Tk({"bind", entry, "<Return>"})});
    TkSettle(app.kit);
  }
  std::string view;
};

TEST(ReportTriage, ARunShowsItsCountsInTheStatusLineTheTabAndTheBar) {
  TriageSession s;
  // A project opened without saved reports gives the run nothing to compare with.
  s.Report("REPORT_ANALYSIS", "");
  s.app.ports.projectReports.loadAll(false);
  EXPECT_EQ(s.Tab(), "1 Analysis Report");  // no report yet, no count
  s.Run(TriageReport());
  EXPECT_EQ(s.Status(), "heat - Analyzed: 1 error, 2 warnings, 1 FYI");
  EXPECT_EQ(s.Tab(), "1 Analysis Report (4)");
  const ReportTriage& t = s.app.reports.triage;
  EXPECT_EQ(s.Label(t.errorsBox), "Errors (1)");
  EXPECT_EQ(s.Label(t.warningsBox), "Warnings (2)");
  EXPECT_EQ(s.Label(t.fyisBox), "FYIs (1)");
  EXPECT_EQ(s.Label(t.newBox), "New only (0)");
  EXPECT_EQ(TkGet(s.app.kit, t.newBox, "-state"), "disabled");  // nothing to compare with yet
  // The bar sits above the report in its page.
  EXPECT_EQ(s.Tk({"winfo", "manager", t.bar}), "pack");
  EXPECT_LT(std::stoi(s.Tk({"winfo", "y", t.bar})), std::stoi(s.Tk({"winfo", "y", s.app.reports[ReportId::Analysis].view.frame})));
  // A garbled summary: the blocks count.
  std::string garbled = TriageReport();
  garbled.replace(garbled.find(">>> Summary"), std::string::npos, ">>> Summary: 1 err\n");
  s.Run(garbled);
  EXPECT_EQ(s.Status(), "heat - Analyzed: 1 error, 2 warnings, 1 FYI (0 new, 0 fixed)");
  // Emptied reports give the tab its own label back; saved reports leave the status alone.
  AppReportWindowClearAll(AppReportContext(s.app));
  EXPECT_EQ(s.Tab(), "1 Analysis Report");
  s.app.ports.projectReports.loadAll(false);
  EXPECT_EQ(s.Status(), "Ready");
  EXPECT_EQ(s.Tab(), "1 Analysis Report (4)");
}

TEST(ReportTriage, FiltersHideWholeBlocksAndVisibleLinksStillWork) {
  TriageSession s;
  s.Run(TriageReport());
  const ReportTriage& t = s.app.reports.triage;
  EXPECT_EQ(s.Hidden(), "");
  s.Tk({t.warningsBox, "invoke"});  // the user unticks Warnings
  EXPECT_EQ(s.Hidden(), "8.0 18.0");
  // The widget holds the other lines: the FYI follows the error's block.
  EXPECT_EQ(s.Tk({s.view, "get", "8.0", "8.end"}), "  FYI #7: No main program");
  // The error's link is still there and opens the editor.
  s.PointAt(s.view, "3.3", "<Button-1>");
  EXPECT_EQ(s.opened, std::vector<std::string>{"/src/heat.f90:"});  // the fake link's line is "SOLVE"
  s.Tk({t.fyisBox, "invoke"});
  EXPECT_EQ(s.Hidden(), "8.0 20.0");
  s.Tk({t.warningsBox, "invoke"});
  s.Tk({t.fyisBox, "invoke"});
  EXPECT_EQ(s.Hidden(), "");

  // The number field: only some numbers, or some hidden; bad input keeps the filter and says why.
  s.Numbers("31, 7");
  EXPECT_EQ(s.Hidden(), "8.0 18.0");
  s.Numbers("-31");
  EXPECT_EQ(s.Hidden(), "3.0 8.0");
  EXPECT_EQ(s.Label(t.note), "");
  for (const char* bad : {"abc", "10-20", "--5", "0"}) {
    s.Numbers(bad);
    EXPECT_EQ(s.Hidden(), "3.0 8.0") << bad;
    EXPECT_NE(s.Label(t.note), "") << bad;
    EXPECT_EQ(TkGet(s.app.kit, t.note, "-foreground"), "red") << bad;
  }
  EXPECT_EQ(s.Label(t.note), "\"0\": message numbers run from 1 to 32000");
  // The filter is kept for the next run.
  s.Run(TriageReport());
  EXPECT_EQ(s.Hidden(), "3.0 8.0");
  // Unless the user asks for it to be cleared; a reload of the same reports still keeps it.
  s.Tk({t.warningsBox, "invoke"});
  EXPECT_EQ(s.Hidden(), "3.0 18.0");
  EXPECT_EQ(s.Label(t.resetBox), "Clear at next run");
  s.Tk({t.resetBox, "invoke"});
  s.app.setup.ui.reportReload();
  EXPECT_EQ(s.Hidden(), "3.0 18.0");
  s.Run(TriageReport());
  EXPECT_EQ(s.Hidden(), "");
  EXPECT_EQ(s.Tk({t.numberEntry, "get"}), "");
  EXPECT_EQ(KitVariableGet(s.app.kit, t.warningsVar), "1");
  EXPECT_EQ(KitVariableGet(s.app.kit, t.resetVar), "1");  // the choice stays for the runs after
}

// Hidden messages are not in the widget: it holds the other lines, and a link click, the
// right-click entries and the find bar act on the lines of the report as before; ticking the
// class again brings the whole report back.
TEST(ReportTriage, HiddenMessagesLeaveTheViewAndTheOtherLinesWorkAsBefore) {
  TriageSession s;
  std::string report = TriageReport();
  report.replace(report.find("@/src/heat.f90:INIT"), std::string("@/src/heat.f90:INIT").size(), "@/src/init.f90:4");
  s.Run(report);
  const ReportTriage& t = s.app.reports.triage;
  s.Tk({t.errorsBox, "invoke"});  // the error's block, lines 3 to 7, leaves the view
  std::istringstream lines(report);
  std::string shown, line;
  for (int n = 1; std::getline(lines, line); ++n)
    if (n < 3 || n > 7) shown += line + "\n";
  EXPECT_EQ(s.Shown(), shown);
  // The second warning's header, line 13 of the report, is the widget's line 8.
  s.PointAt(s.view, "8.3", "<Button-1>");
  EXPECT_EQ(s.opened, std::vector<std::string>{"/src/init.f90:4"});
  s.RightClick("9.2");  // the second warning's source line
  EXPECT_EQ(GuiMenuLabels(s.app.kit, t.menu)[3], "Show only message #52");
  // The find bar finds in the report and marks the match where the widget shows it.
  s.Tk({"focus", "-force", s.view});
  s.Tk({"event", "generate", s.view, "<Control-Key-f>"});
  TkSettle(s.app.kit);
  const std::string entry = GuiFindBarEntry(s.app.kit, s.view);
  s.Tk({entry, "insert", "0", "Variable"});
  s.Tk({"event", "generate", entry, "<Return>"});
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Status(), "3 matches, 1 in hidden lines");
  auto current = [&s] {
    return s.Tk({s.view, "get", "findCurrent.first linestart", "findCurrent.first lineend"}) + " @" +
           s.Tk({s.view, "index", "findCurrent.first"});
  };
  EXPECT_EQ(current(), "  WARNING #52: Variable T is never used @6.15");
  s.Tk({"event", "generate", entry, "<Return>"});
  EXPECT_EQ(current(), "  WARNING #52: Variable U is never used @11.15");
  // Every class shown again: the whole report, the current match at its own line.
  s.Tk({t.errorsBox, "invoke"});
  EXPECT_EQ(s.Shown(), report);
  EXPECT_EQ(current(), "  WARNING #52: Variable U is never used @16.15");
  s.PointAt(s.view, "13.3", "<Button-1>");
  EXPECT_EQ(s.opened, (std::vector<std::string>{"/src/init.f90:4", "/src/init.f90:4"}));
}

// While a load replaces the report, the blocks found in the text before are not used: a
// filter changed meanwhile (the number field takes Return while the window is busy) and the
// right-click entries wait for the new blocks.
TEST(ReportTriage, AFilterChangedDuringALoadWaitsForTheNewBlocks) {
  TriageSession s;
  std::string report;  // 30,000 lines: the load inserts them in more than one slice
  for (int i = 1; i <= 6000; ++i)
    report += "@/src/a.f90:S line " + std::to_string(i) + ":\n  x = 1\n> ^\n  WARNING #52: X is never used\n\n";
  s.Run(report);
  const ReportTriage& t = s.app.reports.triage;
  bool offered = true;
  int turns = 0;
  const unsigned before = GuiMarkedTextGeneration(s.app.kit, s.view);
  std::string tick;
  tick = KitCommandRegister(s.app.kit, [&] {
    if (!s.app.reports.loading) return;
    // Once the new text is going in (until then the view shows the old one, blocks and all).
    if (GuiMarkedTextGeneration(s.app.kit, s.view) != before && turns++ == 0) {
      KitVariableSet(s.app.kit, t.warningsVar, "0");
      AppReportTriageBarRead(AppReportContext(s.app));
      offered = AppReportTriageMenuFill(AppReportContext(s.app), 2);
    }
    s.Tk({"after", "1", tick});
  });
  s.Tk({"after", "0", tick});
  s.app.setup.ui.reportReload();
  TkSettle(s.app.kit);
  EXPECT_GT(turns, 0);
  EXPECT_FALSE(offered);
  EXPECT_EQ(s.Hidden(), "1.0 30001.0");  // every block, to the end of the text
  EXPECT_TRUE(AppReportTriageMenuFill(AppReportContext(s.app), 2));
}

TEST(ReportTriage, RightClickDisablesAMessageInTheProjectOrShowsItAlone) {
  TriageSession s;
  s.app.project.Project["SWITCH_LIST_DISABLE"] = "76 207";
  SetupScreenRefresh(AppSetupContext(s.app));
  s.app.project.SavedProj = s.app.project.Project;
  s.Run(TriageReport());
  const ReportTriage& t = s.app.reports.triage;
  s.RightClick("9.2");  // the source line of the first warning
  EXPECT_EQ(GuiMenuLabels(s.app.kit, t.menu),
            (std::vector<std::string>{"View Source", "", "Disable message #52 in this project",
                                      "Show only message #52", "Explain message #52"}));
  GuiMenuItemInvoke(s.app.kit, t.menu, "Disable message #52 in this project");
  EXPECT_EQ(KitVariableGet(s.app.kit, s.app.setup.screen.variables.at("SWITCH_LIST_DISABLE")), "76 207 52");
  EXPECT_TRUE(AppProjectChangedQuery(s.app.project));
  EXPECT_EQ(s.Hidden(), "8.0 18.0");
  // Again: the list keeps one copy.
  GuiMenuItemInvoke(s.app.kit, t.menu, "Disable message #52 in this project");
  EXPECT_EQ(s.app.project.Project["SWITCH_LIST_DISABLE"], "76 207 52");

  s.RightClick("6.4");  // the error's message line
  GuiMenuItemInvoke(s.app.kit, t.menu, "Show only message #31");
  EXPECT_EQ(s.Tk({t.numberEntry, "get"}), "31");
  EXPECT_EQ(s.Hidden(), "8.0 20.0");
  // A line outside every message: the entries are there but not usable.
  s.RightClick("1.2");
  EXPECT_FALSE(GuiMenuItemEnabledQuery(s.app.kit, t.menu, "Disable message in this project"));
  EXPECT_FALSE(GuiMenuItemEnabledQuery(s.app.kit, t.menu, "Show only message"));
}

TEST(ReportTriage, ASecondRunMarksTheNewMessagesAndCountsTheFixed) {
  TriageSession s;
  s.Run(TriageReport());
  // A variable renamed (its line and its message changed) and a message moved down by a
  // line: one new, one fixed.
  std::string second = TriageReport("x = z + 1");
  second.replace(second.find("Variable Y"), 10, "Variable Z");
  second.replace(second.find("line 20:"), 8, "line 21:");
  s.Run(second);
  EXPECT_EQ(s.Status(), "heat - Analyzed: 1 error, 2 warnings, 1 FYI (1 new, 1 fixed)");
  EXPECT_EQ(s.Tk({s.view, "tag", "ranges", "triageNew"}), "3.0 8.0");
  EXPECT_EQ(s.Tk({s.view, "tag", "cget", "triageNew", "-lmargincolor"}), "orange");
  const ReportTriage& t = s.app.reports.triage;
  EXPECT_EQ(s.Label(t.newBox), "New only (1)");
  s.Tk({t.newBox, "invoke"});
  EXPECT_EQ(s.Hidden(), "8.0 20.0");
  // A reload of the same reports compares as the run did.
  s.app.setup.ui.reportReload();
  EXPECT_EQ(s.Tk({s.view, "tag", "ranges", "triageNew"}), "3.0 8.0");
  // The same run again: nothing new.
  s.Run(second);
  EXPECT_EQ(s.Status(), "heat - Analyzed: 1 error, 2 warnings, 1 FYI (0 new, 0 fixed)");
  EXPECT_EQ(s.Tk({s.view, "tag", "ranges", "triageNew"}), "");
}

// An edited line that still carries its finding keeps it: the status line counts nothing new
// and nothing fixed, and no block is marked new.
TEST(ReportTriage, AnEditedLineKeepsItsFinding) {
  TriageSession s;
  s.Run(TriageReport());
  s.Run(TriageReport("x = y + 2"));
  EXPECT_EQ(s.Status(), "heat - Analyzed: 1 error, 2 warnings, 1 FYI (0 new, 0 fixed)");
  EXPECT_EQ(s.Tk({s.view, "tag", "ranges", "triageNew"}), "");
  EXPECT_EQ(s.Label(s.app.reports.triage.newBox), "New only (0)");
}

// A source line quoted under a warning that reads like an error head is the warning's quoted
// line: the classes hide whole blocks by their real head, and the right click on the quoted
// line offers the warning's number.
TEST(ReportTriage, AQuotedSourceLineIsNeverAHead) {
  TriageSession s;
  s.Run(">>> Source analysis: /src/heat.f90\n"
        "\n"
        "@/src/heat.f90:HEAT line 3:\n"                                   // 3  warning block 3-7
        "      ERROR #52: " + std::string(130, 'x') + "\n"
        "> ^\n"
        "  WARNING #21: Line is longer than 132 characters\n"
        "\n"
        "@/src/heat.f90:HEAT line 4:\n"                                   // 8  error block 8-12
        "  x = y\n"
        ">     ^\n"
        "  ERROR #31: Variable Y is used before it is set\n"
        "\n"
        ">>> Summary: 1 error, 1 warning, 0 FYIs in 1 file\n");
  const ReportTriage& t = s.app.reports.triage;
  EXPECT_EQ(s.Label(t.errorsBox), "Errors (1)");
  s.Tk({t.errorsBox, "invoke"});
  EXPECT_EQ(s.Hidden(), "8.0 13.0");
  s.Tk({t.errorsBox, "invoke"});
  s.Tk({t.warningsBox, "invoke"});
  EXPECT_EQ(s.Hidden(), "3.0 8.0");
  s.Tk({t.warningsBox, "invoke"});
  s.RightClick("4.10");  // the quoted line
  EXPECT_EQ(GuiMenuLabels(s.app.kit, t.menu),
            (std::vector<std::string>{"View Source", "", "Disable message #21 in this project",
                                      "Show only message #21", "Explain message #21"}));
}

// A second run without the messages of a number disabled from the menu: they are no longer
// reported, not fixed.
TEST(ReportTriage, MessagesOfADisabledNumberAreNotCountedAsFixed) {
  TriageSession s;
  s.Run(TriageReport());
  const ReportTriage& t = s.app.reports.triage;
  s.RightClick("9.2");
  GuiMenuItemInvoke(s.app.kit, t.menu, "Disable message #52 in this project");
  std::string second = TriageReport();
  second.erase(second.find("@/src/heat.f90:SOLVE line 20:"), second.find("  FYI #7") - second.find("@/src/heat.f90:SOLVE line 20:"));
  s.Run(second);
  EXPECT_EQ(s.Status(), "heat - Analyzed: 1 error, 2 warnings, 1 FYI (0 new, 0 fixed, 2 no longer reported (disabled))");
  // A message that went for another reason is still fixed.
  second.erase(second.find("  FYI #7"), second.find(">>> Summary") - second.find("  FYI #7"));
  s.Run(second);
  EXPECT_EQ(s.Status(), "heat - Analyzed: 1 error, 2 warnings, 1 FYI (0 new, 1 fixed)");
}

// The numbers disabled from the menu belong to the project and its report: another project's
// run, or this project's run once its list no longer disables the number, shows them.
TEST(ReportTriage, NumbersDisabledFromTheMenuGoWithTheProject) {
  TriageSession s;
  s.app.project.Project["SWITCH_LIST_DISABLE"] = "76";
  ASSERT_TRUE(ProjectSaveAs(s, "b.zpk"));
  ASSERT_TRUE(ProjectSaveAs(s, "a.zpk"));
  s.Run(TriageReport());
  const ReportTriage& t = s.app.reports.triage;
  s.RightClick("6.4");
  GuiMenuItemInvoke(s.app.kit, t.menu, "Disable message #31 in this project");
  EXPECT_EQ(s.Hidden(), "3.0 8.0");
  ASSERT_TRUE(ProjectSaveAs(s, "a.zpk"));

  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("b.zpk")));
  s.Run(TriageReport());
  EXPECT_EQ(s.Tk({t.numberEntry, "get"}), "");
  EXPECT_EQ(s.Hidden(), "");

  // Back in A, whose list disables 31: its run shows what the run reports.
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(s.app), s.Out("a.zpk")));
  s.Run(TriageReport());
  EXPECT_EQ(s.Hidden(), "");
  // Disabled again, then taken out of the list by the user: the blocks show at the next
  // change of the filter.
  s.RightClick("6.4");
  GuiMenuItemInvoke(s.app.kit, t.menu, "Disable message #31 in this project");
  EXPECT_EQ(s.Hidden(), "3.0 8.0");
  KitVariableSet(s.app.kit, s.app.setup.screen.variables.at("SWITCH_LIST_DISABLE"), "76");
  EXPECT_EQ(s.app.project.Project["SWITCH_LIST_DISABLE"], "76");
  s.Tk({t.fyisBox, "invoke"});
  EXPECT_EQ(s.Hidden(), "18.0 20.0");
}

// Disabling a number that the project's enable list holds takes it out of that list in the
// same change, on screen and in the saved project.
TEST(ReportTriage, DisablingANumberTakesItOutOfTheEnableList) {
  TriageSession s;
  auto& p = s.app.project.Project;
  p["SWITCH_LIST_DISABLE"] = "76";
  p["SWITCH_LIST_ENABLE"] = "12 31";
  SetupScreenRefresh(AppSetupContext(s.app));
  s.Run(TriageReport());
  s.RightClick("6.4");
  GuiMenuItemInvoke(s.app.kit, s.app.reports.triage.menu, "Disable message #31 in this project");
  const auto& vars = s.app.setup.screen.variables;
  for (const auto& [key, shown] : {std::pair<std::string, std::string>{"SWITCH_LIST_DISABLE", "76 31"},
                                   {"SWITCH_LIST_ENABLE", "12"}}) {
    const std::string entry = EntryOfVariable(s.app.kit, ".", vars.at(key));
    ASSERT_FALSE(entry.empty()) << key;
    EXPECT_EQ(s.Tk({entry, "get"}), shown) << key;
  }
  ASSERT_TRUE(ProjectSaveAs(s, "enable.zpk"));
  const std::string saved = Read(s.Out("enable.zpk"));
  EXPECT_NE(saved.find("[local messages to disable]\n76\n31\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[local messages to enable]\n12\n\n"), std::string::npos) << saved;
}

}  // namespace
