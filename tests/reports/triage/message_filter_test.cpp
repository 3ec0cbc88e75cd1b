// The message number field and the lines a filter hides.
#include <gtest/gtest.h>

#include "reports/triage/message_filter.h"

namespace {

// Commas, semicolons and blanks all separate words, and a trailing separator adds nothing. One
// leading minus sends a number to the hidden set, so " 31;52  -7 ," gives only {31, 52} and hidden
// {7}. Each row with an error expects both sets empty, so a bad word leaves no half-read filter.
TEST(MessageFilter, NumberFieldForms) {
  struct Case {
    const char* text;
    std::set<int> only, hidden;
    const char* error;
  } cases[] = {
      {"31, 52", {31, 52}, {}, ""},
      {"-31", {}, {31}, ""},
      {" 31;52  -7 ,", {31, 52}, {7}, ""},
      {"", {}, {}, ""},
      {"abc", {}, {}, "\"abc\" is not a message number"},
      {"31x", {}, {}, "\"31x\" is not a message number"},
      {"-", {}, {}, "\"-\" is not a message number"},
      {"--31", {}, {}, "\"--31\" is not a message number"},
      {"10-20", {}, {}, "\"10-20\" is a range: give the message numbers one by one"},
      {"0", {}, {}, "\"0\": message numbers run from 1 to 32000"},
      {"32001", {}, {}, "\"32001\": message numbers run from 1 to 32000"},
      {"99999999999999999999", {}, {}, "\"99999999999999999999\": message numbers run from 1 to 32000"},
  };
  for (const Case& c : cases) {
    MessageNumberField f = MessageNumberFieldParse(c.text);
    EXPECT_EQ(f.only, c.only) << c.text;
    EXPECT_EQ(f.hidden, c.hidden) << c.text;
    EXPECT_EQ(f.error, c.error) << c.text;
  }
}

TEST(MessageFilter, TenThousandNumbersMakeASaneFilter) {
  std::string text;
  // The remainder walks 1 to 5000 twice (i = 1 gives 2, i = 5000 gives 1, i = 5001 gives 2 again),
  // so 10000 words leave 5000 distinct numbers.
  for (int i = 1; i <= 10000; ++i) text += std::to_string(i % 5000 + 1) + ", ";
  MessageNumberField f = MessageNumberFieldParse(text);
  EXPECT_EQ(f.error, "");
  EXPECT_EQ(f.only.size(), 5000u);
  // A long bad word is quoted shortened.
  f = MessageNumberFieldParse(std::string(5000, 'x'));
  // The quoted word keeps its first 40 characters, and the dots stand inside the quotes.
  EXPECT_EQ(f.error, "\"" + std::string(40, 'x') + "...\" is not a message number");
}

TEST(MessageFilter, HiddenLinesJoinAdjacentBlocks) {
  auto block = [](int first, int last, MessageClass cls, int number) {
    MessageBlock b;
    b.first = first;
    b.last = last;
    b.cls = cls;
    b.number = number;
    return b;
  };
  const std::vector<MessageBlock> blocks{block(3, 8, MessageClass::Error, 31), block(9, 14, MessageClass::Warning, 52),
                                         block(15, 17, MessageClass::Warning, 53), block(20, 21, MessageClass::Fyi, 7)};
  MessageFilter f;
  EXPECT_TRUE(MessageHiddenLines(blocks, f, {}).empty());
  f.warnings = false;
  EXPECT_EQ(MessageHiddenLines(blocks, f, {}), (std::vector<std::pair<int, int>>{{9, 17}}));
  // Resetting the filter keeps each case to a single setting; otherwise the warnings switch above
  // would still hide blocks.
  f = {};
  f.only = {31};
  EXPECT_EQ(MessageHiddenLines(blocks, f, {}), (std::vector<std::pair<int, int>>{{9, 17}, {20, 21}}));
  f = {};
  f.hidden = {31, 7};
  EXPECT_EQ(MessageHiddenLines(blocks, f, {}), (std::vector<std::pair<int, int>>{{3, 8}, {20, 21}}));
  f = {};
  f.newOnly = true;
  // The flags run parallel to the blocks. Blocks 0 and 2 are not new and get hidden, and the
  // visible block 1 keeps their ranges apart.
  EXPECT_EQ(MessageHiddenLines(blocks, f, {0, 1, 0, 1}), (std::vector<std::pair<int, int>>{{3, 8}, {15, 17}}));
  // Marking is the reverse: blocks flagged 1 are returned, with touching ones joined in the same
  // way.
  EXPECT_EQ(MessageMarkedLines(blocks, {0, 1, 1, 0}), (std::vector<std::pair<int, int>>{{9, 17}}));
}

}  // namespace
