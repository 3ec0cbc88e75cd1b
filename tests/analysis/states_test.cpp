/*
 * Checks which menu entries, buttons and tabs of the main window can be used in each of its
 * states. Expected states are maps from keys such as "File:Add File" or "image:Save" to on or off,
 * and are compared with a snapshot read back from the window. Further tests drive the hooks that
 * change the state, the keys and menu entries that run command slots, and the registry of controls
 * behind the states. The gate that decides by activity which commands may run is tested without a
 * window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "analysis/main_window.h"
#include "main_window_fixture.h"
#include "gui_test_support.h"
#include "widgets/button.h"
#include "widgets/menu.h"
#include "widgets/tab_data.h"

namespace {

using Touched = std::map<std::string, bool>;

// Works on its own copy of the map, so calls can be nested and one base map can serve several
// results. Where a key is set twice the outermost call wins.
Touched Set(Touched t, const std::vector<std::string>& keys, bool value) {
  for (const auto& key : keys) t[key] = value;
  return t;
}

// These keys must be spelled as the snapshot spells them. The comparison walks over the snapshot's
// keys, so a misspelled one here is not looked up and the real widget is then expected to keep its
// state.
const std::vector<std::string> kProject = {"Project:New", "Project:Open", "Project:Close", "Project:Save",
                                           "Project:Save As...", "Project:Import Build...", "Project:Recent Projects",
                                           "Project:Exit"};
const std::vector<std::string> kFile = {"File:Add File", "File:Add Folder...", "File:Remove File", "File:Select All",
                                        "File:Deselect All"};
const std::vector<std::string> kReport = {"Report:Save", "Report:Save As", "Report:Print"};
const std::vector<std::string> kImages = {"image:New", "image:Open", "image:Save", "image:Analyze", "image:Help"};
const std::vector<std::string> kText = {"text:Add File", "text:Remove File", "text:Select All", "text:Deselect All"};

// One operation with the number of files the window is told about before it runs. The name appears
// in the trace of a failure.
struct StateCase {
  const char* name;
  int files;
  std::function<void(const MainWindowContext&)> apply;
  Touched touched;  // widgets the operation sets; every other one keeps its state
};

std::vector<StateCase> Cases() {
  // The state before a project is open: it can be made, opened or imported, help works, and what
  // needs files, reports or an open project is off.
  Touched initial;
  initial = Set(initial, {"Project:New", "Project:Open", "Project:Import Build...", "Project:Exit"}, true);
  initial = Set(initial, {"Project:Close", "Project:Save", "Project:Save As..."}, false);
  initial = Set(initial, kFile, false);
  initial = Set(initial, kReport, false);
  initial = Set(initial, {"Action:Go", "image:Save", "image:Analyze", "tabs", "setup"}, false);
  initial = Set(initial, {"image:New", "image:Open", "image:Help"}, true);
  initial = Set(initial, kText, false);

  // These two maps differ in more than their values: with files everything that handles them is
  // on, while an empty list still lets files be added.
  Touched nonempty = Set(Set(Set({}, kFile, true), kText, true), {"Action:Go", "image:Analyze"}, true);
  Touched empty = Set(Set(Set({}, kFile, false), kText, false), {"Action:Go", "image:Analyze"}, false);
  // This has to follow the line above, which turned the adding entries off together with the rest
  // of their menu.
  empty = Set(empty, {"File:Add File", "File:Add Folder...", "text:Add File"}, true);

  // Opening is tested with an empty list and so builds on that map; a new project is tested with
  // two files. Only the new project's map names the report entries, so the plain open operation is
  // expected to leave them alone.
  Touched open = Set(Set(empty, kProject, true), {"image:New", "image:Open", "image:Save", "image:Help", "setup"}, true);
  Touched fresh = Set(Set(Set(nonempty, kProject, true), kReport, false),
                      {"image:New", "image:Open", "image:Save", "image:Help", "setup"}, true);

  // Every control is off in this map. The ordinary non-functional state differs from it in a
  // single entry, Exit, so that the user can still leave the program.
  Touched off = Set(Set(Set(Set(Set({}, kProject, false), kFile, false), kReport, false), kImages, false), kText, false);
  off = Set(off, {"Action:Go", "tabs", "setup"}, false);
  Touched offButExit = Set(off, {"Project:Exit"}, true);

  // The update operation chooses by the file count: 2 files must give the nonempty map and 0 the
  // empty one. The non-functional operation is wrapped in lambdas because it has a second
  // parameter with a default, which a std::function of one argument cannot use.
  return {
      {"initial", 0, AnalyzerStateInitial, initial},
      {"file list nonempty", 3, AnalyzerStateFileListNonempty, nonempty},
      {"file list empty", 0, AnalyzerStateFileListEmpty, empty},
      {"file list update with files", 2, AnalyzerStateFileListUpdate, nonempty},
      {"file list update without files", 0, AnalyzerStateFileListUpdate, empty},
      {"project open, empty file list", 0, AnalyzerStateProjectOpen, open},
      {"project new with files", 2, AnalyzerStateProjectNew, fresh},
      {"non-functional", 1, [](const MainWindowContext& ctx) { AnalyzerStateNonfunctional(ctx); }, offButExit},
      {"non-functional, all", 1,
       [](const MainWindowContext& ctx) { AnalyzerStateNonfunctional(ctx, {.all = true}); }, off},
  };
}

}  // namespace

// Each test starts from a freshly built window, which is still non-functional until a state is
// applied.
class StatesTest : public MainWindowTest {
 protected:
  void SetUp() override { Build(); }
};

TEST_F(StatesTest, EachOperationSetsWhatItTouchesAndLeavesTheRest) {
  for (const auto& c : Cases()) {
    // Both starting points are needed. From all on, a control that is wrongly turned off is
    // noticed, and from all off, one that is wrongly turned on. A control missing from the map,
    // such as "tabs" for a file list change, must equal the starting value both times.
    for (bool baseline : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (baseline ? " from all on" : " from all off"));
      fileCount = c.files;
      SetAll(baseline);
      c.apply(ctx);
      for (const auto& [key, enabled] : Snapshot()) {
        auto expected = c.touched.find(key);
        EXPECT_EQ(enabled, expected == c.touched.end() ? baseline : expected->second) << key;
      }
    }
  }
}

// The same states reached through the ports that the rest of the program calls. Go depends on the
// file count at the time of the call, so the count is changed before the hook is told.
TEST_F(StatesTest, HooksMoveTheWindowBetweenStates) {
  WindowStatesPort& hooks = app.ports.states;
  fileCount = 0;
  hooks.projectOpened();
  EXPECT_TRUE(Snapshot()["File:Add File"]);
  EXPECT_FALSE(Snapshot()["Action:Go"]);
  fileCount = 1;
  hooks.fileListChanged();
  EXPECT_TRUE(Snapshot()["Action:Go"]);
  hooks.projectClosed();
  EXPECT_FALSE(Snapshot()["Project:Close"]);
  EXPECT_FALSE(Snapshot()["File:Add File"]);
}

TEST_F(StatesTest, ReportEntriesFollowTheirReportsCheckboxes) {
  auto& mw = app.mainWindow;
  auto entry = [&](const std::string& submenu, const std::string& label) {
    return GuiMenuItemEnabledQuery(app.kit, mw.reportMenus.at(submenu), label);
  };
  // Only the cross reference is listed, and the other reports are expected to be on: a report
  // without an entry counts as enabled.
  reportsEnabled = {{"REPORT_XREF", false}};
  app.ports.states.reportsLoaded();
  EXPECT_TRUE(Snapshot()["Report:Save"]);
  for (const char* submenu : {"Save", "Save As", "Print"}) {
    EXPECT_FALSE(entry(submenu, "3 Cross Reference")) << submenu;
    EXPECT_TRUE(entry(submenu, "1 Analysis Report")) << submenu;
    EXPECT_TRUE(entry(submenu, "All Reports")) << submenu;
  }
  EXPECT_TRUE(entry("Save", "Merged Report"));
  // With all six reports off there is nothing to merge or to print together, so the joint entries
  // must go off as well.
  for (const char* key : {"REPORT_ANALYSIS", "REPORT_STATISTICS", "REPORT_XREF", "REPORT_CALLTREE",
                          "REPORT_USE", "REPORT_INCL"})
    reportsEnabled[key] = false;
  AnalyzerStateReportWindowUpdate(ctx);
  EXPECT_FALSE(entry("Save", "All Reports"));
  EXPECT_FALSE(entry("Save As", "Merged Report"));
  EXPECT_FALSE(entry("Print", "All Reports"));
}

// The Reports menu is on only while reports are loaded; a report-window update (a report
// checkbox changed, the setup tabs enabled) never turns it on by itself.
TEST_F(StatesTest, ReportsMenuIsOnOnlyWhileReportsAreLoaded) {
  auto& hooks = app.ports.states;
  auto reportsMenu = [&] {
    auto s = Snapshot();
    return s["Report:Save"] && s["Report:Save As"] && s["Report:Print"];
  };
  struct Step {
    const char* name;
    std::function<void()> apply;
    bool on;
  };
  // The order of the steps is part of the test, because each starts from what the one before left.
  // The window update comes once after each kind of change and must repeat the state it finds: off
  // after a new project, on after loading, off again after an open or a close.
  const Step steps[] = {
      {"new project", [&] { hooks.projectNew(); }, false},
      {"report window update", [&] { hooks.reportWindowChanged(); }, false},
      {"reports loaded", [&] { hooks.reportsLoaded(); }, true},
      {"report window update while loaded", [&] { hooks.reportWindowChanged(); }, true},
      {"project opened", [&] { hooks.projectOpened(); }, false},
      {"report window update after the open", [&] { hooks.reportWindowChanged(); }, false},
      {"non-functional", [&] { AnalyzerStateNonfunctional(ctx); }, false},
      {"reports loaded after a run", [&] { hooks.reportsLoaded(); }, true},
      {"project closed", [&] { hooks.projectClosed(); }, false},
      {"report window update after the close", [&] { hooks.reportWindowChanged(); }, false},
  };
  for (const Step& step : steps) {
    step.apply();
    EXPECT_EQ(reportsMenu(), step.on) << step.name;
  }
}

TEST_F(StatesTest, MenuControlRefusesAnUnknownMenu) {
  try {
    // "File" is a known menu and "Tools" is not, so the message must name the second. Reaching the
    // next line means that nothing was thrown.
    AnalyzerMenuControl(ctx, true, {"File", "Tools"});
    ADD_FAILURE();
  } catch (const UtilFatal& fatal) {
    EXPECT_EQ(fatal.text(), "Internal error:\nAnalyzerMenuControl-1: Tools");
  }
}

TEST_F(StatesTest, MenusHoldTheirEntriesInOrder) {
  auto& mw = app.mainWindow;
  // An empty label stands for a separator, so the positions of the groups are checked along with
  // the names.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Project", {"New", "Open", "Close", "", "Save", "Save As...", "", "Import Build...", "", "Recent Projects", "",
                   "Exit"}},
      {"File", {"Add File", "Add Folder...", "Remove File", "", "Select All", "Deselect All"}},
      {"Action", {"Go", "Stop"}},
      {"Report", {"Save", "Save As", "Print"}},
      {"Help", {"Contents and Index", "Open GUI Manual", "Open Kelvane Manual", "", "Email Tarrowin",
                "Tarrowin web page", "", "About Kelvane"}}};
  for (const auto& [menu, labels] : expected) EXPECT_EQ(GuiMenuLabels(app.kit, mw.menus.at(menu)), labels) << menu;
  EXPECT_EQ(GuiMenuLabels(app.kit, mw.reportMenus.at("Print")),
            (std::vector<std::string>{"1 Analysis Report", "2 Statistics", "3 Cross Reference", "4 Call Tree",
                                      "5 Use Hierarchy", "6 Include Tree", "", "All Reports"}));
  EXPECT_EQ(GuiMenuLabels(app.kit, mw.reportMenus.at("Save")).back(), "All Reports");
  // Six reports fill places 0 to 5 and the separator is 6, which puts the merged report at 7,
  // ahead of the last entry.
  EXPECT_EQ(GuiMenuLabels(app.kit, mw.reportMenus.at("Save")).at(7), "Merged Report");
}

TEST_F(StatesTest, StatusLineAndProjectLabel) {
  auto& mw = app.mainWindow;
  bool open = false;
  std::string name;
  // The queries read local variables, so the test can switch the project's state without opening
  // one. They hold references and must not be called after the test body ends.
  mw.queries.projectIsOpen = [&] { return open; };
  mw.queries.projectName = [&] { return name; };
  AppStatusUpdate(ctx);
  EXPECT_EQ(mw.statusText, "No project open");
  open = true;
  name = "project1";
  AppStatusUpdate(ctx);
  EXPECT_EQ(mw.statusText, "Ready");
  AppStatusUpdate(ctx, "Analysis in progress...", "red");
  EXPECT_EQ(mw.statusColour, "red");
  AppTitleUpdate(ctx);
  EXPECT_EQ(mw.projectTitle, "Project - project1");
  // Open state and name have to agree. An open project with an empty name and a closed one with a
  // name left over are both internal errors and throw, while closed with no name gives the bare
  // title.
  name = "";
  EXPECT_THROW(AppTitleUpdate(ctx), UtilFatal);
  open = false;
  AppTitleUpdate(ctx);
  EXPECT_EQ(mw.projectTitle, "Project");
  name = "stale";
  EXPECT_THROW(AppTitleUpdate(ctx), UtilFatal);
}

TEST_F(StatesTest, KeysRunTheirCommandsAndRaiseReportTabs) {
  auto& c = app.mainWindow.commands;
  std::vector<std::string> ran;
  c.projectOpen = [&] { ran.push_back("open"); };
  c.execute = [&] { ran.push_back("go"); };
  c.projectExit = [&](bool required) { ran.push_back(required ? "exit required" : "exit"); };
  c.setupTabRaise = [&](char letter) { ran.push_back(std::string("setup ") + letter); };
  c.helpIndex = [&] { ran.push_back("help"); };
  c.fileSelectNone = [&] { ran.push_back("select none"); };
  // Commands that do work are refused while the window is non-functional, as Build leaves it, so a
  // working state has to come before the keys.
  AnalyzerStateInitial(ctx);
  // Tk delivers key events to the widget with the focus, and settling lets the change of focus
  // take effect first.
  TkRun(app.kit, {"focus", "-force", "."});
  TkSettle(app.kit);
  for (const char* key : {"<Alt-Key-o>", "<Alt-Key-g>", "<Alt-Key-x>", "<Alt-Key-m>", "<Key-F1>", "<Alt-Key-d>"})
    TkRun(app.kit, {"event", "generate", ".", key});
  TkSettle(app.kit);
  // Alt+x is the exit that asks and can be cancelled, as Project > Exit is.
  EXPECT_EQ(ran, (std::vector<std::string>{"open", "go", "exit", "setup m", "help", "select none"}));
  // The tabs must be on before a key can raise one. Alt+4 raises the fourth report, the call tree.
  // There are six reports, so Alt+7 has no tab to raise and the current one stays.
  SetAll(true);
  TkRun(app.kit, {"event", "generate", ".", "<Alt-Key-4>"});
  TkSettle(app.kit);
  EXPECT_EQ(GuiTabDataCurrent(app.kit), "REPORT_CALLTREE");
  TkRun(app.kit, {"event", "generate", ".", "<Alt-Key-7>"});
  TkSettle(app.kit);
  EXPECT_EQ(GuiTabDataCurrent(app.kit), "REPORT_CALLTREE");
}

TEST_F(StatesTest, MenuEntriesRunTheirSlots) {
  auto& mw = app.mainWindow;
  std::vector<std::string> ran;
  mw.commands.reportSave = [&](const std::string& key) { ran.push_back("save " + key); };
  mw.commands.reportSaveAll = [&] { ran.push_back("save all"); };
  mw.commands.reportPrint = [&](const std::string& key) { ran.push_back("print " + key); };
  mw.commands.projectExit = [&](bool required) { ran.push_back(required ? "exit required" : "exit"); };
  // As with the keys, the entries' commands would be refused in the state that Build leaves.
  AnalyzerStateInitial(ctx);
  SetAll(true);
  AnalyzerStateReportWindowUpdate(ctx);
  GuiMenuItemInvoke(app.kit, mw.reportMenus.at("Save"), "3 Cross Reference");
  GuiMenuItemInvoke(app.kit, mw.reportMenus.at("Save"), "Merged Report");
  GuiMenuItemInvoke(app.kit, mw.reportMenus.at("Save"), "All Reports");
  // Saving all reports has a slot of its own, but printing all of them goes through the ordinary
  // print slot with the key of the merged report.
  GuiMenuItemInvoke(app.kit, mw.reportMenus.at("Print"), "All Reports");
  GuiMenuItemInvoke(app.kit, mw.menus.at("Project"), "Exit");
  GuiMenuItemInvoke(app.kit, mw.menus.at("Project"), "Close");  // an empty slot does nothing
  EXPECT_EQ(ran, (std::vector<std::string>{"save REPORT_XREF", "save REPORT_MERGED", "save all",
                                           "print REPORT_MERGED", "exit"}));
}

// Every control that the states set was registered where it was built with what Tk shows:
// an entry's label is an entry of its menu, a button is a button; and every control that the
// snapshot reads is among them.
TEST_F(StatesTest, TheStatesSetTheControlsAsTheyWereBuilt) {
  auto& mw = app.mainWindow;
  // Menu entries are collected as "Menu:label" and buttons by widget path, because buttons are
  // looked up by path below. The two forms cannot be mixed in the later checks.
  std::set<std::string> registered;
  for (const WindowControl& control : mw.controls) {
    switch (control.kind) {
      case ControlKind::MenuEntry: {
        const auto labels = GuiMenuLabels(app.kit, control.widget);
        // The label must exist in the widget that was registered, and that widget must be the one
        // kept for the named menu. Otherwise a state would switch an entry that is not there or
        // belongs to another menu.
        EXPECT_NE(std::find(labels.begin(), labels.end(), control.label), labels.end()) << control.label;
        EXPECT_EQ(control.widget, mw.menus.at(control.menu)) << control.label;
        registered.insert(control.menu + ":" + control.label);
        break;
      }
      case ControlKind::ImageButton:
      case ControlKind::TextButton:
        EXPECT_EQ(TkRun(app.kit, {"winfo", "class", control.widget}), "Button");
        registered.insert(control.widget);
        break;
      case ControlKind::ReportTabs:
        registered.insert("tabs");
        break;
      case ControlKind::SetupTabs:
        registered.insert("setup");
        break;
    }
  }
  for (const auto& [name, button] : mw.imageButtons) EXPECT_TRUE(registered.count(button)) << name;
  for (const auto& [label, button] : mw.textButtons) EXPECT_TRUE(registered.count(button)) << label;
  for (const auto& [key, enabled] : Snapshot()) {
    // Button keys use names and the set holds widget paths, so they would not be found; the two
    // loops above have covered them.
    if (key.starts_with("image:") || key.starts_with("text:")) continue;
    EXPECT_TRUE(registered.count(key)) << key;
  }
}

// What each activity lets through: a key or a stale menu state cannot start what the state
// turned off.
TEST(CommandGate, EachActivityAllowsItsKindsOfCommand) {
  using K = CommandKind;
  using A = WindowActivity;
  const struct {
    A activity;
    std::vector<K> allowed;
  } cases[] = {
      {A::Idle, {K::Work, K::Exit, K::Help}},
      {A::Running, {K::Stop, K::Help}},
      {A::Nonfunctional, {K::Exit, K::Help}},
      {A::NonfunctionalAll, {}},
  };
  for (const auto& c : cases) {
    MainWindowState mw;
    mw.activity = c.activity;
    for (K kind : {K::Work, K::Exit, K::Help, K::Stop}) {
      // Kinds that are not listed must be refused, so each activity is tried with all four kinds
      // and not only with those it allows.
      const bool expected = std::find(c.allowed.begin(), c.allowed.end(), kind) != c.allowed.end();
      EXPECT_EQ(AnalyzerCommandAllowed(mw, kind), expected)
          << static_cast<int>(c.activity) << " " << static_cast<int>(kind);
    }
  }
}

// While a run waits, Stop is the one entry of the Run menu and the Go button shows "Stop";
// its end puts them back and leaves only Exit usable until the next state.
TEST_F(StatesTest, RunningShowsStopAndItsEndPutsGoBack) {
  auto& mw = app.mainWindow;
  std::vector<std::string> ran;
  mw.commands.execute = [&] { ran.push_back("go"); };
  mw.commands.stop = [&] { ran.push_back("stop"); };
  fileCount = 2;
  AnalyzerStateProjectNew(ctx);
  // The image is remembered before the run, since the button loses it while it shows "Stop" and
  // must get the same one back.
  const std::string go = mw.imageButtons.at("Analyze"), image = TkGet(app.kit, go, "-image");
  AnalyzerStateRunning(ctx);
  EXPECT_TRUE(GuiMenuItemEnabledQuery(app.kit, mw.menus.at("Action"), "Stop"));
  EXPECT_FALSE(GuiMenuItemEnabledQuery(app.kit, mw.menus.at("Action"), "Go"));
  EXPECT_FALSE(GuiMenuItemEnabledQuery(app.kit, mw.menus.at("Project"), "Exit"));
  EXPECT_EQ(TkGet(app.kit, go, "-text"), "Stop");
  EXPECT_EQ(TkGet(app.kit, go, "-image"), "");
  EXPECT_TRUE(GuiButtonEnabledQuery(app.kit, go));
  // The first of three ways to stop: the button, which now runs the stop command instead of Go,
  // then Escape, then the menu entry. Each adds one "stop" to the list.
  TkRun(app.kit, {go, "invoke"});
  // Tk gives key events to the focus window: another test's window on the shared display
  // may hold the focus.
  TkRun(app.kit, {"focus", "-force", "."});
  TkRun(app.kit, {"event", "generate", ".", "<Key-Escape>"});
  GuiMenuItemInvoke(app.kit, mw.menus.at("Action"), "Stop");
  // The end of a run does not bring back the state from before it. Exit is usable again and the
  // button has its image, but it stays disabled until a project state is applied.
  AnalyzerStateRunningEnd(ctx);
  EXPECT_FALSE(GuiMenuItemEnabledQuery(app.kit, mw.menus.at("Action"), "Stop"));
  EXPECT_TRUE(GuiMenuItemEnabledQuery(app.kit, mw.menus.at("Project"), "Exit"));
  EXPECT_EQ(TkGet(app.kit, go, "-image"), image);
  EXPECT_FALSE(GuiButtonEnabledQuery(app.kit, go));
  TkRun(app.kit, {"focus", "-force", "."});
  TkRun(app.kit, {"event", "generate", ".", "<Key-Escape>"});  // no run: nothing
  // With two files this state enables Go, and the button's next press must reach the Go command
  // again. The list therefore ends with a single "go" after three stops, and the second Escape has
  // added nothing.
  AnalyzerStateProjectOpen(ctx);
  TkRun(app.kit, {go, "invoke"});
  EXPECT_EQ(ran, (std::vector<std::string>{"stop", "stop", "stop", "go"}));
}
