/*
 * Checks the helpers that fold, compare and search without regard to ASCII case, and those that
 * trim a set of characters from both ends.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "base/text_case.h"

TEST(TextCaseTest, FoldsAsciiOnlyAndComparesIgnoringCase) {
  EXPECT_EQ(TextLowerCopy("SubRoutine_9 \xC9"), "subroutine_9 \xC9");
  EXPECT_EQ(TextUpperCopy("use m"), "USE M");
  EXPECT_TRUE(TextEqualNoCase("Module", "mODULE"));
  EXPECT_FALSE(TextEqualNoCase("Module", "Modules"));
  EXPECT_TRUE(TextStartsNoCase("INCLUDE 'a.h'", "include"));
  EXPECT_FALSE(TextStartsNoCase("INC", "include"));
  // Place 4 lies past the end of a 3-byte text, so even an empty needle fails there.
  EXPECT_FALSE(TextAtNoCase("abc", 4, ""));
}

TEST(TextCaseTest, FindsIgnoringCaseFromAPlace) {
  struct Case {
    std::string_view text, needle;
    std::size_t from, found;
  } cases[] = {
      {"Cross Reference", "reference", 0, 6},
      {"xX xx", "XX", 1, 3},
      {"abc", "", 3, 3},
      {"abc", "", 4, std::string_view::npos},
      {"ab", "abc", 0, std::string_view::npos},
      {"a-b A-B", "a-b", 1, 4},
      {"123", "4", 0, std::string_view::npos},
  };
  // Searching "xX xx" from 1 passes over the match at 0 and finds the one at 3.
  for (const Case& c : cases)
    EXPECT_EQ(TextFindNoCase(c.text, c.needle, c.from), c.found) << c.text << " / " << c.needle;
}

TEST(TextCaseTest, TrimsTheGivenSet) {
  EXPECT_EQ(TextTrimView(" \tx y\t "), "x y");
  EXPECT_EQ(TextTrimView(" \t "), "");
  EXPECT_EQ(TextTrim("--a--", "-"), "a");
  EXPECT_EQ(TextTrimView("\nx\n"), "\nx\n");
  EXPECT_EQ(TextTrimView("\v\f\r\n\t x\ty \n\r\f\v", kTextSpace), "x\ty");
  // Trimming from the end stops at the line feed, which kTextLineSpace leaves out, so "x\n"
  // remains.
  EXPECT_EQ(TextTrimView("\v\f\r\t x\n \r\f\v", kTextLineSpace), "x\n");
  for (char c : kTextSpace) EXPECT_TRUE(TextIsSpace(c));
  EXPECT_FALSE(TextIsSpace('\0'));
  EXPECT_FALSE(TextIsSpace('x'));
}
