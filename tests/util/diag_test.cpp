/*
 * Checks how diagnostics are worded and where they go, along with the argument checks, the
 * optional hook and the log file. The wording tests compare the text carried by a fatal error. The
 * report and warning tests use SeenDiag, whose flags choose between standard error and a dialog
 * and whose strings record what arrived there. The log tests write real files in a temporary
 * directory and close the log before reading its content back.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "checks.h"
#include "diag.h"
#include "util_test_support.h"

namespace {

// The message is trimmed first. Up to 24 characters it stays on the line of the prefix, and the
// 25th moves it to a line of its own. An empty message drops the colon as well.
TEST(Panic, TextFollowsTheTwentyFourCharacterRule) {
  struct Case {
    const char* msg;
    const char* text;
  } cases[] = {
      {"UtilInit", "Internal error: UtilInit"},
      {"", "Internal error"},
      {"123456789012345678901234", "Internal error: 123456789012345678901234"},
      {"1234567890123456789012345", "Internal error:\n1234567890123456789012345"},
      {"  GuiDialogBox-1\t ", "Internal error: GuiDialogBox-1"},
  };
  for (const Case& c : cases) EXPECT_FATAL(UtilPanic(c.msg), c.text);
}

TEST(FatalError, CleansTheText) {
  struct Case {
    const char* msg;
    const char* text;
  } cases[] = {
      {"", "???"},
      {"  \t ", "???"},
      {"bad  thing\there", "bad thing here"},
      {"x Background Error:: Tk::Error: boom", "x\nboom"},
      {"Background Error: Tk", "Background Error: Tk"},
      {"Can't use an unblessed reference at   line 3", "Can't use an unblessed reference at \nline 3"},
      {"Undefined subroutine &main::f called at x", "Undefined subroutine &main::f \ncalled at x"},
      {"System problem\nInternal code: GetDC", "System problem\nInternal code: GetDC"},
  };
  for (const Case& c : cases) EXPECT_FATAL(UtilFatalError(c.msg), c.text);
  EXPECT_FATAL(UtilPrintError("GetDC"), "System problem\nInternal code: GetDC");
}

// A diagnostics state whose standard error and dialogs the test can read.
struct SeenDiag {
  Diag d;
  std::ostringstream err;
  std::string dialogs;
  bool started = false;
  bool dialogOpen = false;
  // The slots capture `this`, so the object has to stay where it was built; the slots of a copy
  // would still report to the original.
  SeenDiag() {
    d.err = &err;
    d.ui.started = [this] { return started; };
    d.ui.dialogActive = [this] { return dialogOpen; };
    d.ui.dialog = [this](const std::string& kind, const std::string& title, const std::string& text) {
      dialogs += kind + "|" + title + "|" + text + "\n";
      return std::string("OK");
    };
  }
};

// "Error: " is added only when the text does not already contain such a marker, in any case and at
// any place: "an ERROR: here" stays as it is. In the last row the window is up but a dialog is
// already open, so the report goes to standard error instead of a second dialog.
TEST(FatalReport, StandardErrorBeforeTheWindowOrWhileADialogIsOpen) {
  struct Case {
    bool started, dialogOpen;
    const char* text;
    const char* err;
  } cases[] = {
      {false, false, "???", "Error: ???\n"},
      {false, false, "Internal error: UtilInit", "Internal error: UtilInit\n"},
      {false, false, "an ERROR: here", "an ERROR: here\n"},
      {true, true, "disk full", "Error: disk full\n"},
  };
  for (const Case& c : cases) {
    SeenDiag s;
    s.started = c.started;
    s.dialogOpen = c.dialogOpen;
    // The result is 1 whichever way the report goes.
    EXPECT_EQ(UtilFatalReport(s.d, UtilFatal(c.text)), 1);
    EXPECT_EQ(s.err.str(), c.err);
    EXPECT_EQ(s.dialogs, "");
  }
}

TEST(FatalReport, DialogOnceTheWindowIsUp) {
  SeenDiag s;
  s.started = true;
  EXPECT_EQ(UtilFatalReport(s.d, UtilFatal("disk full")), 1);
  EXPECT_EQ(s.dialogs, "fatal|Fatal Error|disk full\n");
  EXPECT_EQ(s.err.str(), "");
}

TEST(Warning, PrefixesOnceOnStandardErrorAndUsesADialogOnceUp) {
  SeenDiag s;
  // The existing marker is recognised in capitals, so no second prefix appears, but the double
  // blank is still reduced.
  UtilWarning(s.d, "WARNING: already  marked");
  UtilWarning(s.d, "plain");
  UtilWarning(s.d, "");
  EXPECT_EQ(s.err.str(), "WARNING: already marked\nWarning: plain\nWarning: ???\n");
  // The same state switches to dialogs as soon as the window is reported up. The dialog text has
  // no prefix, as the title already says it.
  s.started = true;
  UtilWarning(s.d, "shown");
  EXPECT_EQ(s.dialogs, "warning|Warning|shown\n");
}

TEST(DefaultSlots, AnswersFalseAndTheFirstButton) {
  UiSlots ui;
  EXPECT_FALSE(ui.started());
  EXPECT_FALSE(ui.dialogActive());
  ::testing::internal::CaptureStderr();
  // With no window the default slot prints the title and text to standard error and answers with
  // the first button of the kind, hence "Yes" and then "OK". The output is captured because it
  // goes to the real stream of the process.
  EXPECT_EQ(ui.dialog("yesnocancel", "Save", "Save changes?"), "Yes");
  EXPECT_EQ(ui.dialog("okcancel", "Go", "Run?"), "OK");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Save: Save changes?\nGo: Run?\n");
}

TEST(Checks, PanicWithTheirMessages) {
  // The index counts from 0 and names the empty entry, here the second.
  EXPECT_FATAL(UtilScalarCheck("Bad project", {"a", ""}), "Internal error: Bad project: Index=1");
  // A message that already has a line break gets the index on a new line instead of after a colon.
  EXPECT_FATAL(UtilScalarCheck("Bad\nproject", {""}), "Internal error: Bad\nproject\nIndex=0");
  EXPECT_FATAL(UtilScalarCheck("", {"a"}), "Internal error: UtilScalarCheck-1");
  EXPECT_FATAL(UtilScalarCheck("m", {}), "Internal error: UtilScalarCheck-2");
  EXPECT_NO_THROW(UtilScalarCheck("m", {"a", "b"}));

  const std::vector<std::string> empty, good{"a", "b"}, hole{"a", "", "c"};
  // The suffix tells the failures apart: 1 for a null list, 2 for an empty one, 3 for an empty
  // item, with its index.
  EXPECT_FATAL(UtilArrayCheck("List", nullptr), "Internal error: List-1");
  EXPECT_FATAL(UtilArrayCheck("List", &empty), "Internal error: List-2");
  EXPECT_FATAL(UtilArrayCheck("List", &hole), "Internal error: List-3: Item 1");
  // An empty message is itself an error, even when the list is good, and the check then reports
  // under its own name.
  EXPECT_FATAL(UtilArrayCheck("", &good), "Internal error: UtilArrayCheck-1");
  EXPECT_NO_THROW(UtilArrayCheck("List", &good));

  EXPECT_FATAL(UtilScalarRefCheck("Ref gone", nullptr), "Internal error: Ref gone");
  EXPECT_FATAL(UtilScalarRefCheck("", &good), "Internal error: UtilScalarRefCheck");
}

TEST(Hook, CallsOnlyWhenSet) {
  int calls = 0;
  std::function<void(int)> hook;
  // The hook is still empty here, and calling an empty std::function directly would throw.
  UtilHook(hook, 1);
  hook = [&](int n) { calls += n; };
  UtilHook(hook, 2);
  // Only the second call counted; had the first got through, the sum would be 3.
  EXPECT_EQ(calls, 2);
}

class LogTest : public TempDirTest {};

TEST_F(LogTest, EachRecordEndsInOneLineFeedAndTheFileStartsFresh) {
  // The old content must be gone after the first record, not appended to.
  const std::string file = Write("log", "left by an earlier process\n");
  {
    Diag d;
    d.LogFlag = true;
    d.LogFile = file;
    // White space at the end of a record is cut before one line feed is added, while the line feed
    // inside "two\nlines" stays.
    UtilLog(d, "x\n\n");
    UtilLog(d, "y");
    UtilLog(d, "two\nlines \t");
    UtilLogClose(d);
    // Closing also clears the flag, so this record is dropped and the file is not opened, and
    // emptied, again.
    UtilLog(d, "after close");
    EXPECT_FALSE(d.LogFlag);
  }
  EXPECT_EQ(Read(file), "x\ny\ntwo\nlines\n");
}

// Logging needs both the flag and a file name; each half is tried alone, and neither may create
// the file.
TEST_F(LogTest, OffByDefaultAndWithoutAFileName) {
  Diag d;
  d.LogFile = Path("log");
  UtilLog(d, "x");
  d.LogFlag = true;
  d.LogFile.clear();
  UtilLog(d, "y");
  EXPECT_FALSE(std::filesystem::exists(Path("log")));
}

TEST_F(LogTest, UncreatableFileSwitchesTheLogOffAfterOneWarning) {
  std::ostringstream err;
  Diag d;
  d.err = &err;
  d.LogFlag = true;
  d.LogFile = Path("no/such/dir/log");
  UtilLog(d, "x");
  // The first failure cleared the flag, so this call stays silent.
  UtilLog(d, "y");
  EXPECT_FALSE(d.LogFlag);
  // rfind from position 0 tests that the output starts with this text; the system's reason that
  // follows may vary.
  EXPECT_EQ(err.str().rfind("Warning: Can't create \"log\" file \"" + d.LogFile + "\":\n", 0), 0u) << err.str();
  // The search starts after the first letter, so it would find only a second warning.
  EXPECT_EQ(err.str().find("Warning", 1), std::string::npos);
}

// The log path is a link to another file. Opening it for writing would follow the link and wipe
// "precious", so the link has to give way to a new regular file.
TEST_F(LogTest, PlantedLinkIsReplacedNotFollowed) {
  const std::string victim = Write("victim", "precious\n");
  std::filesystem::create_symlink(victim, Path("log"));
  Diag d;
  d.LogFlag = true;
  d.LogFile = Path("log");
  UtilLog(d, "x");
  UtilLogClose(d);
  EXPECT_EQ(Read(victim), "precious\n");
  EXPECT_FALSE(std::filesystem::is_symlink(Path("log")));
  EXPECT_EQ(Read(Path("log")), "x\n");
}

TEST(ComponentCheck, MessageText) {
  EXPECT_EQ(UtilComponentErrorText("tooltip", "can't find package tooltip"),
            "ERROR opening module \"tooltip\"\nDetails: can't find package tooltip\n");
}

}  // namespace
