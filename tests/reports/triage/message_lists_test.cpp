// The project's lists of messages to disable and enable: which numbers a run leaves out, and
// a number moved from one list to the other.
#include <gtest/gtest.h>

#include "reports/triage/message_lists.h"

namespace {

TEST(MessageLists, DisableListTakesANumberOnce) {
  struct Case {
    const char* list;
    int number;
    const char* expected;
  } cases[] = {
      {"", 31, "31"},
      {"   ", 31, "31"},
      {"76 207", 31, "76 207 31"},
      {"76 207 ", 31, "76 207 31"},
      {"76 31 207", 31, "76 31 207"},
      {"-O31", 31, "-O31"},
      {"-O=31 7", 31, "-O=31 7"},
      {"310 131", 31, "310 131 31"},
      {"all", 31, "all 31"},
      {"76,31", 31, "76,31"},  // the run splits at commas too
  };
  for (const Case& c : cases) EXPECT_EQ(MessageListAdd(c.list, c.number), c.expected) << c.list;
}

TEST(MessageLists, RemovingANumberKeepsTheOtherWordsAsWritten) {
  struct Case {
    const char* list;
    const char* expected;
  } cases[] = {
      {"31", ""},
      {"76 31 207", "76 207"},
      {"76 207 31", "76 207"},
      {"31 76", "76"},
      {"76, 31, 207", "76, 207"},
      {"-O+31 -O+=31 -O=31 -O31 7", "7"},
      {"31 31", ""},
      {"310 131 -31 all", "310 131 -31 all"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageListRemove(c.list, 31), c.expected) << c.list;
}

// One change moves the number: disabling takes it out of the enable list (which the run
// gives after the disable list, so it would win), enabling out of the disable list.
TEST(MessageLists, DisableAndEnableMoveTheNumberBetweenTheLists) {
  MessageLists lists = MessageListsDisable({"76 207", "12 31"}, 31);
  EXPECT_EQ(lists.disable, "76 207 31");
  EXPECT_EQ(lists.enable, "12");
  EXPECT_TRUE(MessagesOffOf(lists).Off(31));
  lists = MessageListsEnable(lists, 31);
  EXPECT_EQ(lists.disable, "76 207");
  EXPECT_EQ(lists.enable, "12 31");
  EXPECT_FALSE(MessagesOffOf(lists).Off(31));
}

TEST(MessageLists, NumbersTheRunLeavesOut) {
  struct Case {
    MessageLists lists;
    std::vector<int> off;  // of 7, 31, 52
  } cases[] = {
      {{"", ""}, {}},
      {{"31 -O52", ""}, {31, 52}},
      {{"31 52", "-O+31"}, {52}},    // the enable list wins
      {{"all", "7"}, {31, 52}},
      {{"-Oall", ""}, {7, 31, 52}},
      {{"31", "all"}, {}},
      {{"x31 +7", ""}, {}},          // not numbers: the run refuses them
  };
  for (const Case& c : cases) {
    const MessagesOff off = MessagesOffOf(c.lists);
    std::vector<int> got;
    for (int n : {7, 31, 52})
      if (off.Off(n)) got.push_back(n);
    EXPECT_EQ(got, c.off) << c.lists.disable << " / " << c.lists.enable;
  }
}

}  // namespace
