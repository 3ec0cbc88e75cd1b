/*
 * Checks what the modal dialogs show, what they reply and what state they leave behind. A dialog
 * call returns only when answered, so each test first schedules an answer: a timer polls until the
 * dialog holds the grab, records it if asked, then presses a button or key or destroys the window.
 * Tables of cases share one loop. The recogniser of trailing values is tested without a kit, and
 * the misuse and fatal cases expect errors instead of replies.
 */
#include "dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "dialog_forms.h"
#include "gui_test_support.h"
#include "kit_fixture.h"
#include "util/diag.h"

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

struct RecogniseCase {
  std::vector<std::string> trailing;
  std::vector<std::string> labels;
  std::string justify;
  int width;
};

TEST(GuiDialogBoxRecognise, TrailingValuesByContent) {
  // The values carry no names, so content decides: a number is the width, left, right or center
  // the justification, anything else another button. The defaults are left and 10. Empty strings
  // are dropped: "Cancel", "", "right", "12" gives OK and Cancel, right-justified, 12 wide.
  const RecogniseCase cases[] = {
      {{}, {"OK"}, "left", 10},
      {{"Don't show again", "13"}, {"OK", "Don't show again"}, "left", 13},
      {{"No Xref", "Don't show again", "13"}, {"OK", "No Xref", "Don't show again"}, "left", 13},
      {{"13"}, {"OK"}, "left", 13},
      {{"center"}, {"OK"}, "center", 10},
      {{"Cancel", "", "right", "12"}, {"OK", "Cancel"}, "right", 12},
      {{"", "Cancel"}, {"OK", "Cancel"}, "left", 10},
      {{"No", "Cancel", "center"}, {"OK", "No", "Cancel"}, "center", 10},
      {{"No", "right", "7"}, {"OK", "No"}, "right", 7},
      {{"left", "9"}, {"OK"}, "left", 9},
  };
  for (const auto& c : cases) {
    GuiDialogShape shape = GuiDialogBoxRecognise("OK", c.trailing);
    EXPECT_THAT(shape.labels, ElementsAreArray(c.labels)) << ::testing::PrintToString(c.trailing);
    EXPECT_EQ(shape.justify, c.justify) << ::testing::PrintToString(c.trailing);
    EXPECT_EQ(shape.width, c.width) << ::testing::PrintToString(c.trailing);
  }
}

class DialogTest : public KitTest {};

// press must match the label exactly as the button holds it, while reply is what the call returns;
// the two differ for a label with extra blanks and for "<close>".
struct DialogCase {
  const char* name;
  std::function<std::string(KitState&)> open;
  std::string press;
  DialogSeen expected;
  std::string reply;
};

TEST_F(DialogTest, ShortFormsShowTheirTitlesButtonsAndReplies) {
  // The error row depends on this: MisuseIsAnInternalError calls GuiDialogError without setting
  // the flag and expects an internal error.
  kit.guiStarted = true;
  const std::string path = "/home/u/p.zpk";
  const DialogCase cases[] = {
      {"yes/no with the message alone",
       [&](KitState& k) { return GuiDialogYesNo(k, "Do you wish to save the new path to\n" + path); },
       "No", {"Question", "Do you wish to save the new path to\n" + path, "left", {"Yes", "No"}, {10, 10}}, "No"},
      {"OK with empty title and message", [](KitState& k) { return GuiDialogOK(k, "", ""); }, "OK",
       {"???", "???", "left", {"OK"}, {10}}, "OK"},
      {"warning centred", [](KitState& k) { return GuiDialogWarning(k, "a\nb", "center"); }, "OK",
       {"Warning", "a\nb", "center", {"OK"}, {10}}, "OK"},
      {"error", [](KitState& k) { return GuiDialogError(k, ""); }, "OK",
       {"Error", "???", "left", {"OK"}, {10}}, "OK"},
      {"ok/cancel with a title", [](KitState& k) { return GuiDialogOkCancel(k, "Save", "Save it?"); },
       "Cancel", {"Save", "Save it?", "left", {"OK", "Cancel"}, {10, 10}}, "Cancel"},
      {"yes/no/cancel", [](KitState& k) { return GuiDialogYesNoCancel(k, "Quit?"); }, "Yes",
       {"Question", "Quit?", "left", {"Yes", "No", "Cancel"}, {10, 10, 10}}, "Yes"},
      {"one button 13 wide", [](KitState& k) { return GuiDialogBox(k, "T", "M", "OK", {"13"}); }, "OK",
       {"T", "M", "left", {"OK"}, {13}}, "OK"},
      {"right-justified, 12 wide",
       [](KitState& k) { return GuiDialogBox(k, "T", "M", "OK", {"Cancel", "", "right", "12"}); },
       "Cancel", {"T", "M", "right", {"OK", "Cancel"}, {12, 12}}, "Cancel"},
      {"three buttons 13 wide",
       [](KitState& k) { return GuiDialogBox(k, "T", "M", "Leave Xref", {"No Xref", "Don't show again", "13"}); },
       "Don't show again", {"T", "M", "left", {"Leave Xref", "No Xref", "Don't show again"}, {13, 13, 13}},
       "Don't show again"},
      {"label with blanks comes back trimmed",
       [](KitState& k) { return GuiDialogBox(k, "T", "M", "  Leave   Xref "); }, "  Leave   Xref ",
       {"T", "M", "left", {"  Leave   Xref "}, {10}}, "Leave Xref"},
      {"window-manager close of a one-button dialog", [](KitState& k) { return GuiDialogOK(k, "T", "M"); },
       "<close>", {"T", "M", "left", {"OK"}, {10}}, "OK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogSeen seen;
    // Must come before the call, which blocks until the timer has answered from inside it.
    DialogAnswerSchedule(kit, c.press, &seen);
    EXPECT_EQ(c.open(kit), c.reply);
    EXPECT_EQ(seen.title, c.expected.title);
    EXPECT_EQ(seen.message, c.expected.message);
    EXPECT_EQ(seen.justify, c.expected.justify);
    EXPECT_EQ(seen.labels, c.expected.labels);
    EXPECT_EQ(seen.widths, c.expected.widths);
    // active is kit.inDialog as it was while the dialog was open. The flag must be down again
    // afterwards, or the next dialog would fail with GuiDialogBox-1.
    EXPECT_TRUE(seen.active);
    EXPECT_FALSE(GuiDialogBoxActiveQuery(kit));
  }
}

// The timer first runs the WM_DELETE_WINDOW command and 20 ms later presses "No". The reply is
// "No" and not "Cancel", so it came from the button and not from the close.
TEST_F(DialogTest, CloseOfAQuestionIsIgnoredUntilAButtonIsPressed) {
  DialogAnswerSchedule(kit, "<close>", nullptr, "No");
  EXPECT_EQ(GuiDialogYesNoCancel(kit, "T", "M"), "No");
}

struct AnswerCase {
  const char* name;
  std::function<std::string(KitState&)> open;
  std::string press, focus, thenPress;
  std::string reply;
};

void AnswerCasesRun(KitState& kit, const std::vector<AnswerCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row holds focus before thenPress, but this function takes them the other way round; both
    // are strings, so a swap would compile.
    DialogAnswerSchedule(kit, c.press, nullptr, c.thenPress, c.focus);
    EXPECT_EQ(c.open(kit), c.reply);
    EXPECT_FALSE(GuiDialogBoxActiveQuery(kit));
  }
}

// The dialogs used by the answer tables, differing only in their buttons. Xref has no cancelling
// one: "No Xref" does not count as "No".
auto YesNoCancel = [](KitState& k) { return GuiDialogYesNoCancel(k, "T", "M"); };
auto YesNo = [](KitState& k) { return GuiDialogYesNo(k, "T", "M"); };
auto OkCancel = [](KitState& k) { return GuiDialogOkCancel(k, "T", "M"); };
auto Message = [](KitState& k) { return GuiDialogOK(k, "T", "M"); };
auto Xref = [](KitState& k) { return GuiDialogBox(k, "T", "M", "Leave Xref", {"No Xref", "Don't show again"}); };

// As in the toolkit's own dialogs: Return presses the button with the focus, Escape the
// cancelling one (Cancel, else No, else the only button); without one Escape does nothing.
TEST_F(DialogTest, ReturnPressesTheFocusedButtonAndEscapeTheCancellingOne) {
  // With thenPress empty, a key that leaves the dialog open fails the test after 300 ms and the
  // first button is pressed. The last row expects Escape to do nothing, so it names the button
  // that ends the dialog.
  AnswerCasesRun(kit, {
      {"Return on the first button", YesNoCancel, "<Return>", "", "", "Yes"},
      {"Return on No", YesNoCancel, "<Return>", "No", "", "No"},
      {"Return on Cancel", OkCancel, "<Return>", "Cancel", "", "Cancel"},
      {"Escape, yes/no/cancel", YesNoCancel, "<Escape>", "", "", "Cancel"},
      {"Escape, yes/no", YesNo, "<Escape>", "", "", "No"},
      {"Escape with OK focused, OK/cancel", OkCancel, "<Escape>", "OK", "", "Cancel"},
      {"Escape, a message", Message, "<Escape>", "", "", "OK"},
      {"Escape without a cancelling button", Xref, "<Escape>", "", "No Xref", "No Xref"},
  });
}

// A text box of several lines keeps Return for its new lines, but Tab and Shift+Tab move the
// focus on to the buttons and back, as in the one-line entry, so that the keyboard alone can
// reach "Add"; no tab goes into the text.
TEST_F(DialogTest, TabLeavesAMultiLineTextBoxForTheButtons) {
  kit.guiStarted = true;
  std::string text, textClass, focusAfterTab, focusAfterShiftTab, content;
  // Focus and text can be read only while the dialog is open, so these steps run inside it and
  // keep their results for the checks after the call.
  DialogActSchedule(
      kit,
      [&] {
        text = TkRun(kit, {"focus"});
        textClass = TkRun(kit, {"winfo", "class", text});
        TkRun(kit, {"event", "generate", text, "<Key-Tab>"});
        focusAfterTab = TkRun(kit, {"focus"});
        TkRun(kit, {"event", "generate", focusAfterTab, "<Shift-Key-Tab>"});
        focusAfterShiftTab = TkRun(kit, {"focus"});
        // Tk keeps a newline of its own at the end of a text widget; end-1c leaves it out.
        content = TkRun(kit, {text, "get", "1.0", "end-1c"});
      },
      "Add");
  const GuiDialogTextAnswer a = GuiDialogTextAsk(
      kit, {.title = "Add Folder", .text = "build*\n.git", .labels = {"Add", "Cancel"}, .multiline = true});
  EXPECT_EQ(a.button, "Add");
  EXPECT_EQ(a.text, "build*\n.git");
  EXPECT_EQ(content, "build*\n.git");
  EXPECT_EQ(textClass, "Text");
  EXPECT_TRUE(focusAfterTab.find(".buttons.") != std::string::npos) << focusAfterTab;
  EXPECT_EQ(focusAfterShiftTab, text);
}

TEST_F(DialogTest, DestroyedDialogAnswersAsItsCancellingButton) {
  // No button is pressed here, so the reply has to follow from the labels, by the same choice as
  // for Escape.
  AnswerCasesRun(kit, {
      {"yes/no/cancel", YesNoCancel, "<destroy>", "", "", "Cancel"},
      {"yes/no", YesNo, "<destroy>", "", "", "No"},
      {"OK/cancel", OkCancel, "<destroy>", "", "", "Cancel"},
      {"a message", Message, "<destroy>", "", "", "OK"},
  });
}

// The focus and the grab that were in effect before the dialog are back after it.
TEST_F(DialogTest, FocusAndGrabComeBackWhenTheDialogEnds) {
  std::string frame = GuiFrameCreateForTest();
  std::string entry = frame + ".entry";
  TkRun(kit, {"entry", entry});
  TkRun(kit, {"pack", entry});
  TkRun(kit, {"toplevel", ".other"});
  // Tk refuses a grab on a window that is not viewable yet.
  TkRun(kit, {"tkwait", "visibility", ".other"});
  TkRun(kit, {"grab", ".other"});
  TkRun(kit, {"focus", "-force", entry});
  TkSettle(kit);
  // The state is set up only once, so the second pass starts from what the first dialog put back.
  for (const char* press : {"Yes", "<destroy>"}) {
    SCOPED_TRACE(press);
    DialogAnswerSchedule(kit, press);
    GuiDialogYesNo(kit, "T", "M");
    TkSettle(kit);
    // A destroyed dialog takes the display's focus with it; without a window manager to hand
    // it back, only the focus inside the main window can be read.
    EXPECT_EQ(TkRun(kit, {"focus", std::string(press) == "Yes" ? "-displayof" : "-lastfor", "."}), entry);
    EXPECT_EQ(TkRun(kit, {"grab", "current", "."}), ".other");
    EXPECT_EQ(TkRun(kit, {"grab", "status", ".other"}), "local");
  }
}

TEST_F(DialogTest, MisuseIsAnInternalError) {
  struct Case {
    std::function<void(KitState&)> call;
    std::string text;
  };
  // No answer is scheduled, so the checks must throw before a window opens; otherwise the call
  // would wait with nothing to end it.
  const Case cases[] = {
      {[](KitState& k) { GuiDialogBox(k, "", "M", "OK"); }, "Internal error: GuiDialogBox-2"},
      {[](KitState& k) { GuiDialogBox(k, "T", "M", ""); }, "Internal error: GuiDialogBox-2"},
      {[](KitState& k) { GuiDialogError(k, "before start"); }, "Internal error: GuiDialogError"},
      {[](KitState& k) {
         k.inDialog = true;
         GuiDialogOK(k, "T", "M");
       },
       "Internal error: GuiDialogBox-1"},
  };
  for (const auto& c : cases) {
    try {
      c.call(kit);
      ADD_FAILURE() << "no internal error for " << c.text;
    } catch (const UtilFatal& fatal) {
      EXPECT_EQ(fatal.text(), c.text);
    }
    // The GuiDialogBox-1 row raises the flag by hand; left up, it would make a following row fail
    // with that error instead of its own.
    kit.inDialog = false;
  }
}

TEST_F(DialogTest, FatalErrorDialogEndsTheProgramWithStatusOne) {
  // In this style the child is the test program started anew, running this test from its beginning
  // with its own kit and display connection. GoogleTest restores the flag after the test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The answer is scheduled inside the statement because that runs only in the child, where the
  // dialog opens. The empty pattern accepts anything on stderr.
  EXPECT_EXIT(
      {
        DialogAnswerSchedule(kit, "OK");
        GuiDialogFatalError(kit, "boom");
      },
      ::testing::ExitedWithCode(1), "");
}
