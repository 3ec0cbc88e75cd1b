// The built-in source view in the running window (under xvfb-run -a): what it shows, the
// highlighted and centred line, the margin marks, F4, the find bar, bad files, and the links
// of the reports opening it (or the editor the user already has).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "project/setup/setup_context.h"
#include "bind/report_context_bind.h"
#include "fake_install.h"
#include "gui_test_support.h"
#include "project/setup/setup_tabs.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/source_view_open.h"
#include "util/process.h"
#include "util/startup.h"
#include "report_view_support.h"
#include "util/sys.h"
#include "widgets/find_bar.h"
#include "widgets/marked_text.h"
#include "widgets/menu.h"
#include "widgets/source_view.h"
#include "widgets/tcl_call.h"
#include "bind/bind_process.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fake analysis markup: a word "@file:line" is a link to that file and line.
ReportMarkup FakeMarkup(const std::string& text) {
  ReportMarkup m;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    size_t at = line.find('@');
    if (at == std::string::npos) continue;
    std::string word = line.substr(at + 1);
    size_t colon = word.rfind(':');
    m.LinkAdd(n, static_cast<int>(at), static_cast<int>(line.size()), word.substr(0, colon), word.substr(colon + 1));
  }
  return m;
}

// Sets an environment variable for one test and puts the old value back.
struct EnvSet {
  EnvSet(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvSet() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

struct Session {
  Session()
      : root(FakeTestRoot("srcview")),
        visual("VISUAL", std::nullopt),
        editor("EDITOR", std::nullopt) {
    fs::create_directories(root / "bin");
    fs::create_directories(root / "src");
    ReportTestStart(app, sys, root, FakeMarkup);
    AnalyzerMain(AppMainWindowContext(app), sys, {(root / "install").string(), "-blank"});
    // From here on only the test's own programs are on the search path.
    path.emplace("PATH", (root / "bin").string());
  }
  ~Session() {
    KitTry(app.kit, {"destroy", "."});
    fs::remove_all(root);
  }
  std::string Tk(const std::vector<std::string>& words) { return TkRun(app.kit, words); }
  SourceViewWidgets W() { return GuiSourceViewWidgetsGet(app.kit); }
  std::string Title() { return Tk({"wm", "title", W().window}); }
  std::string Highlight() { return Tk({W().text, "tag", "ranges", "srcLine"}); }
  // The lines of the margin's items with a tag ("number", "mark-red3", ...), top to bottom.
  std::vector<int> Margin(const std::string& tag) {
    TkSettle(app.kit);
    std::vector<int> lines;
    for (const std::string& id : KitListSplit(app.kit, Tk({W().gutter, "find", "withtag", tag})))
      for (const std::string& t : KitListSplit(app.kit, Tk({W().gutter, "gettags", id})))
        if (t.rfind("line", 0) == 0) lines.push_back(std::stoi(t.substr(4)));
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  // The value of an option of the margin's first item with a tag.
  std::string MarginItem(const std::string& tag, const std::string& option) {
    return Tk({W().gutter, "itemcget", tag, option});
  }
  // The first and last lines on screen.
  std::pair<int, int> Shown() {
    TkSettle(app.kit);
    return GuiMarkedTextVisibleLines(app.kit, W().text);
  }
  // A source of `lines` numbered lines, a keyword and a comment on each.
  fs::path Source(const std::string& name, int lines) {
    std::string text;
    for (int n = 1; n <= lines; ++n) text += "call s" + std::to_string(n) + "  ! line " + std::to_string(n) + "\n";
    fs::path p = root / "src" / name;
    Write(p, text);
    return p;
  }
  // A program in bin that writes its arguments, one a line, to out.
  fs::path Recorder() {
    fs::path p = root / "bin" / "recorder";
    Write(p, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (root / "record.part").string() + "'\n/bin/mv '" +
                 (root / "record.part").string() + "' '" + (root / "record").string() + "'\n");
    fs::permissions(p, fs::perms::owner_all);
    return p;
  }
  std::string Recorded() {
    for (int i = 0; i < 500 && !fs::exists(root / "record"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Read(root / "record");
  }
  // Loads an analysis report whose text has links written "@file:line" and clicks the link
  // on report line `line` with `button`.
  void LinkClick(const std::string& report, int line, const std::string& button, int column = 3) {
    Write(app.layout.ReportTmpBase + "." + app.reports[ReportId::Analysis].exten, report);
    AppReportLoadAll(AppReportContext(app), app.reports.RptBase);
    const std::string view = AppReportWindowViewportGet(AppReportContext(app), "REPORT_ANALYSIS");
    ViewPointAt(app.kit, view, std::to_string(line) + "." + std::to_string(column), button);
  }

  // Gives the analysis report these blocks, each "location line, quoted line, pointer,
  // message" with a link on its location line to `file` at its line.
  void Messages(const fs::path& file, const std::vector<std::pair<int, std::string>>& blocks,
                const std::string& quote = "  call s") {
    ReportView& view = app.reports[ReportId::Analysis].view;
    std::string report;
    view.linkFiles = {file.string()};
    view.links.clear();
    int line = 1;
    for (const auto& [target, message] : blocks) {
      report += file.string() + ":MAIN line " + std::to_string(target) + ":\n" + quote + "\n> ^\n  " + message + "\n\n";
      view.links.push_back({.line = line, .from = 0, .to = 5, .file = 0, .colour = 0, .targetLine = target});
      line += 5;
    }
    app.reports[ReportId::Analysis].text = SharedText(std::move(report));
  }
  std::string Status() { return TkGet(app.kit, W().status, "-text"); }

  fs::path root;
  EnvSet visual, editor;
  std::optional<EnvSet> path;
  App app;
  SysUnix sys;
};

TEST(SourceView, ShowsTheFileWithItsLineHighlightedAndCentredInOneReusedWindow) {
  Session s;
  const fs::path a = s.Source("wave.f90", 400);
  AppSourceViewOpen(AppReportContext(s.app), a.string(), "250");
  const SourceViewWidgets w = s.W();
  EXPECT_EQ(s.Title(), "wave.f90");
  EXPECT_EQ(TkGet(s.app.kit, w.location, "-text"), a.string());
  EXPECT_TRUE(s.Tk({w.text, "get", "1.0", "end-1c"}) == Read(a));
  EXPECT_EQ(s.Tk({w.text, "cget", "-state"}), "disabled");
  EXPECT_EQ(s.Tk({"focus"}), w.text);  // the keys reach the view at once
  EXPECT_EQ(s.Highlight(), "250.0 251.0");
  EXPECT_EQ(s.Margin("srcLine"), std::vector<int>{250});
  EXPECT_EQ(s.MarginItem("number&&line250", "-text"), "250");
  auto [top, bottom] = s.Shown();
  EXPECT_LT(top, 250);
  EXPECT_GT(bottom, 250);
  // Near the middle of what is shown, whatever the font or the window's final height: in
  // the middle half of the lines on screen.
  const int quarter = (bottom - top) / 4;
  EXPECT_GE(250, top + quarter) << top << " " << bottom;
  EXPECT_LE(250, bottom - quarter) << top << " " << bottom;
  // The margin numbers the lines on screen, each at the height of its line.
  const std::vector<int> numbers = s.Margin("number");
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.front(), top);
  EXPECT_GE(numbers.back(), bottom - 1);
  const std::vector<std::string> line = KitListSplit(s.app.kit, s.Tk({w.text, "dlineinfo", "250.0"}));
  EXPECT_EQ(s.Tk({w.gutter, "coords", "number&&line250"}).substr(s.Tk({w.gutter, "coords", "number&&line250"}).find(' ') + 1),
            line.at(1) + ".0");
  // Colouring of the lines in view: the keyword and the comment.
  EXPECT_NE(s.Tk({w.text, "tag", "ranges", "srcKeyword"}).find("250.0 250.4"), std::string::npos);
  EXPECT_NE(s.Tk({w.text, "tag", "ranges", "srcComment"}).find("250.11 250.21"), std::string::npos);
  // No editor on this system: no "Open in Editor".
  EXPECT_EQ(s.Tk({"winfo", "manager", w.editorButton}), "");

  // A second file reuses the window; a line past the end shows the end.
  const fs::path b = s.Source("grid.f", 30);
  AppSourceViewOpen(AppReportContext(s.app), b.string(), "99999999999999999999");
  EXPECT_EQ(s.W().window, w.window);
  EXPECT_EQ(s.Title(), "grid.f");
  EXPECT_EQ(s.Highlight(), "30.0 31.0");
  EXPECT_GE(s.Shown().second, 30);
  EXPECT_EQ(s.Tk({"wm", "state", w.window}), "normal");
}

// The colouring is made apart from the view and tagged as lines come into view: at the line
// shown (with a literal carried over from the line before it, which only a colouring of the
// text before the line gets right) and on lines far from it once the view scrolls there.
TEST(SourceView, ColouringIsRightAtTheLineShownAndOnLinesScrolledToLater) {
  Session s;
  std::string text;
  for (int n = 1; n <= 3000; ++n) {
    if (n == 1500) text += "x = 'open\n";
    else if (n == 1501) text += "  still inside' ! c\n";
    else text += "call s" + std::to_string(n) + "  ! line " + std::to_string(n) + "\n";
  }
  const fs::path file = s.root / "src" / "long.f90";
  Write(file, text);
  AppSourceViewOpen(AppReportContext(s.app), file.string(), "1501");
  const std::string view = s.W().text;
  auto ranges = [&](const std::string& tag, int line) {
    std::vector<std::string> out;
    const std::vector<std::string> all = KitListSplit(s.app.kit, s.Tk({view, "tag", "ranges", tag}));
    for (size_t i = 0; i + 1 < all.size(); i += 2)
      if (std::stoi(all[i]) == line) out.push_back(all[i] + " " + all[i + 1]);
    return out;
  };
  EXPECT_EQ(ranges("srcString", 1500), std::vector<std::string>{"1500.4 1500.9"});
  EXPECT_EQ(ranges("srcString", 1501), std::vector<std::string>{"1501.0 1501.15"});
  EXPECT_EQ(ranges("srcComment", 1501), std::vector<std::string>{"1501.16 1501.19"});
  EXPECT_EQ(ranges("srcKeyword", 1502), std::vector<std::string>{"1502.0 1502.4"});
  // Lines far above and below, once scrolled to.
  for (int line : {3, 2990}) {
    SCOPED_TRACE(line);
    s.Tk({view, "yview", std::to_string(line) + ".0"});
    TkSettle(s.app.kit);
    EXPECT_EQ(ranges("srcKeyword", line), std::vector<std::string>{std::to_string(line) + ".0 " + std::to_string(line) + ".4"});
    const std::string comment = std::to_string(line) + "." + std::to_string(8 + std::to_string(line).size());
    ASSERT_EQ(ranges("srcComment", line).size(), 1u);
    EXPECT_EQ(ranges("srcComment", line).front().substr(0, comment.size()), comment);
  }
  // The margin follows: the numbers of the lines now on screen.
  const std::vector<int> numbers = s.Margin("number");
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers.front(), s.Shown().first);
}

TEST(SourceView, MarksTheFilesMessagesInTheMarginAndF4GoesFromOneToTheNext) {
  Session s;
  const fs::path a = s.Source("solver.f90", 60);
  const fs::path other = s.Source("other.f90", 60);
  ReportView& view = s.app.reports[ReportId::Analysis].view;
  s.app.reports[ReportId::Analysis].text = SharedText(
      a.string() + ":MAIN line 40:\n  call s40\n> ^\n  WARNING #2: s40 is never defined\n\n" +
      other.string() + ":MAIN line 20:\n  x\n> ^\n  ERROR #1: not this file\n\n" +
      a.string() + ":MAIN line 20:\n  call s20\n> ^\n  ERROR #9: wrong argument count\n\n");
  view.linkFiles = {a.string(), other.string()};
  view.links = {{.line = 1, .from = 0, .to = 5, .file = 0, .colour = 0, .targetLine = 40},
                {.line = 6, .from = 0, .to = 5, .file = 1, .colour = 0, .targetLine = 20},
                {.line = 11, .from = 0, .to = 5, .file = 0, .colour = 0, .targetLine = 20}};
  AppSourceViewOpen(AppReportContext(s.app), a.string(), "30");
  const SourceViewWidgets w = s.W();
  EXPECT_EQ(s.Margin("mark"), (std::vector<int>{20, 40}));
  EXPECT_EQ(s.Margin("mark-red3"), std::vector<int>{20});
  EXPECT_EQ(s.MarginItem("mark-red3", "-fill"), "red3");
  EXPECT_EQ(s.Margin("mark-orange2"), std::vector<int>{40});
  EXPECT_EQ(s.MarginItem("mark-orange2", "-fill"), "orange2");
  // Hovering over a mark shows its message.
  const std::string red = s.Tk({w.gutter, "find", "withtag", "mark-red3"});
  EXPECT_EQ(s.Tk({"set", "::tooltip::tooltip(" + w.gutter + "," + red + ")"}), "ERROR #9: wrong argument count");

  s.Tk({"focus", "-force", w.text});  // key events go to the focus window
  s.Tk({"event", "generate", w.text, "<Key-F4>"});
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Highlight(), "40.0 41.0");
  EXPECT_EQ(TkGet(s.app.kit, w.status, "-text"), "Line 40: WARNING #2: s40 is never defined");
  EXPECT_EQ(s.Margin("srcLine"), std::vector<int>{40});
  s.Tk({"focus", "-force", w.text});
  s.Tk({"event", "generate", w.text, "<Key-F4>"});  // round the end
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Highlight(), "20.0 21.0");
  auto [top, bottom] = s.Shown();
  EXPECT_TRUE(top <= 20 && 20 <= bottom);
  s.Tk({"event", "generate", w.text, "<Shift-Key-F4>"});  // back round the start
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Highlight(), "40.0 41.0");
  s.Tk({"event", "generate", w.text, "<Shift-Key-F4>"});
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Highlight(), "20.0 21.0");

  // Control+f opens the reports' find bar in the view.
  s.Tk({"focus", "-force", w.text});
  s.Tk({"event", "generate", w.text, "<Control-Key-f>"});
  TkSettle(s.app.kit);
  const std::string entry = GuiFindBarEntry(s.app.kit, w.text);
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(s.Tk({"winfo", "ismapped", entry}), "1");
  s.Tk({entry, "insert", "end", "line 33"});
  EXPECT_EQ(GuiFindBarSearch(s.app.kit, w.text, false), 1u);
  EXPECT_EQ(s.Tk({w.text, "tag", "ranges", "findCurrent"}), "33.12 33.19");
}

TEST(SourceView, EscapeAndControlWCloseTheWindowTheFindBarTakesEscapeFirst) {
  Session s;
  const fs::path a = s.Source("wave.f90", 40);
  for (const std::string key : {"<Key-Escape>", "<Control-Key-w>"}) {
    SCOPED_TRACE(key);
    AppSourceViewOpen(AppReportContext(s.app), a.string(), "20");
    TkSettle(s.app.kit);
    EXPECT_EQ(s.Tk({"wm", "state", s.W().window}), "normal");
    s.Tk({"focus", "-force", s.W().text});
    s.Tk({"event", "generate", s.W().text, key});
    TkSettle(s.app.kit);
    EXPECT_EQ(s.Tk({"wm", "state", s.W().window}), "withdrawn");
    EXPECT_EQ(s.Tk({"winfo", "ismapped", s.W().window}), "0");
  }
  // In the find bar's entry, Escape closes the bar and leaves the window open.
  AppSourceViewOpen(AppReportContext(s.app), a.string(), "20");
  TkSettle(s.app.kit);
  s.Tk({"focus", "-force", s.W().text});
  s.Tk({"event", "generate", s.W().text, "<Control-Key-f>"});
  TkSettle(s.app.kit);
  const std::string entry = GuiFindBarEntry(s.app.kit, s.W().text);
  ASSERT_EQ(s.Tk({"winfo", "ismapped", entry}), "1");
  s.Tk({"focus", "-force", entry});
  s.Tk({"event", "generate", entry, "<Key-Escape>"});
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Tk({"winfo", "ismapped", entry}), "0");
  EXPECT_EQ(s.Tk({"wm", "state", s.W().window}), "normal");
}

TEST(SourceView, AMarksBalloonShowsOverItsDigitsAndHoldsAScreenAtMost) {
  Session s;
  const fs::path a = s.Source("solver.f90", 60);
  std::vector<std::pair<int, std::string>> blocks = {{20, "ERROR #9: wrong argument count"}};
  for (int n = 0; n < 5000; ++n) blocks.push_back({30, "WARNING #" + std::to_string(n) + ": number " + std::to_string(n)});
  s.Messages(a, blocks);
  AppSourceViewOpen(AppReportContext(s.app), a.string(), "25");
  const SourceViewWidgets w = s.W();
  TkSettle(s.app.kit);
  // The balloon's text over each item of the marked line: its box and its digits.
  auto tipOf = [&](const std::string& tags) {
    const std::string id = s.Tk({w.gutter, "find", "withtag", tags});
    return s.Tk({"set", "::tooltip::tooltip(" + w.gutter + "," + id + ")"});
  };
  EXPECT_EQ(tipOf("number&&line20"), "ERROR #9: wrong argument count");
  EXPECT_EQ(tipOf("mark&&line20"), "ERROR #9: wrong argument count");
  const std::string plain = s.Tk({w.gutter, "find", "withtag", "number&&line21"});
  EXPECT_EQ(s.Tk({"info", "exists", "::tooltip::tooltip(" + w.gutter + "," + plain + ")"}), "0");  // no mark
  // 5,000 messages on line 30: as many as the screen holds in the balloon's font, then the
  // count of the others.
  const std::string tip = tipOf("number&&line30");
  EXPECT_EQ(tipOf("mark&&line30"), tip);
  const int lines = 1 + static_cast<int>(std::count(tip.begin(), tip.end(), '\n'));
  const int linespace = std::stoi(s.Tk({"font", "metrics", "TkTooltipFont", "-linespace"}));
  EXPECT_LE(lines * linespace, std::stoi(s.Tk({"winfo", "screenheight", w.window})));
  EXPECT_GT(lines, 10);
  const int shown = static_cast<int>(lines / 2);  // one message and one blank line each, less the last
  EXPECT_EQ(tip.substr(0, 33), "WARNING #0: number 0\n\nWARNING #1:");
  EXPECT_EQ(tip.substr(tip.rfind("\n\n")), "\n\nand " + std::to_string(5000 - shown) + " more");

  // Hovering over the digits of line 20 shows the balloon. Other test programs may share the
  // display: the window is raised, and a balloon that a foreign window hid is looked for again.
  const auto coords = KitListSplit(s.app.kit, s.Tk({w.gutter, "bbox", "number&&line20"}));
  ASSERT_EQ(coords.size(), 4u);
  const std::string x = std::to_string((std::stoi(coords[0]) + std::stoi(coords[2])) / 2);
  const std::string y = std::to_string((std::stoi(coords[1]) + std::stoi(coords[3])) / 2);
  std::string shownText;
  for (int attempt = 0; attempt < 3 && shownText.empty(); ++attempt) {
    s.Tk({"raise", w.window});
    s.Tk({"::tooltip::hide"});
    s.Tk({"event", "generate", w.gutter, "<Motion>", "-warp", "1", "-x", x, "-y", y});
    TkSettle(s.app.kit);
    EXPECT_EQ(s.Tk({w.gutter, "gettags", "current"}).find("number") != std::string::npos, true);
    s.Tk({"after", "900"});
    TkSettle(s.app.kit);
    const std::string balloon = s.Tk({"set", "::tooltip::G(TOPLEVEL)"});
    if (s.Tk({"winfo", "exists", balloon}) == "1" && s.Tk({"winfo", "ismapped", balloon}) == "1")
      shownText = TkGet(s.app.kit, balloon + ".label", "-text");
  }
  EXPECT_EQ(shownText, "ERROR #9: wrong argument count");
}

TEST(SourceView, AFileChangedSinceTheAnalysisShowsTheQuotedLineWhereItIsNow) {
  Session s;
  // The report quotes line 30 ("call s30  ! line 30") and line 50; then three lines are
  // added at the top and line 50 is rewritten.
  const fs::path a = s.Source("solver.f90", 60);
  ReportView& view = s.app.reports[ReportId::Analysis].view;
  s.app.reports[ReportId::Analysis].text = SharedText(
      a.string() + ":MAIN line 30:\n  call s30  ! line 30\n> ^\n  WARNING #2: s30 is never defined\n\n" +
      a.string() + ":MAIN line 50:\n  call s50  ! line 50\n> ^\n  WARNING #2: s50 is never defined\n\n");
  view.linkFiles = {a.string()};
  view.links = {{.line = 1, .from = 0, .to = 5, .file = 0, .colour = 0, .targetLine = 30},
                {.line = 6, .from = 0, .to = 5, .file = 0, .colour = 0, .targetLine = 50}};
  // The report file was written after the source: a line that reads other than its quote
  // (as the preprocessor's expansion would) is not taken for a change.
  s.app.reports.LoadedBase = (s.root / "run").string();
  const fs::path report = s.app.reports.LoadedBase + "." + s.app.reports[ReportId::Analysis].exten;
  Write(report, s.app.reports[ReportId::Analysis].text.str());
  std::string text = Read(a);
  Write(a, std::string(text).replace(text.find("call s30  ! line 30"), 19, "call s30  ! LINE 30"));
  fs::last_write_time(report, fs::last_write_time(a) + std::chrono::seconds(5));
  AppSourceViewOpen(AppReportContext(s.app), a.string(), "30");
  EXPECT_EQ(s.Highlight(), "30.0 31.0");
  EXPECT_EQ(s.Status(), "");
  // Then the file is edited: three lines added at the top, line 50 rewritten.
  text = "! new 1\n! new 2\n! new 3\n" + text;
  text.replace(text.find("call s50  ! line 50"), 19, "call t50  ! changed");
  Write(a, text);
  fs::last_write_time(a, fs::last_write_time(report) + std::chrono::seconds(5));
  struct Case {
    std::string line;
    std::string highlight;
    std::string status;
  } cases[] = {
      {"30", "33.0 34.0", "The file changed since the analysis: the report's line 30 is line 33 now."},
      {"50", "50.0 51.0", "The file changed since the analysis: line 50 no longer reads as the report quotes it."},
      {"40", "40.0 41.0", ""},  // no message quotes line 40
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AppSourceViewOpen(AppReportContext(s.app), a.string(), c.line);
    EXPECT_EQ(s.Highlight(), c.highlight);
    EXPECT_EQ(s.Status(), c.status);
  }
  // The margin marks stand where their quoted text is now: line 30's at line 33.
  const std::vector<int> marks = s.Margin("mark");
  EXPECT_NE(std::find(marks.begin(), marks.end(), 33), marks.end()) << ::testing::PrintToString(marks);
  EXPECT_EQ(std::find(marks.begin(), marks.end(), 30), marks.end()) << ::testing::PrintToString(marks);
  // F4 names the mark's message in the status line.
  TkSettle(s.app.kit);
  s.Tk({"focus", "-force", s.W().text});
  s.Tk({"event", "generate", s.W().text, "<Key-F4>"});
  TkSettle(s.app.kit);
  EXPECT_EQ(s.Status(), "Line 50: WARNING #2: s50 is never defined");
}

TEST(SourceView, BadFilesGiveAClearMessageInTheViewsPlace) {
  Session s;
  const fs::path dir = s.root / "src";
  Write(dir / "prog.exe", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3e\0", 20) + std::string(4000, '\0'));
  {
    std::ofstream big(dir / "huge.f90", std::ios::binary);
  }
  fs::resize_file(dir / "huge.f90", 2ull << 30);  // sparse: no disk space used
  struct Case {
    fs::path file;
    std::string reason;
  } cases[] = {
      {dir / "missing.f90", "the file does not exist or cannot be reached."},
      {dir, "it is not a regular file."},
      {dir / "prog.exe", "it is a binary file, not source text."},
      {dir / "huge.f90", "the file is too large to show (more than 64 MB)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    AppSourceViewOpen(AppReportContext(s.app), c.file.string(), "3");
    const std::string expected = "Cannot show " + c.file.string() + ":\n" + c.reason;
    EXPECT_EQ(s.Title(), c.file.filename().string());
    EXPECT_EQ(s.Tk({s.W().text, "get", "1.0", "end-1c"}), expected);
    EXPECT_EQ(s.Highlight(), "");
    EXPECT_TRUE(s.Margin("number").empty());
  }
  if (geteuid() != 0) {  // the superuser reads every file
    const fs::path locked = s.Source("locked.f90", 3);
    ::chmod(locked.c_str(), 0);
    AppSourceViewOpen(AppReportContext(s.app), locked.string(), "1");
    EXPECT_NE(s.Tk({s.W().text, "get", "1.0", "end-1c"}).find("the file cannot be read"), std::string::npos);
  }
}

TEST(SourceView, OddBytesAndOddNamesShowAsTheyAre) {
  Session s;
  // CR LF line ends, a tab, bytes that are not UTF-8 and a NUL byte.
  const std::string name = "a b \"q\" $HOME [exec rm x] {z}.f90";
  const fs::path odd = s.root / "src" / name;
  Write(odd, std::string("x = 1\r\n\tcall s('\xff\xfe')\r\ny = 2\0z\r\nend\r\n", 36));
  AppSourceViewOpen(AppReportContext(s.app), odd.string(), "4");
  const SourceViewWidgets w = s.W();
  EXPECT_EQ(s.Title(), name);
  EXPECT_EQ(TkGet(s.app.kit, w.location, "-text"), odd.string());
  EXPECT_EQ(s.Tk({w.text, "get", "1.0", "1.end"}), "x = 1");
  EXPECT_EQ(s.Tk({w.text, "get", "2.0", "2.6"}), "\tcall ");
  EXPECT_EQ(s.Tk({w.text, "index", "3.end"}), "3.7");  // the NUL byte is one character
  EXPECT_EQ(s.Tk({w.text, "get", "4.0", "4.end"}), "end");
  EXPECT_EQ(s.Tk({w.text, "index", "end-1c"}), "5.0");
  EXPECT_EQ(s.Highlight(), "4.0 5.0");
  // The view only read the file.
  EXPECT_EQ(Read(odd), std::string("x = 1\r\n\tcall s('\xff\xfe')\r\ny = 2\0z\r\nend\r\n", 36));
}

TEST(SourceView, ALinkWithNoEditorOpensTheViewAndTheMenuOffersItWithAnyEditor) {
  Session s;
  const fs::path a = s.Source("heat [1] {x}.f90", 80);
  const std::string report = "head\nsee @" + a.string() + ":64\n";
  s.LinkClick(report, 2, "<Button-1>", 6);
  EXPECT_EQ(s.app.project.Project["DATA_ENTRY_EDITOR"], "None");
  ASSERT_FALSE(s.W().window.empty());
  EXPECT_EQ(s.Title(), "heat [1] {x}.f90");
  EXPECT_EQ(s.Highlight(), "64.0 65.0");

  // With an editor, the right-click menu's "View Source" still opens the view.
  s.Recorder();
  EnvSet visual("VISUAL", "recorder");
  const fs::path b = s.Source("solver.f90", 20);
  s.LinkClick("x\n@" + b.string() + ":7\n", 2, "<Button-3>");
  const std::string menu = s.app.reports[ReportId::Analysis].view.menu;
  // The analysis report's triage entries follow, unusable on a line without a message.
  EXPECT_EQ(GuiMenuLabels(s.app.kit, menu), (std::vector<std::string>{"View Source", "", "Disable message in this project",
                                                                      "Show only message", "Explain message"}));
  EXPECT_FALSE(GuiMenuItemEnabledQuery(s.app.kit, menu, "Show only message"));
  EXPECT_TRUE(GuiMenuItemEnabledQuery(s.app.kit, menu, "View Source"));
  s.Tk({menu, "unpost"});
  GuiMenuItemInvoke(s.app.kit, menu, "View Source");
  EXPECT_EQ(s.Title(), "solver.f90");
  EXPECT_EQ(s.Highlight(), "7.0 8.0");
  // ... and the view offers to open the file in that editor, at the highlighted line.
  EXPECT_EQ(s.Tk({"winfo", "manager", s.W().editorButton}), "pack");
  s.Tk({s.W().editorButton, "invoke"});
  EXPECT_EQ(s.Recorded(), "+7\n" + b.string() + "\n");
}

TEST(SourceView, ALinkWithVisualSetStartsThatProgramAtTheFileAndLine) {
  Session s;
  s.Recorder();
  EnvSet visual("VISUAL", (s.root / "bin" / "recorder").string());
  const fs::path a = s.Source("it's $x.f90", 30);
  s.LinkClick("head\n@" + a.string() + ":21\n", 2, "<Button-1>");
  EXPECT_EQ(s.Recorded(), "+21\n" + a.string() + "\n");
  EXPECT_TRUE(s.W().window.empty());  // the editor opened it, not the view
  // A name that the editor would take as an option never reaches it.
  fs::remove(s.root / "record");
  DialogSeen seen;
  DialogAnswerSchedule(s.app.kit, "OK", &seen);
  UtilProcessEditorLineOpen(AppEditorContext(s.app), "-rf", "1");
  EXPECT_NE(seen.message.find("Can't open file in the editor"), std::string::npos) << seen.message;
  EXPECT_EQ(s.Recorded(), "");
  EXPECT_EQ(s.app.project.Project["DATA_ENTRY_EDITOR"], "None");
  // The setup screen names the editor the links open in; the project keeps "None".
  SetupScreenRefresh(AppSetupContext(s.app));
  EXPECT_EQ(TkGet(s.app.kit, s.app.setup.screen.editorShown, "-text"), "Links open in recorder (from $VISUAL)");
  EXPECT_EQ(s.app.project.Project["DATA_ENTRY_EDITOR"], "None");
  EnvSet none("VISUAL", std::nullopt);
  SetupScreenRefresh(AppSetupContext(s.app));
  EXPECT_EQ(TkGet(s.app.kit, s.app.setup.screen.editorShown, "-text"), "Links open in the built-in source view");
}

}  // namespace
