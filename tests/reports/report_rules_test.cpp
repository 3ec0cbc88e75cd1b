// Rules of the report store and the find bar that need no window.
#include <gtest/gtest.h>

#include <tuple>

#include "reports/report_store.h"
#include "widgets/find_bar.h"

// Checks the text, name, size and key rules by calling them with plain values and comparing the
// results, so no test here leaves state for another. Most tests walk a local table of inputs and
// expected results. They use EXPECT and stream the input into the failure message, so one bad row
// is named and the remaining rows still run.
TEST(ReportRules, RemoveTripleNewlinesCutsBlankRunsToOneBlankLine) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\n\n\n\nb", "a\n\nb"},
      {"\n\nstart\n", "start\n"},
      {"a\r\n\r\n\r\n\r\nb\r\n", "a\n\nb\n"},
      {"a\n \t\n  \n\n  b", "a\n\n  b"},  // white space inside the run goes, the indent stays
      {"a\n\nb\n\nc", "a\n\nb\n\nc"},      // two line feeds are left alone
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveTripleNewlinesText(c.in), c.out) << c.in;
}

TEST(ReportRules, ProposedNamesLowerOnlyTheNamesNewProjectsGet) {
  EXPECT_EQ(ReportProposedName("Project2"), "project2");
  EXPECT_EQ(ReportProposedName("PROJ12"), "PROJ12");  // letters must follow "proj"
  EXPECT_EQ(ReportProposedName("MyCode"), "MyCode");
  EXPECT_EQ(ReportProposedName("Projects"), "Projects");
}

// Surrounding spaces and one trailing separator are removed, so "C:\out\" becomes "C:\out". A bare
// root is refused, and "/tmp/out//" comes back unchanged and invalid.
TEST(ReportRules, SaveAllDirectoryAndBaseNameChecks) {
  struct Dir {
    std::string in, dir;
    bool valid;
  } dirs[] = {
      {"C:\\", "C:\\", false},
      {"C:\\out\\", "C:\\out", true},
      {"  /tmp/out/  ", "/tmp/out", true},
      {"/", "/", false},
      {"/tmp/out//", "/tmp/out//", false},
  };
  for (const Dir& d : dirs) {
    ReportSaveDirResult r = ReportSaveDirAdjust(d.in);
    EXPECT_EQ(r.dir, d.dir) << d.in;
    EXPECT_EQ(r.valid, d.valid) << d.in;
  }
  struct Base {
    std::string in, error, base;
  } bases[] = {
      {"run", "", "run"},
      {" run... ", "", "run"},
      {"", "Didn't specify a base name", ""},
      {"...", "Didn't specify a base name", ""},
      {"my.run", "Invalid base name:\nmy.run\nCan't use periods or spaces\n", "my.run"},
      {"my  run", "Invalid base name:\nmy run\nCan't use periods or spaces\n", "my run"},
  };
  for (const Base& b : bases) {
    // The check rewrites its argument, so it gets a copy of the row. Trimming comes before
    // judging: " run... " passes as "run", while "my  run" shrinks to "my run" and is still
    // refused, with the shortened name in the message.
    std::string base = b.in;
    EXPECT_EQ(ReportSaveBaseCheck(base), b.error) << b.in;
    EXPECT_EQ(base, b.base) << b.in;
  }
}

// Numbers are padded with zeros to five digits; 99999 is the largest that fits this width.
TEST(ReportRules, LinkTagsCarryFiveDigits) {
  EXPECT_EQ(ReportLinkTagName(1), "lnk00001");
  EXPECT_EQ(ReportLinkTagName(99999), "lnk99999");
}

// Lines count from 1 and columns from 0, with the end column excluded. The empty third line counts
// too, so "alp" in "last alp" is {4, 5, 8}.
TEST(FindRules, MatchesIgnoreCaseUnlessTheQueryHoldsACapital) {
  const std::string text = "Alpha beta\nALPHA alpha\n\nlast alp";
  struct Case {
    std::string query;
    std::vector<std::tuple<int, int, int>> matches;
  } cases[] = {
      {"alpha", {{1, 0, 5}, {2, 0, 5}, {2, 6, 11}}},
      {"Alpha", {{1, 0, 5}}},
      {"ALPHA", {{2, 0, 5}}},
      {"alp", {{1, 0, 3}, {2, 0, 3}, {2, 6, 9}, {4, 5, 8}}},
      {"zeta", {}},
      {"", {}},
      {"a\nb", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::tuple<int, int, int>> got;
    // Tuples let one comparison cover line, start, end and the order of the matches.
    for (const FindMatch& m : GuiFindMatchesGet(text, c.query)) got.emplace_back(m.line, m.from, m.to);
    EXPECT_EQ(got, c.matches) << c.query;
  }
}

TEST(ReportRules, MemoryBudgetIsTwoGigabytesAtMostAQuarterOfMemoryAndHalfTheAddressLimit) {
  const long long G = 1LL << 30, M = 1LL << 20;
  // A zero means that figure sets no bound; otherwise the smallest bound wins. With 4 GB of memory
  // and a 1 GB address limit, the bounds are 2 GB, 1 GB and 512 MB, so the budget is 512 MB.
  const struct {
    long long physical, addressLimit, budget;
  } cases[] = {{0, 0, 2 * G}, {64 * G, 0, 2 * G}, {4 * G, 0, G}, {0, 800 * M, 400 * M}, {4 * G, 1 * G, G / 2}};
  for (const auto& c : cases)
    EXPECT_EQ(ReportMemoryBudget(c.physical, c.addressLimit), c.budget) << c.physical << " " << c.addressLimit;
  // Ten megabytes in five million short lines take about a gigabyte once shown.
  EXPECT_GT(ReportMemoryNeed(10000000, 5000000), G);
  EXPECT_LT(ReportMemoryNeed(10000000, 5000000), 2 * G);
}

TEST(ReportRules, TooLargeTextGivesSizeLimitAndHowToRaiseIt) {
  // The suggested limit is the file's size rounded up to a whole million, so 250,000,001 gives
  // 251000000, written without commas as an argument.
  EXPECT_EQ(ReportTooLargeText(250000001, 200000000),
            "File is too large: 250,000,001 bytes, more than the limit of 200,000,000 bytes.\n"
            "To show it, start Kelvane with a larger limit in bytes as an argument, for example: kelvane 251000000\n");
}

// Every key of the profile's table names its report's record, and only those keys do: a key
// of another case or with more text is no report.
TEST(ReportRules, ReportIdsFollowTheProfilesTable) {
  for (std::size_t i = 0; i < kReportCount; ++i) {
    const std::string_view key = BRASK_ReportMaster[i].first;
    // ASSERT ends the test here, because the next lines dereference the optional.
    ASSERT_TRUE(ReportIdOf(key).has_value()) << key;
    // The id's numeric value must equal the key's position in the table, so reordering only one of
    // them fails here.
    EXPECT_EQ(static_cast<std::size_t>(*ReportIdOf(key)), i) << key;
    EXPECT_EQ(ReportKeyOf(*ReportIdOf(key)), key);
  }
  for (const char* other : {"", "REPORT_analysis", "REPORT_XREF ", "REPORT", "XREF"})
    EXPECT_FALSE(ReportIdOf(other).has_value()) << other;
}
