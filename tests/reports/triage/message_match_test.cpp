// New and fixed messages between two runs: a table of changes to one report.
#include <gtest/gtest.h>

#include "reports/triage/message_match.h"

namespace {

// Sets just the four fields that identify a message here; line positions keep their defaults, so
// no row depends on where a message stands.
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
    // One flag for each block of `after`, in the same order.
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
  // The same identities serve every row, so matching in one call must not use them up for the
  // next. Within a call, though, a match counts once: with one copy before and two after, the
  // first copy is old and the second new.
  const MessageIdentities previous = MessageIdentitiesOf(before);
  for (const Case& c : cases) {
    MessageChanges changes = MessageChangesFind(previous, c.after);
    // A changed source line counts on both sides: "x = y + 2" is one new message, and the vanished
    // "x = y + 1" is one fixed.
    EXPECT_EQ(changes.isNew, c.isNew) << c.what;
    EXPECT_EQ(changes.added, c.added) << c.what;
    EXPECT_EQ(changes.fixed, c.fixed) << c.what;
  }
  // The text comes from the two counts alone; the empty flag list does not matter.
  EXPECT_EQ(MessageChangesText({{}, 5, 3}), " (5 new, 3 fixed)");
}

}  // namespace
