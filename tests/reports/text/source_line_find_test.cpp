// Finding the line that the analysis report quotes in a file edited since the analysis.
#include "reports/text/source_line_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The report quotes line 5 ("  x = 1" as the analyzer writes it); the file as it is now.
TEST(SourceQuotedLine, TheQuotedTextNearItsNumber) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    std::string quote;
    // The expected line number counts from 1, and 0 means the quote was not found.
    int found;
  };
  std::string lines;
  for (int n = 1; n <= 200; ++n) lines += "  y" + std::to_string(n) + " = 0\n";
  auto with = [&](int at, const std::string& line) {
    std::string t;
    // The other lines all differ from "x = 1", so the quote can match only at the chosen place,
    // and the text keeps its 200 lines wherever that is.
    for (int n = 1; n <= 200; ++n) t += n == at ? line + "\n" : "  y" + std::to_string(n) + " = 0\n";
    return t;
  };
  const std::vector<Case> cases = {
      {"Unchanged", with(5, "x = 1"), 5, "  x = 1", 5},
      {"TabsAndBlanksCompareAsOneBlank", with(5, "\tx  =\t1   "), 5, "          x = 1", 5},
      {"MovedDown", with(8, "x = 1"), 5, "  x = 1", 8},
      {"MovedUpToTheFirstLine", with(1, "x = 1"), 5, "  x = 1", 1},
      {"AsFarAsItLooks", with(5 + kSourceLineReach, "x = 1"), 5, "  x = 1", 5 + kSourceLineReach},
      {"FartherIsNotFound", with(6 + kSourceLineReach, "x = 1"), 5, "  x = 1", 0},
      {"NearestOfTwo", with(9, "x = 1").replace(0, 0, "x = 1\n"), 6, "  x = 1", 10},
      {"Gone", lines, 5, "  x = 1", 0},
      {"APartOfALongLine", with(7, "call f(" + std::string(500, 'a') + ")"), 5, "  ..." + std::string(300, 'a') + "...", 7},
      {"ABlankLine", with(6, "   \t"), 5, "  (blank line)", 6},
      {"PastTheEnd", with(199, "x = 1"), 230, "  x = 1", 199},
      {"FileShorterThanTheLine", "x = 1", 9999999, "  x = 1", 0},
      {"HugeLineNumber", lines, 2147483647, "  x = 1", 0},
      {"EmptyQuote", lines, 5, "  ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SourceQuotedLineFind(c.text, c.line, c.quote), c.found);
  }
}

}  // namespace
