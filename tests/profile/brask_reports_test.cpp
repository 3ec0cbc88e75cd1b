#include "profile/brask_reports.h"

#include <gtest/gtest.h>

#include <stdexcept>

// The parsed table keeps the sequence order, turns "none" into empty, and leaves the merged
// report out of the tabs and menus.
TEST(ReportTable, ParsedInSequenceOrderWithNoneAsEmpty) {
  std::vector<ReportEntry> all = BRASK_ReportMasterParse();
  ASSERT_EQ(all.size(), BRASK_ReportMaster.size());
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].sequence, all[i].sequence);
  EXPECT_EQ(all.front().key, "REPORT_ANALYSIS");
  EXPECT_EQ(all.front().exten, "lnt");
  EXPECT_EQ(all.front().box, "");
  EXPECT_EQ(all[2].label, "3 Cross Reference");
  EXPECT_EQ(all[2].box, "XREF");
  EXPECT_EQ(all.back().key, REPORT_MERGED);
  EXPECT_EQ(all.back().exten, "");

  const std::vector<ReportEntry>& tabs = ReportCatalogueOrdered();
  ASSERT_EQ(tabs.size(), all.size() - 1);
  for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_EQ(tabs[i].key, all[i].key);
  EXPECT_EQ(&tabs, &ReportCatalogueOrdered());  // parsed once
}

TEST(ReportTable, RowWithoutFourFieldsIsRefused) {
  for (std::string_view bad : {"01:lnt:label", "01:lnt:label:box:extra", ""})
    EXPECT_THROW(ReportMasterRowParse("REPORT_X", bad), std::invalid_argument) << bad;
  ReportEntry empty = ReportMasterRowParse("REPORT_X", ":::");
  EXPECT_EQ(empty.label, "");
  EXPECT_EQ(empty.sequence, "");
}
