#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "gui_test_support.h"
#include "kit_fixture.h"
#include "tcl_call.h"
#include "util/diag.h"

class WindowTest : public KitTest {};

TEST_F(WindowTest, SizesAreClippedToTheScreenButNotTheMinimum) {
  // The test display is 1280 x 1024.
  GuiDimensions screen = GuiDisplayDimensionsGet(kit);
  ASSERT_EQ(screen.width, 1280);
  ASSERT_EQ(screen.height, 1024);
  // Both the size and the larger maximum are cut to the screen. The minimum of the next window,
  // 1500 x 1100, is kept although it exceeds the screen.
  std::string big = GuiWindowTopLevelCreate(kit, {.title = "Help", .width = 1600, .height = 1200,
                                                  .max_width = 2000, .max_height = 2000});
  EXPECT_EQ(TkRun(kit, {"wm", "title", big}), "Help");
  TkSettle(kit);
  // The first nine characters are the size; the window's position follows them.
  EXPECT_EQ(TkRun(kit, {"wm", "geometry", big}).substr(0, 9), "1280x1024");
  EXPECT_EQ(TkRun(kit, {"wm", "maxsize", big}), "1280 1024");
  std::string tall = GuiWindowTopLevelCreate(kit, {.min_width = 1500, .min_height = 1100});
  EXPECT_EQ(TkRun(kit, {"wm", "minsize", tall}), "1500 1100");

  // A width without a height is not applied, so the window takes its size from the label.
  std::string widthOnly = GuiWindowTopLevelCreate(kit, {.width = 700});
  TkRun(kit, {"label", widthOnly + ".l", "-text", "x"});
  TkRun(kit, {"pack", widthOnly + ".l"});
  TkSettle(kit);
  EXPECT_NE(TkRun(kit, {"winfo", "width", widthOnly}), "700");
}

TEST_F(WindowTest, MenusHaveNoTearOffEntry) {
  // Made directly through Tk, so the fixture's tear-off setting has to work as a default. With a
  // tear-off entry, "New" would be at index 1.
  TkRun(kit, {"menu", ".m"});
  TkRun(kit, {".m", "add", "command", "-label", "New"});
  EXPECT_EQ(TkRun(kit, {".m", "index", "end"}), "0");
}

TEST_F(WindowTest, CloseRequestFollowsTheProgramsState) {
  int exits = 0;
  kit.onMainClose = [&] { ++exits; };
  kit.guiStarted = true;
  kit.inDialog = true;
  GuiCloseRequest(kit);
  EXPECT_EQ(exits, 0);
  kit.inDialog = false;
  GuiCloseRequest(kit);
  EXPECT_EQ(exits, 1);
  kit.guiStarted = false;
  GuiCloseRequest(kit);  // before start-up ends, a close ends the event loop
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(kit.destroyed);
}

TEST_F(WindowTest, DestroyRunsTearDownOnce) {
  std::vector<std::string> steps;
  kit.beforeDestroy.push_back([&] { steps.push_back("viewers"); });
  kit.afterDestroy.push_back([&] { steps.push_back("temporary files"); });
  GuiMainLoopExit(kit);
  // The second call must not repeat the hooks: each step appears once, in order.
  GuiDestroy(kit);
  EXPECT_EQ(steps, (std::vector<std::string>{"viewers", "temporary files"}));
}

TEST_F(WindowTest, ProgramExitEndsWithStatusOneByDefault) {
  // This style starts the test binary afresh for the child, rather than carrying on in a fork that
  // shares the display connection.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(GuiProgramExit(kit), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(GuiProgramExit(kit, 0), ::testing::ExitedWithCode(0), "");
}

// Uses no fixture, whose set-up would already need a working display. DISPLAY is changed only in
// the child.
TEST(GuiInitNoDisplay, ReportsTheXServerMessageAndStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("DISPLAY", ":9999", 1);
        KitState kit;
        GuiInit(kit, {.title = "x"});
      },
      ::testing::ExitedWithCode(1), "Can't connect to X server; please start X.\n\nIf X is  already running");
}

TEST_F(WindowTest, OtherDisplayClientsCannotSendCommands) {
  std::string result;
  // Tk's "send" would let other programs on the display run scripts here, so the command must not
  // exist.
  EXPECT_FALSE(KitTry(kit, {"send", "braskgui", "exit", "3"}, &result));
  EXPECT_EQ(result, "invalid command name \"send\"");
}

// The input method is off while the main window is first mapped and drawn (each window would
// get an input context, a round trip to the X server each, at its first event), and on again
// once the X server has sent the events of that first draw.
TEST_F(WindowTest, InputMethodIsOnAgainOnceTheMainWindowIsDrawn) {
  EXPECT_EQ(TkRun(kit, {"tk", "useinputmethods"}), "0");
  TkRun(kit, {"pack", TkRun(kit, {"label", ".l", "-text", "x"})});
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {"winfo", "ismapped", "."}), "1");
  EXPECT_EQ(TkRun(kit, {"tk", "useinputmethods"}), "1");
  EXPECT_EQ(TkRun(kit, {"bindtags", "."}), ". Braskgui all");  // its one-time tag is gone
}

// While start-up holds the redraw, long work sets no busy mark and a status update runs no
// idle tasks: the window is not on the screen yet, and Tk maps and draws it once, later.
TEST_F(WindowTest, HeldRedrawRunsNoIdleTasksAndLongWorkSetsNoBusyMark) {
  TkRun(kit, {"set", "::ran", "0"});
  TkRun(kit, {"after", "idle", "set ::ran 1"});
  kit.redrawHeld = true;
  GuiLongWorkBegin(kit);
  EXPECT_EQ(TkRun(kit, {"tk", "busy", "status", "."}), "0");
  KitUpdateIdle(kit);
  EXPECT_EQ(TkRun(kit, {"set", "::ran"}), "0");
  GuiLongWorkEnd(kit);
  kit.redrawHeld = false;
  KitUpdateIdle(kit);
  EXPECT_EQ(TkRun(kit, {"set", "::ran"}), "1");
  GuiLongWorkBegin(kit);  // without the hold, long work marks the window busy as before
  EXPECT_EQ(TkRun(kit, {"tk", "busy", "status", "."}), "1");
  GuiLongWorkEnd(kit);
  EXPECT_EQ(TkRun(kit, {"tk", "busy", "status", "."}), "0");
}
