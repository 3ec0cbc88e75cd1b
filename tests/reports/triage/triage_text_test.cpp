// The status line and the tab label.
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

// A run of part of the file list says so in the status line and the tab; a run of the whole
// list, or a report that names no file, reads as before.
TEST(TriageText, PartOfTheFileListIsSaidInStatusAndTab) {
  struct Case {
    TriageFiles files;
    const char* status;
    const char* tab;
  } cases[] = {
      {{1, 27}, "heat - Analyzed 1 of 27 files: 0 errors, 9 warnings, 0 FYIs (0 new, 0 fixed)",
       "1 Analysis Report (9 in 1 of 27 files)"},
      {{27, 27}, "heat - Analyzed: 0 errors, 9 warnings, 0 FYIs (0 new, 0 fixed)", "1 Analysis Report (9)"},
      {{0, 27}, "heat - Analyzed: 0 errors, 9 warnings, 0 FYIs (0 new, 0 fixed)", "1 Analysis Report (9)"},
      {{5, 3}, "heat - Analyzed: 0 errors, 9 warnings, 0 FYIs (0 new, 0 fixed)", "1 Analysis Report (9)"},
  };
  const MessageChanges none;
  for (const Case& c : cases) {
    EXPECT_EQ(TriageStatusText("heat", {0, 9, 0}, &none, c.files), c.status);
    EXPECT_EQ(TriageTabLabel("1 Analysis Report", {0, 9, 0}, c.files), c.tab);
  }
  MessageChanges disabled{{}, 0, 0, 317};
  EXPECT_EQ(TriageStatusText("heat", {0, 9, 0}, &disabled),
            "heat - Analyzed: 0 errors, 9 warnings, 0 FYIs (0 new, 0 fixed, 317 no longer reported (disabled))");
}

}  // namespace
