#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

TEST(TextLines, LineFeedCountReadsEveryByteOfAWord) {
  // Line feeds at both ends of eight-byte words, next to bytes one bit away from a line feed
  // (0x0B, 0x08, 0x8A) and to zero bytes, and in the tail after the last whole word. Each
  // start shifts the word boundaries by one more byte.
  static const char kBytes[] = "\n\x0B\x08\x8A\0\n\n\nabc\ndef\n\0\x8A\n";
  const std::string text(kBytes, sizeof kBytes - 1);
  for (std::size_t start = 0; start < text.size(); ++start) {
    const std::string_view tail = std::string_view(text).substr(start);
    EXPECT_EQ(TextLineFeedCount(tail), static_cast<std::size_t>(std::count(tail.begin(), tail.end(), '\n')))
        << "from byte " << start;
  }
  EXPECT_EQ(TextLineFeedCount(""), 0u);
  EXPECT_EQ(TextLineFeedCount(std::string(64, '\n')), 64u);
}
