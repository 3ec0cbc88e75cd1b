/*
 * Checks where trouble ends up when Tcl runs the program's callbacks, and how warnings are routed.
 * The fixture replaces the kit's failure hook with one that collects the texts, so a test can
 * provoke a failure and read what was reported.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "button.h"
#include "dialog.h"
#include "gui_test_support.h"
#include "kit_command.h"
#include "kit_fixture.h"
#include "ui_slots_plug.h"
#include "util/diag.h"

class DispatchTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kit.onCallbackFailure = [this](const std::string& text) { failures.push_back(text); };
  }
  std::vector<std::string> failures;
};

// A fatal error is reported with its text unchanged; a panic and a standard exception get
// "Internal error: " in front, and a thrown value of another type has no text to show.
TEST_F(DispatchTest, ExceptionsOfCallbacksNeverReachTcl) {
  const struct {
    std::function<void()> body;
    std::string reported;
  } cases[] = {{[] { UtilFatalError("Can't open \"x.zpk\""); }, "Can't open \"x.zpk\""},
               {[] { UtilPanic("GuiListboxControl"); }, "Internal error: GuiListboxControl"},
               {[] { throw std::runtime_error("bad"); }, "Internal error: bad"},
               {[] { throw 3; }, "Internal error: unknown exception"}};
  std::string row = GuiFrameCreateForTest();
  for (const auto& c : cases) {
    failures.clear();
    std::string button = GuiButtonTextCreate(kit, row, {.text = "x", .command = c.body});
    // TkRun expects the command to succeed, so this also shows that the exception did not become a
    // Tcl error.
    EXPECT_EQ(TkRun(kit, {button, "invoke"}), "");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], c.reported);
  }
}

TEST_F(DispatchTest, BackgroundErrorIsAFatalError) {
  // after joins its words into one script, so the braces keep the message a single argument. The
  // script runs from the event loop, where no caller can receive its error.
  TkRun(kit, {"after", "idle", "error", "{background trouble}"});
  TkSettle(kit);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "background trouble");
}

TEST_F(DispatchTest, WarningsBecomeDialogsOnceStartedAndNotInsideADialog) {
  Diag diag;
  std::ostringstream err;
  diag.err = &err;
  GuiUiSlotsPlug(kit, diag);
  UtilWarning(diag, "early");
  EXPECT_NE(err.str().find("early"), std::string::npos);
  GuiStartedSet(kit);
  DialogSeen seen;
  DialogAnswerSchedule(kit, "OK", &seen);
  UtilWarning(diag, "late");
  EXPECT_EQ(seen.title, "Warning");
  EXPECT_EQ(seen.message, "late");
  // No answer is scheduled for this warning: it must go to the stream, as opening a dialog inside
  // another is an internal error.
  kit.inDialog = true;
  UtilWarning(diag, "inside");
  EXPECT_NE(err.str().find("inside"), std::string::npos);
  kit.inDialog = false;
}
