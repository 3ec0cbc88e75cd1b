/*
 * Drives the kit's widgets through their own functions and reads the result back, mostly from Tk
 * itself. Tests on KitWidgets get a fresh kit with a main window; the plain ones cover wheel
 * steps, font size and image lookup, which need no window. Misuse is expected to throw UtilFatal,
 * with its text compared where it tells cases apart. Layout is read only after Tk's pending work
 * has run, since it changes at idle time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "button.h"
#include "dialog.h"
#include "gui_test_support.h"
#include "image_locate.h"
#include "kit_fixture.h"
#include "label.h"
#include "listbox.h"
#include "menu.h"
#include "notebook.h"
#include "tab_data.h"
#include "text_view.h"
#include "util/diag.h"

namespace fs = std::filesystem;

// Values that would change meaning if they were ever pasted into a Tcl script.
const std::vector<std::string> kTrickyTexts = {"[exit 3]", "{a}b\"c d.f90", "$x", "$HOME.f90",
                                               "a\\nb [list {", "}{"};

class KitWidgets : public KitTest {};

TEST_F(KitWidgets, DataReachesTheWidgetsVerbatim) {
  std::string frame = GuiFrameCreateForTest();
  // Run as script, "[exit 3]" would end the test program and "}{" would upset the grouping of
  // words, so a text that comes back unchanged was passed as plain data.
  for (const auto& text : kTrickyTexts) {
    SCOPED_TRACE(text);
    std::string label = GuiLabelCreateAttachTop(kit, frame, {.text = text});
    EXPECT_EQ(TkGet(kit, label, "-text"), text);
  }
  std::string listbox = GuiListboxCreate(kit, GuiFrameCreateForTest(), {.entries = kTrickyTexts});
  EXPECT_EQ(GuiListboxEntries(kit, listbox), kTrickyTexts);

  GuiTabDataCreate(kit, GuiFrameCreateForTest());
  std::string page = GuiTabDataFrameCreate(kit, "REPORT_ANALYSIS", "1 Analysis Report");
  std::string view = GuiTabDataViewportCreate(kit, page);
  std::string report;
  // The report ends in a newline; reading back the same string shows that the extra one Tk keeps
  // at the end of a text is not passed on.
  for (const auto& text : kTrickyTexts) report += text + "\n";
  GuiTextSet(kit, view, report);
  EXPECT_EQ(GuiTextGet(kit, view), report);

  std::string menu = GuiMenuCreate(kit, ".");
  for (const auto& text : kTrickyTexts) GuiMenuCommandAdd(kit, menu, [] {}, text);
  EXPECT_EQ(GuiMenuLabels(kit, menu), kTrickyTexts);
  // Six labels less one leaves five: the brackets are not read as a character set, and "*" removes
  // nothing.
  GuiMenuCommandDelete(kit, menu, "[exit 3]");
  GuiMenuCommandDelete(kit, menu, "*");  // a pattern character matches nothing but itself
  EXPECT_EQ(GuiMenuLabels(kit, menu).size(), kTrickyTexts.size() - 1);

  kit.guiStarted = true;
  for (const auto& text : kTrickyTexts) {
    DialogSeen seen;
    DialogAnswerSchedule(kit, "OK", &seen);
    GuiDialogOK(kit, text, text);
    EXPECT_EQ(seen.title, text);
    EXPECT_EQ(seen.message, text);
  }
}

TEST_F(KitWidgets, MenuUnderlineOnlyInsideTheLabel) {
  std::string menu = GuiMenuCreate(kit, ".");
  // The underline is text counting characters from 0. "Save As..." has ten, so 5 is the A, while
  // 10 and 12 fall outside. Those, an empty string and a non-number become -1, Tk's value for no
  // underline.
  const struct {
    std::string label, underline, expected;
  } cases[] = {{"Save As...", "5", "5"}, {"Save As...", "12", "-1"}, {"Save As...", "", "-1"},
               {"Save As...", "x", "-1"}, {"Save As...", "10", "-1"}, {"Exit", "1", "1"}};
  int index = 0;
  for (const auto& c : cases) {
    GuiMenuCommandAdd(kit, menu, [] {}, c.label, c.underline);
    // Entries are appended, so the counter is also the Tk index; a tear-off entry would take index
    // 0 and shift them all.
    EXPECT_EQ(TkRun(kit, {menu, "entrycget", std::to_string(index++), "-underline"}), c.expected)
        << c.underline;
  }
}

TEST_F(KitWidgets, MenuEntriesEnableDisableAndInsertAtTop) {
  std::string menu = GuiMenuCreate(kit, ".");
  int runs = 0;
  GuiMenuCommandAdd(kit, menu, [&] { ++runs; }, "Go", "0");
  // The last argument puts the entry at the top, which moves "Go" to index 1, used for its colour
  // below.
  GuiMenuCommandAdd(kit, menu, [] {}, "/home/u/a.zpk", "", true);
  EXPECT_EQ(GuiMenuLabels(kit, menu), (std::vector<std::string>{"/home/u/a.zpk", "Go"}));
  GuiMenuItemDisable(kit, menu, {"Go"});
  EXPECT_FALSE(GuiMenuItemEnabledQuery(kit, menu, "Go"));
  EXPECT_EQ(TkRun(kit, {menu, "entrycget", "1", "-foreground"}), "grey");
  GuiMenuItemInvoke(kit, menu, "Go");
  EXPECT_EQ(runs, 0);
  GuiMenuItemEnable(kit, menu, {"Go"});
  GuiMenuItemInvoke(kit, menu, "Go");
  EXPECT_EQ(runs, 1);
  // An empty menu path, an empty list and an empty label each have their own error number. The
  // last row puts a valid label first, so checking only the first label would not do.
  const struct {
    std::string menu;
    std::vector<std::string> labels;
    std::string text;
  } misuse[] = {{"", {"Go"}, "Internal error: GuiMenuItemControl-1"},
                {menu, {}, "Internal error: GuiMenuItemControl-2"},
                {menu, {"Go", ""}, "Internal error: GuiMenuItemControl-3"}};
  for (const auto& m : misuse) {
    try {
      GuiMenuItemControl(kit, true, m.menu, m.labels);
      ADD_FAILURE() << m.text;
    } catch (const UtilFatal& fatal) {
      EXPECT_EQ(fatal.text(), m.text);
    }
  }
}

TEST_F(KitWidgets, ReportColourChangesOnlyForMappedNames) {
  GuiTabDataCreate(kit, ".");
  std::string view = GuiTabDataViewportCreate(kit, GuiTabDataFrameCreate(kit, "REPORT_XREF", "3 Cross Reference"));
  std::string before = TkGet(kit, view, "-foreground");
  // Names are matched exactly, case included: "red" is unknown although "Red" is mapped. An
  // unknown or empty name keeps the colour and raises no error.
  for (const char* name : {"Green", "", "red"}) {
    GuiTabDataColorSetAll(kit, {view}, name);
    EXPECT_EQ(TkGet(kit, view, "-foreground"), before) << name;
  }
  // Tk returns a colour as it was set, so "#880000" shows that the name was translated and not
  // handed on.
  GuiTabDataColorSetAll(kit, {view}, "Red");
  EXPECT_EQ(TkGet(kit, view, "-foreground"), "#880000");
  GuiTabDataColorSetAll(kit, {view}, "Blue");
  EXPECT_EQ(TkGet(kit, view, "-foreground"), "#000088");
}

TEST_F(KitWidgets, PagesRaiseByTheirUnderlinedDigit) {
  GuiTabDataCreate(kit, ".");
  GuiTabDataPack(kit);
  const std::vector<std::pair<std::string, std::string>> pages = {
      {"REPORT_ANALYSIS", "1 Analysis Report"}, {"REPORT_STATISTICS", "2 Statistics"},
      {"REPORT_XREF", "3 Cross Reference"}};
  for (const auto& [name, label] : pages) GuiTabDataViewportCreate(kit, GuiTabDataFrameCreate(kit, name, label));
  RaiseWindow3(kit);
  EXPECT_EQ(GuiTabDataCurrent(kit), "REPORT_XREF");
  RaiseWindow7(kit);  // no such page: nothing happens
  EXPECT_EQ(GuiTabDataCurrent(kit), "REPORT_XREF");
  // The flag is the state to set: false disables the named pages and leaves the others alone. An
  // empty list or page name is misuse.
  GuiTabDataPageControl(kit, false, {"REPORT_STATISTICS"});
  EXPECT_FALSE(GuiTabDataPageEnabledQuery(kit, "REPORT_STATISTICS"));
  EXPECT_TRUE(GuiTabDataPageEnabledQuery(kit, "REPORT_ANALYSIS"));
  EXPECT_THROW(GuiTabDataPageControl(kit, true, {}), UtilFatal);
  EXPECT_THROW(GuiTabDataSetFocus(kit, ""), UtilFatal);
}

TEST_F(KitWidgets, ButtonsChangeStateAndTextButtonsTheirColour) {
  std::string row = GuiFrameCreateForTest();
  int clicks = 0;
  std::string text = GuiButtonTextCreate(kit, row, {.text = "Add File", .underline = 7, .command = [&] { ++clicks; }});
  EXPECT_EQ(TkGet(kit, text, "-activebackground"), "yellow");
  EXPECT_EQ(TkGet(kit, text, "-width"), "7");
  GuiButtonTextDisable(kit, {text});
  EXPECT_EQ(TkGet(kit, text, "-state"), "disabled");
  EXPECT_EQ(TkGet(kit, text, "-foreground"), "grey");
  // Tk's invoke does nothing on a disabled button, so the same call counts only after the button
  // is enabled.
  TkRun(kit, {text, "invoke"});
  EXPECT_EQ(clicks, 0);
  GuiButtonTextEnable(kit, {text});
  TkRun(kit, {text, "invoke"});
  EXPECT_EQ(clicks, 1);
  // A relative path and an unsupported extension are the caller's mistakes and throw; an absolute
  // path to a missing file does not, as the next case shows.
  EXPECT_THROW(GuiButtonImageCreate(kit, row, {.file = "icons/new.gif"}), UtilFatal);
  EXPECT_THROW(GuiButtonImageCreate(kit, row, {.file = "/icons/new.xyz"}), UtilFatal);
  // An image that cannot be read leaves a working button with its text.
  std::string image = GuiButtonImageCreate(kit, row, {.file = "/nonexistent/new.gif", .text = "New"});
  EXPECT_EQ(TkGet(kit, image, "-text"), "New");
  // The button is listed although its image failed to load, so imageButtons can hold buttons that
  // show only text.
  EXPECT_EQ(kit.imageButtons.back(), image);
}

// A view that does not wrap its lines shows a horizontal scroll bar while a line is wider than
// the view, so that the end of the line can be reached; a wrapping view has none.
TEST_F(KitWidgets, UnwrappedTextViewScrollsSideways) {
  const std::string frame = GuiFrameCreateForTest();
  const GuiTextView unwrapped = GuiTextViewCreate(kit, frame, 3, {{"-wrap", "none"}});
  const GuiTextView wrapped = GuiTextViewCreate(kit, frame, 3);
  for (const GuiTextView& v : {unwrapped, wrapped}) {
    GuiPack(kit, v.frame, {{"-fill", "x"}});
    GuiTextSet(kit, v.text, std::string(500, 'x') + "\nshort");
  }
  // The frame's horizontal scroll bar, "" without one.
  const auto sideways = [&](const GuiTextView& v) {
    // A bar that is not shown is still a child of the frame, so finding it tells only that the
    // view has one; its geometry manager tells whether it is shown.
    for (const std::string& child : KitListSplit(kit, TkRun(kit, {"winfo", "children", v.frame})))
      if (TkRun(kit, {"winfo", "class", child}) == "Scrollbar" && TkGet(kit, child, "-orient") == "horizontal")
        return child;
    return std::string();
  };
  // Tk works out layout and scroll ranges at idle time; without this the bar would be read in its
  // earlier state.
  TkRun(kit, {"update", "idletasks"});
  const std::string hbar = sideways(unwrapped);
  ASSERT_FALSE(hbar.empty());
  EXPECT_EQ(TkRun(kit, {"winfo", "manager", hbar}), "grid");
  GuiTextSet(kit, unwrapped.text, "short");  // the bar follows the view: shown only while needed
  TkRun(kit, {"update", "idletasks"});
  // An empty manager means that the bar has left the grid but still exists; for a destroyed widget
  // the command would fail.
  EXPECT_EQ(TkRun(kit, {"winfo", "manager", hbar}), "");
  EXPECT_EQ(sideways(wrapped), "");
}

TEST(GuiWheelLines, ThreeLinesPerNotchUpwardsForPositive) {
  // A notch is 120 units and three lines, with the sign reversed because Tk scrolls towards the
  // start for negative counts: -240 is two notches and gives 6.
  EXPECT_EQ(GuiWheelLines(120), -3);
  EXPECT_EQ(GuiWheelLines(-240), 6);
  EXPECT_EQ(GuiWheelLines(0), 0);
}

TEST(GuiLargeFonts, UnixNeverLargeWindowsAboveOneHundred) {
  KitState kit;
  EXPECT_FALSE(GuiLargeFontsQuery(kit));
  // The limit itself is not large: 100 is false, 101 true. A missing, empty or malformed value
  // counts as not large. Leading zeros do not mean octal: "0000120" is 120, where octal would give
  // 80 and so false.
  const struct {
    std::optional<std::string> value;
    bool large;
  } cases[] = {{"96", false}, {"100", false}, {"101", true}, {"120", true}, {std::nullopt, false},
               {"", false}, {"12x", false}, {"0000120", true}};
  for (const auto& c : cases) EXPECT_EQ(GuiLargeFontsFromDpi(c.value), c.large) << c.value.value_or("<none>");
}

TEST(AppImageLocate, DirectThenOneLevelBelowElseFatal) {
  // The process id keeps simultaneous runs apart. The files hold just an x, since the lookup goes
  // by name and needs no readable image.
  fs::path dir = fs::temp_directory_path() / ("kelvane-icons-" + std::to_string(getpid()));
  fs::create_directories(dir / "set2");
  std::ofstream(dir / "new.gif") << "x";
  std::ofstream(dir / "set2" / "help.gif") << "x";
  EXPECT_EQ(AppImageLocate(dir, "new.gif"), (dir / "new.gif").string());
  EXPECT_EQ(AppImageLocate(dir, "help.gif"), (dir / "set2" / "help.gif").string());
  try {
    AppImageLocate(dir, "save.gif");
    ADD_FAILURE();
  } catch (const UtilFatal& fatal) {
    EXPECT_EQ(fatal.text(), "Can't locate image file \"save.gif\"");
  }
  try {
    AppImageLocate((dir / "missing").string(), "save.gif");
    ADD_FAILURE();
  } catch (const UtilFatal& fatal) {
    EXPECT_THAT(fatal.text(), ::testing::StartsWith("Can't access directory \"" + (dir / "missing").string() + "\":\n"));
  }
  // This file exists under dir, so it is the form of the name that is refused: it may not contain
  // a directory.
  EXPECT_THROW(AppImageLocate(dir, "set2/help.gif"), UtilFatal);
  fs::remove_all(dir);
}

// Tk itself shows no page once the selected one is disabled and no other is enabled: the
// notebook then holds its first page in front, shaded, until a page is enabled again.
TEST_F(KitWidgets, DisabledNotebookKeepsItsFirstPageInFront) {
  std::string notebook = GuiNotebookCreate(kit, GuiFrameCreateForTest());
  TkRun(kit, {"pack", notebook, "-fill", "both", "-expand", "1"});
  std::vector<std::string> pages;
  for (const char* label : {"One", "Two", "Three"}) pages.push_back(GuiNotebookPageAdd(kit, notebook, label, 0));
  TkSettle(kit);
  // Raising the second page first makes the first one in front, checked below, a real change and
  // not the starting state.
  GuiNotebookPageSelect(kit, notebook, pages[1]);
  auto enabled = [&] {
    std::vector<bool> on;
    for (const auto& page : pages) on.push_back(GuiNotebookPageEnabledQuery(kit, notebook, page));
    return on;
  };
  for (const auto& page : pages) GuiNotebookPageStateSet(kit, notebook, page, false);
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {notebook, "select"}), pages[0]);
  EXPECT_EQ(TkRun(kit, {"winfo", "ismapped", pages[0]}), "1");
  EXPECT_EQ(TkRun(kit, {notebook, "instate", "disabled"}), "1");  // every tab drawn shaded
  // The first page counts as disabled although it is in front, so the page shown must not be taken
  // for an enabled one.
  EXPECT_EQ(enabled(), std::vector<bool>(3, false));
  GuiNotebookPageSelect(kit, notebook, pages[2], true);  // a disabled page cannot be raised
  EXPECT_EQ(TkRun(kit, {notebook, "select"}), pages[0]);

  // Enabling a page while all others are disabled also brings it to the front and clears the
  // notebook's own disabled state, with no select call.
  GuiNotebookPageStateSet(kit, notebook, pages[2], true);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(TkRun(kit, {notebook, "select"}), pages[2]);
  EXPECT_EQ(TkRun(kit, {notebook, "instate", "disabled"}), "0");
  // The third page is enabled already, so this also covers enabling a page twice.
  for (const auto& page : pages) GuiNotebookPageStateSet(kit, notebook, page, true);
  EXPECT_EQ(enabled(), std::vector<bool>(3, true));
}
