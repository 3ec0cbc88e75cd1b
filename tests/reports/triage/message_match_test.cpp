// New and fixed messages between two runs: a table of changes to one report.
#include <gtest/gtest.h>

#include "reports/triage/message_match.h"

namespace {

MessageBlock Msg(const char* file, const char* unit, int number, const char* source) {
  MessageBlock b;
  b.file = file;
  b.unit = unit;
  b.number = number;
  b.source = source;
  return b;
}

TEST(MessageMatch, NewAndFixedByFileUnitNumberAndSource) {
  const std::vector<MessageBlock> before{Msg("a.f", "SOLVE", 31, "x = y + 1"), Msg("a.f", "SOLVE", 52, "real :: t"),
                                         Msg("b.f", "MAIN", 7, "call solve")};
  struct Case {
    const char* what;
    std::vector<MessageBlock> after;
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
  const MessageIdentities previous = MessageIdentitiesOf(before);
  for (const Case& c : cases) {
    MessageChanges changes = MessageChangesFind(previous, c.after);
    EXPECT_EQ(changes.isNew, c.isNew) << c.what;
    EXPECT_EQ(changes.added, c.added) << c.what;
    EXPECT_EQ(changes.fixed, c.fixed) << c.what;
  }
  EXPECT_EQ(MessageChangesText({{}, 5, 3}), " (5 new, 3 fixed)");
}

// A run of fewer files fixes nothing in the others and finds nothing new in files the run
// before did not analyse; a message whose number is now disabled is no longer reported, not
// fixed.
TEST(MessageMatch, OnlyFilesOfBothRunsCountAndDisabledIsNotFixed) {
  const std::vector<MessageBlock> before{Msg("a.f", "SOLVE", 31, "x = y + 1"), Msg("a.f", "SOLVE", 52, "real :: t"),
                                         Msg("b.f", "MAIN", 52, "real :: u"), Msg("", "", 7, "FYI #7: No main")};
  const MessageIdentities previous = MessageIdentitiesOf(before);
  const MessageFiles ab{"a.f", "b.f"}, a{"a.f"}, ac{"a.f", "c.f"};
  MessagesOff off52;
  off52.off = {52};
  struct Case {
    const char* what;
    MessageComparison how;
    std::vector<MessageBlock> after;
    std::vector<char> isNew;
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
    EXPECT_EQ(changes.isNew, c.isNew) << c.what;
    EXPECT_EQ(changes.added, c.added) << c.what;
    EXPECT_EQ(changes.fixed, c.fixed) << c.what;
    EXPECT_EQ(changes.disabled, c.disabled) << c.what;
  }
  EXPECT_EQ(MessageChangesText({{}, 0, 0, 317}), " (0 new, 0 fixed, 317 no longer reported (disabled))");
}

}  // namespace
