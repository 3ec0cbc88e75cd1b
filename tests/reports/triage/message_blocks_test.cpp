// The message blocks and counts of analysis reports as the analyzer writes them, and of
// reports that are cut short, garbled or very large.
#include <gtest/gtest.h>

#include "reports/triage/message_blocks.h"

namespace {

const char* kReport =
    ">>> Source analysis: /src/heat.f90\n"
    "\n"
    "/src/heat.f90:SOLVE line 12:\n"
    "  x = y + 1\n"
    ">     ^\n"
    "  ERROR #31: Variable Y is used before it is set; it is\n"
    "      declared at line 3\n"
    "\n"
    "/src/heat.f90:SOLVE line 20:\n"
    "/src/heat.f90:SOLVE line 20.4 (grid.inc):\n"
    "  real :: t\n"
    "> ^\n"
    "  WARNING #52: Variable T is never used\n"
    "\n"
    "Global checking:\n"
    "\n"
    "  FYI #7: No main program\n"
    "\n"
    ">>> Summary: 1 error, 1 warning, 1 FYI in 1 file\n";

TEST(MessageBlocks, AReportGivesItsBlocksWithPlaceNumberAndSource) {
  auto blocks = MessageBlocksParse(kReport);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].first, 3);
  EXPECT_EQ(blocks[0].last, 8);  // through the empty line that ends it
  EXPECT_EQ(blocks[0].head, 6);
  EXPECT_EQ(blocks[0].cls, MessageClass::Error);
  EXPECT_EQ(blocks[0].number, 31);
  EXPECT_EQ(blocks[0].file, "/src/heat.f90");
  EXPECT_EQ(blocks[0].unit, "SOLVE");
  EXPECT_EQ(blocks[0].line, 12);
  EXPECT_EQ(blocks[0].source, "x = y + 1");
  // The wrapped message as one line.
  EXPECT_EQ(blocks[0].message, "ERROR #31: Variable Y is used before it is set; it is declared at line 3");
  EXPECT_EQ(blocks[1].first, 9);
  EXPECT_EQ(blocks[1].last, 14);
  EXPECT_EQ(blocks[1].cls, MessageClass::Warning);
  EXPECT_EQ(blocks[1].source, "real :: t");
  EXPECT_EQ(blocks[1].line, 20);  // the message's own line, not the include location's
  // Without a location: the message lines alone, matched by the message line.
  EXPECT_EQ(blocks[2].first, 17);
  EXPECT_EQ(blocks[2].last, 18);
  EXPECT_EQ(blocks[2].cls, MessageClass::Fyi);
  EXPECT_EQ(blocks[2].file, "");
  EXPECT_EQ(blocks[2].line, 0);
  EXPECT_EQ(blocks[2].source, "FYI #7: No main program");
  EXPECT_EQ(blocks[2].message, "FYI #7: No main program");
  EXPECT_EQ(MessageCountsOf(kReport, blocks), (MessageCounts{1, 1, 1}));
  EXPECT_EQ(MessageCountsText({1, 1, 1}), "1 error, 1 warning, 1 FYI");
  EXPECT_EQ(MessageCountsText({2, 14, 3}), "2 errors, 14 warnings, 3 FYIs");
  EXPECT_EQ(MessageCountsText({0, 0, 0}), "0 errors, 0 warnings, 0 FYIs");
}

// The summary's counts are the analyzer's own; without a usable summary the blocks count.
TEST(MessageBlocks, SummaryLineFormsAndTheirFallback) {
  struct Case {
    const char* summary;
    MessageCounts expected;
  } cases[] = {
      {">>> Summary: 2 errors, 14 warnings, 3 FYIs in 4 files\n", {2, 14, 3}},
      {">>> Summary: 0 errors, 0 warnings, 0 FYIs in 1 file", {0, 0, 0}},
      {">>> Summary: 2 errors, lots of warnings\n", {1, 1, 1}},               // garbled
      {">>> Summary: 99999999999999999999 errors, 1 warning, 1 FYI\n", {1, 1, 1}},  // too long
      {"", {1, 1, 1}},                                                         // missing
  };
  std::string body(kReport);
  body = body.substr(0, body.find(">>> Summary"));
  for (const Case& c : cases) {
    const std::string text = body + c.summary;
    EXPECT_EQ(MessageCountsOf(text, MessageBlocksParse(text)), c.expected) << c.summary;
  }
}

TEST(MessageBlocks, CutShortOrOddTextsStayUsable) {
  // Cut inside the second block: the last block ends with the text.
  std::string cut(kReport);
  cut = cut.substr(0, cut.find("  WARNING #52") + 20);
  auto blocks = MessageBlocksParse(cut);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1].last, 13);
  // A head line right after other text: no location, only its own lines.
  blocks = MessageBlocksParse("some text\n  ERROR #4: bad\n  WARNING #5: worse\n");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].first, 2);
  EXPECT_EQ(blocks[0].last, 2);
  EXPECT_EQ(blocks[1].first, 3);
  // Not head lines: no indent, no number, no colon.
  EXPECT_TRUE(MessageBlocksParse("ERROR #4: x\n  ERROR #: x\n  ERROR #12 x\n  FYI #x: y\n").empty());
  EXPECT_TRUE(MessageBlocksParse("").empty());
  EXPECT_TRUE(MessageBlocksParse(std::string(1000, '\n')).empty());
}

// A block is read from the report's structure: a quoted source line or a message's wrapped
// text that reads like a head is no head; a page heading before a location is not the block's.
TEST(MessageBlocks, QuotedLinesAndWrappedTextNeverPoseAsHeads) {
  const std::string longLine = "    ERROR #52: " + std::string(130, 'x');
  const std::string text =
      "/src/a.f90:MAIN line 3:\n"              // 1  warning block 1-5
      "  " + longLine + "\n"
      "> ^\n"
      "  WARNING #21: Line is longer than 132 characters\n"
      "\n"
      "KELVANE  Analysis Report   2027-01-03 01:00   Page 2\n"
      "/src/a.f90:MAIN line 4:\n"              // 7  error block 7-12
      "  call s(1)\n"
      ">      ^\n"
      "  ERROR #31: The argument differs from the one the unit expects:\n"
      "      ERROR #52: is its own text here\n"
      "\n"
      "  FYI #7: No main program\n";          // 13
  auto blocks = MessageBlocksParse(text);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].cls, MessageClass::Warning);
  EXPECT_EQ(blocks[0].number, 21);
  EXPECT_EQ(blocks[0].first, 1);
  EXPECT_EQ(blocks[0].head, 4);
  EXPECT_EQ(blocks[0].last, 5);
  EXPECT_EQ(blocks[0].file, "/src/a.f90");
  EXPECT_EQ(blocks[0].source, longLine.substr(4));
  EXPECT_EQ(blocks[1].number, 31);
  EXPECT_EQ(blocks[1].first, 7);
  EXPECT_EQ(blocks[1].last, 12);
  EXPECT_EQ(blocks[1].source, "call s(1)");
  EXPECT_EQ(blocks[2].number, 7);
  EXPECT_EQ(blocks[2].first, 13);
  EXPECT_EQ(MessageBlocksCount(blocks), (MessageCounts{1, 1, 1}));
}

TEST(MessageBlocks, TheFilesAReportAnalysed) {
  EXPECT_EQ(MessageFilesAnalysed(kReport), (MessageFiles{"/src/heat.f90"}));
  EXPECT_EQ(MessageFilesAnalysed(">>> Source analysis: /a b.f90\nx\n>>> Source analysis: /c.f90\n"
                                 "  >>> Source analysis: /quoted.f90\n>>> Source analysis: /a b.f90"),
            (MessageFiles{"/a b.f90", "/c.f90"}));
  EXPECT_TRUE(MessageFilesAnalysed("no files\n").empty());
}

TEST(MessageBlocks, FourHundredThousandMessages) {
  std::string text;
  const std::string block = "/a.f:U line 1:\n  x\n> ^\n  WARNING #3: w\n\n";
  text.reserve(block.size() * 400000);
  for (int i = 0; i < 400000; ++i) text += block;
  auto blocks = MessageBlocksParse(text);
  ASSERT_EQ(blocks.size(), 400000u);
  EXPECT_EQ(blocks.back().last, 2000000);
  EXPECT_EQ(MessageCountsOf(text, blocks), (MessageCounts{0, 400000, 0}));
}

}  // namespace
