/*
 * Checks the shape of generated codes and the range of the random numbers, with fixed seeds.
 */
#include <gtest/gtest.h>

#include <set>

#include "random.h"

namespace {

// Six groups of five take 6 * 5 + 5 = 35 characters, with blanks at indexes 5, 11 and so on.
bool CodeHasShape(const std::string& code, int groups, int length) {
  if (static_cast<int>(code.size()) != groups * length + groups - 1) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const bool blank = (i + 1) % static_cast<std::size_t>(length + 1) == 0;
    const char c = code[i];
    if (blank ? c != ' ' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

TEST(CodeFake, GroupsOfDigitsAndCapitals) {
  UtilRand r;
  UtilRandSeed(r, 12345);
  EXPECT_TRUE(CodeHasShape(UtilCodeFakeGet(r, 6, 5), 6, 5));
  // Settings out of range, here -1 and 101, fall back to four groups of four.
  EXPECT_TRUE(CodeHasShape(UtilCodeFakeGet(r, -1, 101), 4, 4));
  EXPECT_TRUE(CodeHasShape(UtilCodeFakeGet(r, 1, 100), 1, 100));
  EXPECT_EQ(UtilCodeFakeGet(r, 0, 5), "");
}

TEST(RandGet, StaysInRangeAndCoversIt) {
  UtilRand r;
  UtilRandSeed(r, 1);
  std::set<long> seen;
  for (int i = 0; i < 2000; ++i) {
    const long v = UtilRandGet(r, 36);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 36);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 36u);
  EXPECT_EQ(UtilRandGet(r, 1), 0);
  EXPECT_EQ(UtilRandGet(r, 0), 0);
}

}  // namespace
