/*
 * Checks how a carriage return or line feed in a text is detected and how the message shows it
 * escaped.
 */
#include <gtest/gtest.h>

#include "base/line_break.h"

TEST(LineBreakTest, FindsAndShowsCarriageReturnsAndLineFeeds) {
  EXPECT_FALSE(TextLineBreakQuery("/home/u/a b.f90"));
  EXPECT_TRUE(TextLineBreakQuery("x\n[other settings]"));
  EXPECT_TRUE(TextLineBreakQuery("x\ry"));
  // The form feed is shown escaped too.
  EXPECT_EQ(TextLineBreakMessage("The file name", "x\n[s]\r\f"),
            "The file name\n\"x\\n[s]\\r\\f\"\ncontains a line break, which can't be stored");
}
