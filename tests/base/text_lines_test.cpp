#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "base/text_lines.h"

TEST(TextLines, LfAndCrLfEndsAndNoLineForTheFinalEnd) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(TextLines(""), Lines{});
  EXPECT_EQ(TextLines("\n"), Lines{""});
  EXPECT_EQ(TextLines("a\r\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(TextLines("a\n\nb\r\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(TextLines("a\rb\r\r\n"), (Lines{"a\rb\r"}));
  EXPECT_EQ(TextSplit("", ','), Lines{""});
  EXPECT_EQ(TextSplit(",a,", ','), (Lines{"", "a", ""}));
}

TEST(TextLines, LineFeedRunsKeepAtMostOneEmptyLine) {
  EXPECT_EQ(TextLineFeedRunsCollapse("a\n\n\n\nb\n\nc\n"), "a\n\nb\n\nc\n");
  EXPECT_EQ(TextLineFeedRunsCollapse("\n\n\n"), "\n\n");
  EXPECT_EQ(TextLineFeedRunsCollapse("a\r\n\r\n\r\nb"), "a\r\n\r\n\r\nb");
}
