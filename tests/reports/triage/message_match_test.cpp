// New and fixed messages between two runs: a table of changes to one report.
#include <gtest/gtest.h>

#include "reports/triage/message_match.h"

namespace {

// The message text stays empty here. In the case with one source line changed, file, unit, number
// and the empty message all agree, yet 1 new and 1 fixed are expected, so an empty text must not
// pair two blocks in the second pass.
MessageBlock Msg(const char* file, const char* unit, int number, const char* source) {
  MessageBlock b;
  b.file = file;
  b.unit = unit;
  b.number = number;
  b.source = source;
  return b;
}

// Adds the message text, which lets a block find its partner even though its source line differs.
MessageBlock Worded(const char* file, const char* unit, int number, const char* source, const char* message) {
  MessageBlock b = Msg(file, unit, number, source);
  b.message = message;
  return b;
}

// Pairs are one to one, so in each case the messages of the new run less `added` equal those of
// the old run less `fixed`. With the duplicate, 4 - 1 = 3 - 0.
TEST(MessageMatch, NewAndFixedByFileUnitNumberAndSource) {
  const std::vector<MessageBlock> before{Msg("a.f", "SOLVE", 31, "x = y + 1"), Msg("a.f", "SOLVE", 52, "real :: t"),
                                         Msg("b.f", "MAIN", 7, "call solve")};
  struct Case {
    const char* what;
    std::vector<MessageBlock> after;
    // One flag for each message of `after`, in the same order; `added` is the number of flags set.
    std::vector<char> isNew;
    long added, fixed;
  } cases[] = {
      {"the same run", before, {0, 0, 0}, 0, 0},
      {"one source line changed",
       {Msg("a.f", "SOLVE", 31, "x = y + 2"), before[1], before[2]}, {1, 0, 0}, 1, 1},
      {"a message fixed", {before[0], before[2]}, {0, 0}, 0, 1},
      {"a new message number on the same line",
       {before[0], Msg("a.f", "SOLVE", 33, "x = y + 1"), before[1], before[2]}, {0, 1, 0, 0}, 1, 0},
      {"the same line in another unit", {Msg("a.f", "INIT", 31, "x = y + 1"), before[1], before[2]}, {1, 0, 0}, 1, 1},
      {"the same line in another file", {Msg("c.f", "SOLVE", 31, "x = y + 1"), before[1], before[2]}, {1, 0, 0}, 1, 1},
      {"a duplicate: the second copy is new", {before[0], before[0], before[1], before[2]}, {0, 1, 0, 0}, 1, 0},
      {"everything fixed", {}, {}, 0, 3},
  };
  // One set of identities serves all the cases, so a search must leave it as it was; a partner
  // used up in one case would be missing in the next.
  const MessageIdentities previous = MessageIdentitiesOf(before);
  for (const Case& c : cases) {
    MessageChanges changes = MessageChangesFind(previous, c.after);
    EXPECT_EQ(changes.isNew, c.isNew) << c.what;
    EXPECT_EQ(changes.added, c.added) << c.what;
    EXPECT_EQ(changes.fixed, c.fixed) << c.what;
  }
  // The text begins with a space so that it can follow the counts directly. The disabled count is
  // left at its default here, and the text then doesn't mention it.
  EXPECT_EQ(MessageChangesText({{}, 5, 3}), " (5 new, 3 fixed)");
}

// A message whose source line was edited keeps its finding when its file, unit, number and
// message text are the same: the second pass takes what the first left, one to one, in
// report order.
TEST(MessageMatch, AnEditedLineKeepsItsFindingByItsMessageText) {
  // These four differ only in the quoted name, so with file, unit and number equal just the full
  // text tells them apart.
  const char* w = "WARNING #31: Variable \"W\" is declared but never used";
  const char* v = "WARNING #31: Variable \"V\" is declared but never used";
  const char* y = "WARNING #31: Variable \"Y\" is declared but never used";
  const char* z = "WARNING #31: Variable \"Z\" is declared but never used";
  const char* arg = "WARNING #40: Argument 1 of \"S\" is never set";
  const MessageBlock unusedW = Worded("a.f", "SOLVE", 31, "real :: y, w", w);
  const MessageBlock callS = Worded("a.f", "SOLVE", 40, "call s(x)", arg);
  // Only the line number differs from `unusedW`. Code added higher up in a file shifts the
  // messages below it, so the line must not be part of what is matched.
  MessageBlock movedW = unusedW;
  movedW.line = 40;
  struct Case {
    const char* what;
    std::vector<MessageBlock> before, after;
    std::vector<char> isNew;
    long added, fixed;
  } cases[] = {
      {"an edited line: w stays, v is new", {unusedW},
       {Worded("a.f", "SOLVE", 31, "real :: y, w, v", w), Worded("a.f", "SOLVE", 31, "real :: y, w, v", v)},
       {0, 1}, 1, 0},
      {"a moved line matches in the first pass", {unusedW}, {movedW}, {0}, 0, 0},
      {"two identical messages, one fixed", {callS, callS}, {callS}, {0}, 0, 1},
      {"two identical messages, one line edited", {callS, callS},
       {callS, Worded("a.f", "SOLVE", 40, "call s(x, 1)", arg)}, {0, 0}, 0, 0},
      {"both identical lines edited", {callS, callS},
       {Worded("a.f", "SOLVE", 40, "call s(x, 1)", arg), Worded("a.f", "SOLVE", 40, "call s(x, 2)", arg)},
       {0, 0}, 0, 0},
      {"a renamed variable: one new, one fixed", {unusedW}, {Worded("a.f", "SOLVE", 31, "real :: y, z", z)}, {1}, 1, 1},
      {"the same message in another unit", {unusedW}, {Worded("a.f", "INIT", 31, "real :: y, w, v", w)}, {1}, 1, 1},
      {"the same message in another file", {unusedW}, {Worded("b.f", "SOLVE", 31, "real :: y, w, v", w)}, {1}, 1, 1},
      // Two findings on one line text, then w's still there and y's on an edited line: w's
      // takes its own message in the first pass, so that y's is left for the second.
      {"the first pass prefers a message's own text",
       {Worded("a.f", "SOLVE", 31, "real :: y, w", y), unusedW},
       {unusedW, Worded("a.f", "SOLVE", 31, "real :: y, v", y)}, {0, 0}, 0, 0},
  };
  // The counts of the last case show the preference. If w's message took the first old block with
  // an equal source, which is y's, the old block left over would carry w's text and could not pair
  // with y's message: 1 new and 1 fixed instead of none.
  for (const Case& c : cases) {
    MessageChanges changes = MessageChangesFind(MessageIdentitiesOf(c.before), c.after);
    EXPECT_EQ(changes.isNew, c.isNew) << c.what;
    EXPECT_EQ(changes.added, c.added) << c.what;
    EXPECT_EQ(changes.fixed, c.fixed) << c.what;
  }
}

// A run of fewer files fixes nothing in the others and finds nothing new in files the run
// before did not analyse; a message whose number is now disabled is no longer reported, not
// fixed.
TEST(MessageMatch, OnlyFilesOfBothRunsCountAndDisabledIsNotFixed) {
  // Two messages in a.f, one in b.f and one without a file; number 52 occurs in both files, so the
  // cases can limit by file and by number separately.
  const std::vector<MessageBlock> before{Msg("a.f", "SOLVE", 31, "x = y + 1"), Msg("a.f", "SOLVE", 52, "real :: t"),
                                         Msg("b.f", "MAIN", 52, "real :: u"), Msg("", "", 7, "FYI #7: No main")};
  const MessageIdentities previous = MessageIdentitiesOf(before);
  const MessageFiles ab{"a.f", "b.f"}, a{"a.f"}, ac{"a.f", "c.f"};
  MessagesOff off52;
  off52.off = {52};
  struct Case {
    const char* what;
    // The files of the run before, the files of this run, and the numbers this run leaves out. If
    // either file list is empty, the comparison isn't limited by file.
    MessageComparison how;
    std::vector<MessageBlock> after;
    std::vector<char> isNew;
    // An old message without a partner goes into one of `fixed` and `disabled` at most. With 52
    // disabled and both files run, the two 52s give 2 disabled and 0 fixed; with a.f alone, just
    // its own 52 counts, giving 1.
    long added, fixed, disabled;
  } cases[] = {
      {"the same files: all count", {ab, ab, {}}, {before[0]}, {0}, 0, 3, 0},
      {"neither names its files: all count", {{}, {}, {}}, {before[0]}, {0}, 0, 3, 0},
      {"one names no files: all count", {ab, {}, {}}, {before[0]}, {0}, 0, 3, 0},
      {"one file of two: b.f and the run's own message do not count", {ab, a, {}}, {before[0]}, {0}, 0, 1, 0},
      {"a file the run before did not analyse is not new",
       {ab, ac, {}}, {before[0], before[1], Msg("c.f", "C", 52, "real :: v"), Msg("", "", 9, "FYI #9: x")},
       {0, 0, 0, 0}, 0, 0, 0},
      {"52 disabled", {ab, ab, off52}, {before[0], before[3]}, {0, 0}, 0, 0, 2},
      {"52 disabled in one file of two", {ab, a, off52}, {before[0]}, {0}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    MessageChanges changes = MessageChangesFind(previous, c.after, c.how);
    // A message outside the files of both runs still has its flag, set to 0: the case with c.f
    // expects four flags for four messages.
    EXPECT_EQ(changes.isNew, c.isNew) << c.what;
    EXPECT_EQ(changes.added, c.added) << c.what;
    EXPECT_EQ(changes.fixed, c.fixed) << c.what;
    EXPECT_EQ(changes.disabled, c.disabled) << c.what;
  }
  EXPECT_EQ(MessageChangesText({{}, 0, 0, 317}), " (0 new, 0 fixed, 317 no longer reported (disabled))");
}

}  // namespace
