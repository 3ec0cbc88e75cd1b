// The findings table after Go on the installed demo project, as Tk shows it: its columns and
// headings, the rows and their order after a sort, the groups with their counts, the details
// pane, F4 and Shift+F4 with the source view following, the triage's filter, the export
// chooser's types and the export in its three forms (under xvfb-run -a).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "analysis/file_list/file_list_view.h"
#include "bind/bind.h"
#include "bind/bind_file_list.h"
#include "project/setup/setup_context.h"
#include "gui_test_support.h"
#include "help/help_viewer.h"
#include "widgets/menu.h"
#include "project/json_reader.h"
#include "project/setup/project_commands.h"
#include "reports/report_store.h"
#include "run_session.h"
#include "run_tool.h"
#include "widgets/source_view.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Split(KitState& kit, const std::string& list) {
  return KitListSplit(kit, list);
}

class FindingsDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(prefix + "/demo/demo.lst")) << "install the build into " << prefix;
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    unsetenv("ZPKRTE");
    s = std::make_unique<RunSession>(prefix, std::vector<std::string>{prefix + "/demo/demo.lst"});
    ASSERT_TRUE(s->app.setup.session.ProjIsOpen);
    AppFileListHighLevelSelectAll(AppFileListContext(s->app));
    s->Go();
    ASSERT_FALSE(v().switchBar.empty());
    Tk({v().tableButton, "invoke"});
  }
  void TearDown() override {
    s.reset();
    fs::remove_all(home);
  }

  FindingsView& v() { return s->app.reports.findings; }
  KitState& kit() { return s->app.kit; }
  std::string Tk(const std::vector<std::string>& words) { return TkRun(kit(), words); }
  // Runs what Tk runs for the event: the binding's script (or a heading's command) itself.
  void Script(const std::string& script) { Tk({"catch", script}); }
  std::vector<std::string> Children(const std::string& parent = "") {
    return Split(kit(), Tk({v().tree, "children", parent}));
  }
  std::string Value(const std::string& id, int column) { return Split(kit(), Tk({v().tree, "item", id, "-values"}))[column]; }
  std::string Text(const std::string& id) { return Tk({v().tree, "item", id, "-text"}); }
  void GroupBy(const std::string& choice) {
    Tk({"set", v().groupVar, choice});
    Tk({"event", "generate", v().groupBox, "<<ComboboxSelected>>"});
  }
  void F4(bool shift = false) { Script(Tk({"bind", ".", shift ? "<Shift-Key-F4>" : "<Key-F4>"})); }
  // The row whose column holds the value.
  std::string RowWith(int column, const std::string& value) {
    for (const std::string& id : Children())
      if (Value(id, column) == value) return id;
    return "";
  }
  // The index of the first block of the report at that file (its name's end) and line.
  std::size_t BlockAt(const std::string& file, int line) {
    const auto& blocks = s->app.reports.triage.blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i)
      if (blocks[i].file.ends_with(file) && blocks[i].line == line) return i;
    return blocks.size();
  }

  const std::string prefix = KELVANE_TEST_PREFIX;
  const fs::path home = fs::temp_directory_path() / ("kelvane-findings-" + std::to_string(::getpid()));
  std::unique_ptr<RunSession> s;
};

TEST_F(FindingsDemo, TheTableShowsSortsAndGroupsTheDemosFindings) {
  EXPECT_EQ(Split(kit(), Tk({v().tree, "cget", "-columns"})),
            (std::vector<std::string>{"number", "file", "line", "unit", "text"}));
  std::vector<std::string> headings;
  for (const char* c : {"#0", "number", "file", "line", "unit", "text"}) headings.push_back(Tk({v().tree, "heading", c, "-text"}));
  EXPECT_EQ(headings, (std::vector<std::string>{"Class", "#", "File", "Line", "Unit", "Message"}));
  // The table lies over the report, which stays in its place under it.
  EXPECT_EQ(Tk({"winfo", "manager", v().table}), "place");
  EXPECT_EQ(Tk({"place", "info", v().table}).find("-in " + s->app.reports[ReportId::Analysis].view.frame + " "),
            0u);

  // One row per message of the report: the demo's 1 error and 7 warnings.
  const std::vector<std::string> rows = Children();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows.size(), s->app.reports.triage.blocks.size());
  const std::string error = RowWith(0, "50");
  ASSERT_NE(error, "");
  EXPECT_EQ(Text(error), "error");
  EXPECT_TRUE(Value(error, 1).ends_with("main.F90")) << Value(error, 1);
  EXPECT_EQ(Value(error, 2), "32");
  EXPECT_EQ(Value(error, 3), "HEAT");
  // The message's continuation line joins its first.
  EXPECT_EQ(Value(error, 4), "Wrong number of arguments in reference to \"WRTTAB\": 2 given, 3 expected");
  EXPECT_EQ(Text(RowWith(0, "31")), "warning");
  EXPECT_EQ(Tk({v().tree, "tag", "configure", "error", "-image"}), v().marks[0]);
  EXPECT_EQ(Split(kit(), Tk({v().tree, "item", error, "-tags"})), std::vector<std::string>{"error"});

  // A click on Line sorts ascending, the next one descending; equal lines keep report order.
  Script(Tk({v().tree, "heading", "line", "-command"}));
  EXPECT_EQ(Tk({v().tree, "heading", "line", "-text"}), "Line \u25B2");
  auto lines = [&] {
    std::vector<int> out;
    for (const std::string& id : Children()) out.push_back(std::stoi(Value(id, 2)));
    return out;
  };
  EXPECT_EQ(lines(), (std::vector<int>{14, 16, 16, 20, 25, 30, 32, 33}));
  // ... the two at line 16 are solver's and io_utils', in report order.
  const bool solverFirst = BlockAt("solver.f90", 16) < BlockAt("io_utils.f", 16);
  EXPECT_TRUE(Value(Children()[solverFirst ? 1 : 2], 1).ends_with("solver.f90"));
  Script(Tk({v().tree, "heading", "line", "-command"}));
  EXPECT_EQ(Tk({v().tree, "heading", "line", "-text"}), "Line \u25BC");
  EXPECT_EQ(lines(), (std::vector<int>{33, 32, 30, 25, 20, 16, 16, 14}));
  EXPECT_EQ(Tk({v().tree, "heading", "number", "-text"}), "#");

  // By file: one group per file with its count; its rows go in when it opens.
  GroupBy("File");
  std::vector<std::string> groups = Children();
  ASSERT_EQ(groups.size(), 3u);
  std::vector<std::string> labels;
  for (const auto& g : groups) labels.push_back(Text(g).substr(Text(g).rfind('/') + 1));
  // In the order of each group's first row: line 33 of main.F90, 25 of io_utils.f, solver.f90.
  EXPECT_EQ(labels, (std::vector<std::string>{"main.F90 (4)", "io_utils.f (3)", "solver.f90 (1)"}));
  // ... labelled by the file's own name, which the narrow first column shows, with the
  // name the report gives in the file column.
  EXPECT_EQ(Text(groups[0]), "main.F90 (4)");
  EXPECT_TRUE(Value(groups[0], 1).ends_with("/demo/main.F90")) << Value(groups[0], 1);
  EXPECT_EQ(Children(groups[0]).size(), 1u);  // not filled yet
  Tk({v().expandButton, "invoke"});
  EXPECT_EQ(Children(groups[0]).size(), 4u);
  EXPECT_EQ(Tk({v().tree, "item", groups[0], "-open"}), "1");
  EXPECT_EQ(Value(Children(groups[0])[0], 2), "33");  // the sort holds inside a group
  Tk({v().collapseButton, "invoke"});
  EXPECT_EQ(Tk({v().tree, "item", groups[0], "-open"}), "0");

  GroupBy("Message");
  groups = Children();
  labels.clear();
  for (const auto& g : groups) labels.push_back(Text(g));
  EXPECT_EQ(labels.size(), 7u);
  EXPECT_NE(std::find(labels.begin(), labels.end(), "WARNING #32 (2)"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "ERROR #50 (1)"), labels.end());
  GroupBy("None");
  EXPECT_EQ(Children().size(), 8u);

  // Closing the project empties the table; the choice of the table stays for the session.
  AppProjectClose(AppSetupContext(s->app));
  EXPECT_TRUE(Children().empty());
  EXPECT_EQ(Tk({"set", v().modeVar}), "table");
  EXPECT_EQ(Tk({"winfo", "manager", v().table}), "place");
}

// The class column is wide enough for the groups' labels and, a level down, for the class
// words of their rows: the room before a text is a level's indent, read from where Tk puts a
// group's row and one of its rows.
TEST_F(FindingsDemo, TheClassColumnShowsGroupLabelsAndClassWordsWhole) {
  const auto measure = [&](const std::string& text) { return std::stoi(Tk({"font", "measure", "TkDefaultFont", text})); };
  const auto left = [&](const std::string& id) { return std::stoi(Split(kit(), Tk({v().tree, "bbox", id, "#0"}))[0]); };
  for (const std::string grouping : {"Message", "File"}) {
    SCOPED_TRACE(grouping);
    GroupBy(grouping);
    Tk({v().expandButton, "invoke"});
    Tk({"update", "idletasks"});
    const std::vector<std::string> groups = Children();
    ASSERT_FALSE(groups.empty());
    const std::string row = Children(groups[0])[0];
    const int indent = left(row) - left(groups[0]);
    ASSERT_GT(indent, 0);
    const int width = std::stoi(Tk({v().tree, "column", "#0", "-width"}));
    for (const std::string& g : groups) EXPECT_GE(width, indent + measure(Text(g))) << Text(g);
    EXPECT_GE(width, 2 * indent + measure(Text(row))) << Text(row);
  }
}

TEST_F(FindingsDemo, F4WalksTheShownFindingsWithDetailsAndTheSourceViewFollowing) {
  Script(Tk({v().tree, "heading", "line", "-command"}));  // line ascending
  F4();
  EXPECT_EQ(Split(kit(), Tk({v().tree, "selection"})), std::vector<std::string>{Children()[0]});
  const std::string details = Tk({v().details, "get", "1.0", "end-1c"});
  EXPECT_NE(details.find("WARNING #32: Variable \"WIDTH\" is set but never referenced"), std::string::npos) << details;
  EXPECT_NE(details.find("WIDTH = X(N) - X(1)\n>       ^"), std::string::npos) << details;
  EXPECT_NE(details.find("io_utils.f:14 (WRTTAB)"), std::string::npos) << details;
  F4(true);  // back round the start: the last row
  EXPECT_EQ(Split(kit(), Tk({v().tree, "selection"})), std::vector<std::string>{Children()[7]});

  // With the source view open, F4 shows each finding's line there.
  Tk({v().sourceButton, "invoke"});
  ASSERT_TRUE(GuiSourceViewShownQuery(kit()));
  EXPECT_EQ(GuiSourceViewLineGet(kit()), 33);
  F4();
  EXPECT_EQ(Split(kit(), Tk({v().tree, "selection"})), std::vector<std::string>{Children()[0]});
  EXPECT_EQ(GuiSourceViewLineGet(kit()), 14);
  EXPECT_NE(Tk({"wm", "title", GuiSourceViewWidgetsGet(kit()).window}).find("io_utils.f"), std::string::npos);

  // The filter applies: warnings off leaves the error, and the bar says how many show.
  const ReportTriage& t = s->app.reports.triage;
  Tk({t.warningsBox, "invoke"});
  ASSERT_EQ(Children().size(), 1u);
  EXPECT_EQ(Text(Children()[0]), "error");
  EXPECT_EQ(Tk({v().shownLabel, "cget", "-text"}), "Shown 1 of 8");
  Tk({t.warningsBox, "invoke"});
  EXPECT_EQ(Tk({v().shownLabel, "cget", "-text"}), "");
  // ... also over the report.
  Tk({v().reportButton, "invoke"});
  Tk({t.errorsBox, "invoke"});
  EXPECT_EQ(Tk({v().shownLabel, "cget", "-text"}), "Shown 7 of 8");
  EXPECT_EQ(Tk({"winfo", "ismapped", v().shownLabel}), "1");
  Tk({t.errorsBox, "invoke"});

  // In the report, F4 scrolls to the finding's block and marks it.
  Tk({v().reportButton, "invoke"});
  EXPECT_EQ(Tk({"winfo", "manager", v().table}), "");
  EXPECT_EQ(Tk({"winfo", "ismapped", v().table}), "0");
  F4();  // after line 14 comes the first finding at line 16
  const std::string text = s->app.reports[ReportId::Analysis].view.text;
  const std::vector<std::string> marked = Split(kit(), Tk({text, "tag", "ranges", "findingCurrent"}));
  ASSERT_EQ(marked.size(), 2u);
  const int first = std::stoi(marked[0]);
  EXPECT_NE(Tk({text, "get", std::to_string(first) + ".0", std::to_string(first) + ".end"}).find(" line 16:"),
            std::string::npos);
  EXPECT_EQ(Tk({text, "bbox", std::to_string(first) + ".0"}).empty(), false);  // on screen
}

// The first screenful goes in at once and the rest from the event loop: here two rows at
// once (as 200 of a large report) with new rows, as after a new load.
TEST_F(FindingsDemo, RowsAfterTheFirstScreenfulArriveFromTheEventLoop) {
  Script(Tk({v().tree, "heading", "line", "-command"}));  // line ascending
  const std::vector<std::string> sorted = Children();
  ASSERT_EQ(sorted.size(), 8u);
  const auto refill = [&] {
    v().firstRows = 2;
    v().stale = true;
    Script(Tk({v().tree, "heading", "line", "-command"}));  // descending
    Script(Tk({v().tree, "heading", "line", "-command"}));  // ascending again
  };
  const auto ids = [&] {  // the new rows' ids in the order of the sorted ones
    std::vector<std::string> out;
    for (int row : v().shown) out.push_back("r" + std::to_string(row));
    return out;
  };
  Tk({"update"});
  const auto rowHeight = [&] { return Split(kit(), Tk({v().tree, "bbox", Children()[0]})).at(3); };
  const std::string height = rowHeight();  // as Tk makes it
  refill();
  EXPECT_EQ(Children().size(), 2u);
  EXPECT_TRUE(FindingsViewFilling(v()));
  Tk({"update"});
  EXPECT_FALSE(FindingsViewFilling(v()));
  EXPECT_EQ(Children(), ids());
  // The rows' height is fixed while they arrive (a redraw of many rows is quicker), as it was.
  EXPECT_EQ(Tk({"ttk::style", "lookup", "Treeview", "-rowheight"}), height);
  EXPECT_EQ(rowHeight(), height);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Value(Children()[i], 2), Value(sorted[i], 2)) << i;

  // F4 while the rows arrive selects rows not yet in the tree; the selection stays.
  refill();
  for (int i = 0; i < 5; ++i) F4();
  EXPECT_EQ(Split(kit(), Tk({v().tree, "selection"})), std::vector<std::string>{ids()[4]});
  EXPECT_EQ(Tk({v().tree, "index", ids()[4]}), "4");
  EXPECT_NE(Tk({v().details, "get", "1.0", "end-1c"}).find(Value(ids()[4], 4)), std::string::npos);
  Tk({"update"});
  EXPECT_EQ(Children(), ids());
  EXPECT_EQ(Split(kit(), Tk({v().tree, "selection"})), std::vector<std::string>{ids()[4]});

  // A selected row stays selected when a new fill puts it in again.
  refill();
  EXPECT_EQ(Split(kit(), Tk({v().tree, "selection"})), std::vector<std::string>{}) << "new rows select nothing";
  F4();
  F4();
  F4();  // the third row, past the first screenful
  const std::string third = ids()[2];
  EXPECT_EQ(Split(kit(), Tk({v().tree, "selection"})), std::vector<std::string>{third});
  Script(Tk({v().tree, "heading", "line", "-command"}));  // descending: the rows are put in again
  Tk({"update"});
  EXPECT_EQ(Split(kit(), Tk({v().tree, "selection"})), std::vector<std::string>{third});
  EXPECT_EQ(Children().size(), 8u);
  const std::vector<std::string> descending = ids();
  EXPECT_EQ(Children(), descending);
  EXPECT_EQ(Tk({v().tree, "index", third}),
            std::to_string(std::find(descending.begin(), descending.end(), third) - descending.begin()));
}

TEST_F(FindingsDemo, ARowsRightClickMenuCopiesShowsAloneAndExplains) {
  const std::string error = RowWith(0, "50");
  Tk({"update", "idletasks"});
  const std::vector<std::string> box = Split(kit(), Tk({v().tree, "bbox", error}));
  ASSERT_EQ(box.size(), 4u);
  // The balloon over the row names the file whole.
  Tk({"event", "generate", v().tree, "<Motion>", "-x", std::to_string(std::stoi(box[0]) + 5), "-y",
      std::to_string(std::stoi(box[1]) + 3)});
  const std::string path = Tk({"set", "::tooltip::tooltip(" + v().tree + "," + error + ")"});
  EXPECT_TRUE(fs::path(path).is_absolute() && path.ends_with("/main.F90")) << path;

  Tk({"event", "generate", v().tree, "<Button-3>", "-x", std::to_string(std::stoi(box[0]) + 5), "-y",
      std::to_string(std::stoi(box[1]) + 3)});
  Tk({v().menu, "unpost"});
  EXPECT_EQ(GuiMenuLabels(kit(), v().menu),
            (std::vector<std::string>{"Copy", "", "Disable message #50 in this project", "Show only message #50",
                                      "Explain message #50"}));
  EXPECT_EQ(Split(kit(), Tk({v().tree, "selection"})), std::vector<std::string>{error});
  // Return opens the location as a link click does; Open in Editor shows only with an editor.
  std::vector<std::string> opened;
  s->app.ports.location.open = [&](const std::string& file, const std::optional<std::string>& line) {
    opened.push_back(file + ":" + line.value_or(""));
  };
  Script(Tk({"bind", v().tree, "<Key-Return>"}));
  EXPECT_EQ(opened, std::vector<std::string>{path + ":32"});
  for (bool editor : {false, true}) {
    v().hooks.editorFound = [editor] { return editor; };
    Tk({v().tree, "selection", "set", RowWith(0, "31")});
    Tk({"update"});  // the selection's event comes through the event queue
    EXPECT_EQ(Tk({"winfo", "manager", v().editorButton}), editor ? "pack" : "") << editor;
  }
  Tk({v().editorButton, "invoke"});
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(opened[1].ends_with("/solver.f90:16")) << opened[1];
  Tk({v().tree, "selection", "set", error});
  Tk({"update"});

  GuiMenuItemInvoke(kit(), v().menu, "Copy");
  EXPECT_EQ(Tk({"clipboard", "get"}),
            path + ":32: error #50: Wrong number of arguments in reference to \"WRTTAB\": 2 given, 3 expected");
  GuiMenuItemInvoke(kit(), v().menu, "Show only message #50");
  EXPECT_EQ(Tk({s->app.reports.triage.numberEntry, "get"}), "50");
  EXPECT_EQ(Children(), std::vector<std::string>{error});
  EXPECT_EQ(Tk({v().shownLabel, "cget", "-text"}), "Shown 1 of 8");

  // Explain opens the help's catalogue of messages at the message's entry.
  GuiMenuItemInvoke(kit(), v().menu, "Explain message #50");
  const HelpViewer* help = s->app.help.HelpBrowser;
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->document.ends_with("10_messages.smhtml")) << help->document;
  Tk({"update", "idletasks"});
  const std::string shown = Tk({help->text, "get", "@0,0", "@0," + Tk({"winfo", "height", help->text})});
  EXPECT_NE(shown.find("50 Error: Wrong number of arguments"), std::string::npos) << shown.substr(0, 300);
}

// What `vim -q` reads of each line: "path:line: text"; the path must exist and its line hold
// the source the report quotes for that finding.
struct QuickfixEntry {
  std::string path;
  int line = 0;
  std::string kind;
  int number = 0;
};
std::vector<QuickfixEntry> QuickfixRead(const std::string& text) {
  static const std::regex kLine(R"(^([^:]+):(\d+): (error|warning|FYI) #(\d+): .+$)");
  std::vector<QuickfixEntry> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, kLine)) {
      ADD_FAILURE() << "not a quickfix line: " << line;
      continue;
    }
    out.push_back({m[1], std::stoi(m[2]), m[3], std::stoi(m[4])});
  }
  return out;
}

TEST_F(FindingsDemo, ExportWritesTheShownFindingsInEachFormat) {
  // The chooser offers the three types.
  ChooserSeen seen;
  ChooserCancelSchedule(kit(), &seen);
  Tk({s->app.mainWindow.menus["Report"], "invoke", "Export Findings..."});
  EXPECT_EQ(seen.title, "Export Findings");
  EXPECT_EQ(seen.types, (std::vector<std::string>{"Compiler-style list (*.err,*.txt)", "CSV (*.csv)", "JSON (*.json)"}));
  // It starts in the folder that a report's Save As starts in (the project's), not in the
  // folder the program was started from.
  EXPECT_EQ(fs::path(seen.dir), fs::path(s->app.layout.defdir));
  EXPECT_NE(fs::path(seen.dir), fs::current_path());

  const fs::path out = home / "out";
  fs::create_directories(out);
  std::string answer;
  s->app.window.saveFile = [&answer](const FileDialogRequest&) { return answer; };
  auto exported = [&](const std::string& name) {
    answer = (out / name).string();
    Tk({s->app.mainWindow.menus["Report"], "invoke", "Export Findings..."});
    return Read(answer);
  };

  const std::vector<QuickfixEntry> quickfix = QuickfixRead(exported("demo.err"));
  ASSERT_EQ(quickfix.size(), 8u);
  const auto& blocks = s->app.reports.triage.blocks;
  for (std::size_t i = 0; i < quickfix.size(); ++i) {
    SCOPED_TRACE(i);
    const QuickfixEntry& q = quickfix[i];
    ASSERT_TRUE(fs::path(q.path).is_absolute()) << q.path;
    ASSERT_TRUE(fs::is_regular_file(q.path)) << q.path;
    std::istringstream source(Read(q.path));
    std::string line;
    for (int n = 0; n < q.line; ++n) std::getline(source, line);
    EXPECT_EQ(blocks[i].number, q.number);
    EXPECT_NE(line.find(blocks[i].source), std::string::npos) << line << " / " << blocks[i].source;
  }
  EXPECT_EQ(std::count_if(quickfix.begin(), quickfix.end(), [](const QuickfixEntry& q) { return q.kind == "error"; }), 1);
  // Where vim is installed, its own quickfix list takes every line as a place to go to.
  if (fs::exists("/usr/bin/vim")) {
    const std::string listed = (out / "clist.txt").string();
    ASSERT_EQ(RunTool("/usr/bin/vim", {"-X", "-N", "-u", "NONE", "-es", "-q", answer, "-c", "redir! > " + listed, "-c",
                                      "clist", "-c", "redir END", "-c", "qa!"},
                      "/dev/null", "/dev/null"),
              0);
    std::istringstream clist(Read(listed));
    int valid = 0;
    for (std::string line; std::getline(clist, line);) valid += std::regex_search(line, std::regex(R"(^ *\d+ .+:\d+: )"));
    EXPECT_EQ(valid, 8) << Read(listed);
  }
  const auto at = [&](int number) {
    return std::find_if(quickfix.begin(), quickfix.end(), [number](const QuickfixEntry& q) { return q.number == number; }) -
           quickfix.begin();
  };

  const std::string csv = exported("demo.csv");
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "class,number,file,line,unit,text");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 9);
  EXPECT_NE(csv.find("warning,30," + quickfix[at(30)].path + ",30,HEAT,\"Variable \"\"T_END\"\" is referenced but never set\""),
            std::string::npos)
      << csv;

  const JsonReadResult json = JsonRead(exported("demo.json"));
  ASSERT_EQ(json.error, "");
  ASSERT_EQ(json.value.items.size(), 8u);
  const JsonValue& e = json.value.items[at(50)];
  EXPECT_EQ(e.Member("class")->text, "error");
  EXPECT_EQ(e.Member("number")->text, "50");
  EXPECT_EQ(e.Member("file")->text, quickfix[at(50)].path);
  EXPECT_EQ(e.Member("line")->text, "32");
  EXPECT_EQ(e.Member("unit")->text, "HEAT");
  EXPECT_EQ(e.Member("text")->text, "Wrong number of arguments in reference to \"WRTTAB\": 2 given, 3 expected");

  // Only the findings shown are written, and a source of the project is never written over.
  Tk({s->app.reports.triage.warningsBox, "invoke"});
  EXPECT_EQ(QuickfixRead(exported("error.err")).size(), 1u);
  std::vector<std::string> dialogs, texts;
  s->DialogsWatch(&dialogs);
  auto dialog = s->app.diag.ui.dialog;
  s->app.diag.ui.dialog = [&](DialogKind kind, const std::string& title, const std::string& text) {
    texts.push_back(text);
    return dialog(kind, title, text);
  };
  const std::string main = quickfix[at(50)].path;
  const std::string before = Read(main);
  answer = main;
  Tk({s->app.mainWindow.menus["Report"], "invoke", "Export Findings..."});
  s->Pump(100);
  EXPECT_EQ(Read(main), before);
  EXPECT_EQ(dialogs, std::vector<std::string>{"Error"});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("is a source file of the project"), std::string::npos) << texts[0];
}

}  // namespace
