// The analyzer's progress lines of its steps after the files, as the status line shows them.
#include <gtest/gtest.h>

#include <string>

#include "analysis/run/progress_line.h"
#include "analysis/run/run_execute.h"

namespace {

TEST(AnalyzerStepProgressText, CountedStepLinesOnly) {
  const struct {
    std::string line;
    std::string shown;
  } cases[] = {
      {"Resolving 12 of 800 units", "Resolving 12 of 800 units"},
      {"Resolving 800 of 800 units", "Resolving 800 of 800 units"},
      {"Cross-referencing 1 of 4 names", "Cross-referencing 1 of 4 names"},
      {"Resolving 1234567890 of 1234567890 units", "Resolving 1234567890 of 1234567890 units"},
      // Each step with its own noun, whole words, counts of digits only.
      {"Resolving 1 of 4 names", ""},
      {"Cross-referencing 1 of 4 units", ""},
      {"Resolving 12 of 800 units ", ""},
      {"Resolving 12 of 800 unitsx", ""},
      {" Resolving 12 of 800 units", ""},
      {"resolving 12 of 800 units", ""},
      {"Resolving  12 of 800 units", ""},
      {"Resolving of 800 units", ""},
      {"Resolving 12 of units", ""},
      {"Resolving x of 800 units", ""},
      {"Resolving 12345678901 of 800 units", ""},
      {"Resolving -1 of 800 units", ""},
      {"Analyzing 1 of 2: a.f", ""},
      {"brask: 0 errors, 0 warnings, 0 FYIs", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AnalyzerStepProgressText(c.line), c.shown) << c.line;
}

// The status line follows the last progress line of the console's tail, a file's or a step's.
TEST(AnalyzerStepProgressText, StatusTakesTheLastProgressLineOfEitherKind) {
  const struct {
    std::string tail;
    std::string shown;
  } cases[] = {
      {"Analyzing 2 of 2: b.f\nResolving 1 of 3 units\n", "Resolving 1 of 3 units"},
      {"Resolving 3 of 3 units\nCross-referencing 4 of 9 names\nbrask: 0 errors\n", "Cross-referencing 4 of 9 names"},
      {"Resolving 3 of 3 units\nAnalyzing 2 of 2: b.f\n", "Analyzing 2 of 2: b.f"},
      {"Analyzing 2 of 2: b.f\nResolving 1 of 3 un", "Analyzing 2 of 2: b.f"},  // a line still being written
  };
  for (const auto& c : cases) EXPECT_EQ(AnalyzerProgressText(c.tail, true), c.shown) << c.tail;
}

}  // namespace
