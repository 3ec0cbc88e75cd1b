// The analysis messages of one file for the source view's margin, from the analysis report
// as the analyzer writes it and the links its markup made.
#include "reports/text/source_messages.h"

#include <gtest/gtest.h>


namespace {

// The line counts from 1 within the report, the file is an index into the list of names, and the
// target is the source line, with -1 for none. The columns and colour are the same in every link
// here.
ReportLink Link(int line, std::uint32_t file, std::int64_t target) {
  return {.line = line, .from = 0, .to = 1, .file = file, .colour = 0, .targetLine = target};
}

TEST(SourceMessages, MessagesOfTheFileByLineMostSevereClassFirst) {
  // The numbers at the right are the report's own line numbers, which the links below refer to.
  const std::string report =
      "/s/a.f90:MAIN line 3:\n"                    // 1
      "  x = y\n"                                  // 2
      ">     ^\n"                                  // 3
      "  WARNING #12: y is used before it is set\n"// 4
      "      in MAIN\n"                            // 5
      "\n"                                         // 6
      "/s/b.f90:SUB line 3:\n"                     // 7
      "  z = 1\n"                                  // 8
      ">  ^\n"                                     // 9
      "  ERROR #1: other file\n"                   // 10
      "\n"                                         // 11
      "/s/a.f90:MAIN line 3:\n"                    // 12
      "  x = y\n"                                  // 13
      ">  ^\n"                                     // 14
      "  ERROR #7: x is not declared\n"            // 15
      "\n"                                         // 16
      "/s/a.f90:MAIN line 9:\n"                    // 17
      "  FYI #3: a note\n";                        // 18
  const std::vector<std::string> files = {"/s/a.f90", "/s/b.f90"};
  const std::vector<ReportLink> links = {Link(1, 0, 3), Link(7, 1, 3), Link(12, 0, 3), Link(17, 0, 9)};
  const auto messages =
      SourceMessagesOf(report, links, files, [](const std::string& f) { return f == "/s/a.f90"; });
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].line, 3);
  // The class is the most severe of the merged blocks, not that of the first: the WARNING comes
  // earlier in the report, yet the ERROR decides.
  EXPECT_EQ(messages[0].cls, SourceMessageClass::Error);
  // The text keeps the report's order, with a blank line between messages. The location, the
  // quoted source and the pointer line are left out, and continuation lines such as "in MAIN" lose
  // their indentation.
  EXPECT_EQ(messages[0].text, "WARNING #12: y is used before it is set\nin MAIN\n\nERROR #7: x is not declared");
  EXPECT_EQ(messages[1].line, 9);
  EXPECT_EQ(messages[1].cls, SourceMessageClass::Fyi);
  EXPECT_EQ(messages[1].text, "FYI #3: a note");
}

TEST(SourceMessages, NoMatchingFileOrBadLinksGiveNothing) {
  const std::string report = "/s/a.f90:MAIN line 3:\n  ERROR #1: x\n";
  const std::vector<std::string> files = {"/s/a.f90"};
  // Accepts every file, so an empty result below can come only from the links.
  auto all = [](const std::string&) { return true; };
  EXPECT_TRUE(SourceMessagesOf(report, {Link(1, 0, 3)}, files, [](const std::string&) { return false; }).empty());
  // A link past the report's end, to a file index that does not exist, or without a line.
  EXPECT_TRUE(SourceMessagesOf(report, {Link(40, 0, 3), Link(1, 5, 3), Link(1, 0, -1)}, files, all).empty());
  // The same report with a good link does give its message, which shows that the empty results
  // above are not due to the report. If there were none, at(0) would throw and fail the test
  // instead of reading past the end.
  EXPECT_EQ(SourceMessagesOf(report, {Link(1, 0, 3)}, files, all).at(0).cls, SourceMessageClass::Error);
}

TEST(SourceMessages, EachMessageOnceWithItsQuoteAndCount) {
  const std::string report =
      "/s/a.f90:P line 4:\n"                      // 1  an include location: two location lines
      "/s/a.f90:P line 4.2 (/s/b.inc):\n"         // 2
      "  call s(x)\n"                             // 3
      ">       ^\n"                                // 4
      "  ERROR #7: x is not declared\n"           // 5
      "\n"                                        // 6
      "/s/c.f90:P line 9:\n"                      // 7  the same include line from another source
      "/s/c.f90:P line 9.2 (/s/b.inc):\n"         // 8
      "  call s(x)\n"                             // 9
      ">       ^\n"                                // 10
      "  ERROR #7: x is not declared\n"           // 11
      "\n"                                        // 12
      "/s/a.f90:P line 4:\n"                      // 13 a message that is part of another one's text
      "/s/a.f90:P line 4.2 (/s/b.inc):\n"         // 14
      "  call s(x)\n"                             // 15
      ">  ^\n"                                     // 16
      "  ERROR #7: x is not\n"                    // 17
      "\n"                                        // 18
      "/s/a.f90:P line 5:\n"                      // 19 without a pointer
      "/s/a.f90:P line 5.3 (/s/b.inc):\n"         // 20
      "  FYI #3: a note\n";                       // 21
  const std::vector<std::string> files = {"/s/b.inc"};
  // Both location lines of a block carry a link to the same source line, so one block is reached
  // twice and must still give its message once.
  const std::vector<ReportLink> links = {Link(1, 0, 2),  Link(2, 0, 2),  Link(7, 0, 2), Link(8, 0, 2),
                                         Link(13, 0, 2), Link(14, 0, 2), Link(19, 0, 3), Link(20, 0, 3)};
  const auto messages = SourceMessagesOf(report, links, files, [](const std::string&) { return true; });
  ASSERT_EQ(messages.size(), 2u);
  // The message from c.f90 repeats the first and is dropped. The third is a leading part of the
  // first but a message of its own, so looking for it inside the text gathered so far would
  // wrongly lose it.
  EXPECT_EQ(messages[0].text, "ERROR #7: x is not declared\n\nERROR #7: x is not");
  EXPECT_EQ(messages[0].count, 2);
  // The quote keeps the report's indentation, unlike the message text.
  EXPECT_EQ(messages[0].quote, "  call s(x)");
  // Without a pointer line nothing marks a quoted source line, so just the first location line is
  // removed and the second stays as part of the text.
  EXPECT_EQ(messages[1].text, "/s/a.f90:P line 5.3 (/s/b.inc):\nFYI #3: a note");
  EXPECT_EQ(messages[1].count, 1);
  EXPECT_EQ(messages[1].quote, "");
}

}  // namespace
