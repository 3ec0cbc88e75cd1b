// The status line's progress text, read from the end of the analyzer's console file.
#include <gtest/gtest.h>

#include <string>

#include "analysis/run/run_execute.h"

namespace {

TEST(AnalyzerProgressText, TheLastCompleteProgressLineOrNothing) {
  // The name is 98 characters long: 56 of folders, 40 of "d" and ".f". The case that uses it
  // expects "..." and the last 57, so the shown name comes to 60.
  const std::string longName = "/very/long/folder/name/that/goes/on/and/on/for/ever/SRC/" + std::string(40, 'd') + ".f";
  const struct {
    std::string tail;
    // False means the tail may begin in the middle of a line, so its first line is dropped even
    // when it looks complete: the "7 of 9" line counts after "x\n" but not on its own.
    bool whole;
    std::string shown;
  } cases[] = {
      {"banner\nAnalyzing 812 of 2016: SRC/zgesvd.f\n", true, "Analyzing 812 of 2016: SRC/zgesvd.f"},
      {"Analyzing 1 of 2: a.f\nAnalyzing 2 of 2: b.f\nbrask: 0 errors\n", true, "Analyzing 2 of 2: b.f"},
      {"Analyzing 1 of 2: a.f\r\n", true, "Analyzing 1 of 2: a.f"},
      // A line still being written, and a first line that may be cut, do not count.
      {"Analyzing 1 of 2: a.f\nAnalyzing 2 of 2: b", true, "Analyzing 1 of 2: a.f"},
      {"ing 7 of 9: cut.f\n", false, ""},
      {"Analyzing 7 of 9: cut.f\n", false, ""},
      {"x\nAnalyzing 7 of 9: whole.f\n", false, "Analyzing 7 of 9: whole.f"},
      // Garbage.
      {"", true, ""},
      {"\n\n\n", true, ""},
      {"Analyzing x of 2: a.f\n", true, ""},
      {"Analyzing 1 of 2 a.f\n", true, ""},
      {"Analyzing 1 of 2: \n", true, ""},
      {"Analyzing 12345678901 of 2: a.f\n", true, ""},
      {"analyzing 1 of 2: a.f\n", true, ""},
      {"Analyzing 1 of 2: a\x01" "b\x7f.f\n", true, "Analyzing 1 of 2: a?b?.f"},
      {"Analyzing 1 of 2: " + longName + "\n", true, "Analyzing 1 of 2: ..." + longName.substr(longName.size() - 57)},
      {std::string(1 << 20, 'x'), false, ""},
      {std::string(4000, 'x') + "\n", false, ""},
  };
  for (const auto& c : cases) {
    // Cut short because one of the tails is a megabyte long.
    SCOPED_TRACE(c.tail.substr(0, 80));
    EXPECT_EQ(AnalyzerProgressText(c.tail, c.whole), c.shown);
  }
}

TEST(AnalyzerProgressText, ACutNeverSplitsACharacter) {
  std::string name;
  // Eighty bytes in all, so the name has to be shortened. Keeping exactly the last 57 would start
  // at byte 23, the second half of a character.
  for (int i = 0; i < 40; ++i) name += "\xc3\xa9";  // two bytes each
  const std::string shown = AnalyzerProgressText("Analyzing 1 of 1: " + name + "\n", true);
  const std::string clipped = shown.substr(std::string("Analyzing 1 of 1: ...").size());
  ASSERT_FALSE(clipped.empty());
  // In UTF-8 a byte whose top two bits are 10 continues a character and cannot begin one.
  EXPECT_NE(static_cast<unsigned char>(clipped.front()) & 0xC0, 0x80);
  EXPECT_EQ(clipped.size() % 2, 0u);
}

}  // namespace
