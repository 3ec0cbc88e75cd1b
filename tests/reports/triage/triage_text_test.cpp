// The status line, the tab label and the list of messages to disable.
#include <gtest/gtest.h>

#include "reports/triage/triage_text.h"

namespace {

TEST(TriageText, StatusAndTabLabel) {
  EXPECT_EQ(TriageStatusText("heat", {2, 14, 3}, nullptr), "heat - Analyzed: 2 errors, 14 warnings, 3 FYIs");
  MessageChanges changes{{}, 5, 3};
  EXPECT_EQ(TriageStatusText("heat", {1, 1, 1}, &changes),
            "heat - Analyzed: 1 error, 1 warning, 1 FYI (5 new, 3 fixed)");
  // The label shows the sum of the three classes: 2 + 14 + 3 = 19.
  EXPECT_EQ(TriageTabLabel("1 Analysis Report", {2, 14, 3}), "1 Analysis Report (19)");
}

// Numbers are compared whole, so "310 131" still gets 31 added, while "76 31 207" stays as it is.
// The option forms "-O31" and "-O=31" also count as holding 31. Blanks at the end of a list do not
// double the separator.
TEST(TriageText, DisableListTakesANumberOnce) {
  struct Case {
    const char* list;
    int number;
    const char* expected;
  } cases[] = {
      {"", 31, "31"},
      {"   ", 31, "31"},
      {"76 207", 31, "76 207 31"},
      {"76 207 ", 31, "76 207 31"},
      {"76 31 207", 31, "76 31 207"},
      {"-O31", 31, "-O31"},
      {"-O=31 7", 31, "-O=31 7"},
      {"310 131", 31, "310 131 31"},
      {"all", 31, "all 31"},
  };
  for (const Case& c : cases) EXPECT_EQ(TriageDisableListAdd(c.list, c.number), c.expected) << c.list;
}

}  // namespace
