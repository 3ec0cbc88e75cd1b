/*
 * Checks the profile's tables against one another and against expected defaults. The project table
 * supplies the keys: the first test gathers its checkbox keys and matches them both ways with the
 * lines of the checkbox sections, and the second pins both ends of the table and some default
 * values.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "profile/brask_project.h"
#include "project/project_text.h"

// Every checkbox key of the record has exactly one line in the checkbox sections, and the
// reader can tell every label from every other after normalisation.
TEST(ProfileTables, CheckboxSectionsCoverEveryCheckboxKeyOnce) {
  std::map<std::string, int> lines;
  std::set<std::string> labels;
  for (const auto& sec : CheckboxSections_BRASK_020301())
    for (const auto& l : sec.lines) {
      ++lines[std::string(l.key)];
      // Insertion fails when an earlier label gave the same normalised text, even if the two are
      // written differently.
      EXPECT_TRUE(labels.insert(TextAlnumLower(l.label)).second) << l.label;
      EXPECT_LT(l.label.size(), 23u) << l.label;
    }
  std::set<std::string> boxKeys;
  for (const auto& [key, value] : BRASK_Project(Platform::Unix))
    if (key.find("_BOX_") != std::string::npos) boxKeys.insert(key);
  // A key without a line is created here with count 0 and so fails as missing; a count of 2 means
  // a double line.
  for (const auto& key : boxKeys) EXPECT_EQ(lines[key], 1) << key;
  for (const auto& [key, n] : lines) EXPECT_TRUE(boxKeys.count(key)) << key;
}

TEST(ProfileTables, ProjectTableOrderAndPlatformDefaults) {
  const auto unix = BRASK_Project(Platform::Unix);
  const auto windows = BRASK_Project(Platform::Windows);
  EXPECT_EQ(unix.front().first, "OPT_BOX_ANSI_MAXLOC");
  EXPECT_EQ(unix.back().first, "FILE_LIST");
  std::map<std::string, std::string> u(unix.begin(), unix.end()), w(windows.begin(), windows.end());
  // The map keeps one entry for each key, so a repeated key makes it smaller than the list.
  EXPECT_EQ(u.size(), unix.size()) << "a key appears twice";
  EXPECT_EQ(u["DATA_ENTRY_PRINTER_CMD"], "|lpr");
  EXPECT_EQ(w["DATA_ENTRY_PRINTER_CMD"], "");
  EXPECT_EQ(u["SWITCH_LIST_XREFFILT"], "no.unreferenced.parameters no.unused.common.variables");
  EXPECT_EQ(u["SWITCH_LIST_DISABLE"], "76 207 261 176");
  EXPECT_EQ(u["OPT_RADIO_XREF_FORMAT"], "XREF_FREEFORM");
}

TEST(ProfileTables, FormatCodeHasCheckboxSectionsOthersNone) {
  EXPECT_FALSE(BRASK_CheckboxSectionsFor("BRASK_020301").empty());
  EXPECT_TRUE(BRASK_CheckboxSectionsFor("BRASK_020302").empty());
}
