// The findings table's model: rows from the triage's blocks, sort, filter, groups and steps.
#include <gtest/gtest.h>

#include "reports/findings/findings.h"
#include "reports/findings/findings_order.h"

namespace {

constexpr const char* kReport =
    ">>> Source analysis: /src/heat.f90\n"
    "\n"
    "heat.f90:SOLVE line 12:\n"
    "  x = y + 1\n"
    ">     ^\n"
    "  ERROR #31: Variable Y is used before it is set; it is\n"
    "      declared at line 3\n"
    "\n"
    "grid.f90:MAKE line 4:\n"
    "  real :: t\n"
    "> ^\n"
    "  WARNING #52: Variable T is never used\n"
    "\n"
    "heat.f90:SOLVE line 2:\n"
    "  real :: s\n"
    "> ^\n"
    "  WARNING #52: Variable S is never used\n"
    "\n"
    "Global checking:\n"
    "\n"
    "  FYI #7: No main program\n"
    "\n";

// isNew has one flag per block in report order: {0, 1, 0, 0} marks the warning in grid.f90. The
// "/abs/" prefix makes a file's path differ from its display name, so a test can tell them apart.
Findings Built(std::vector<char> isNew = {}) {
  return FindingsBuild(kReport, MessageBlocksParse(kReport), isNew,
                       [](const MessageBlock& b) { return "/abs/" + b.file; });
}

// Turns row indexes into line numbers; a row without a place gives 0.
std::vector<int> Lines(const Findings& f, const std::vector<int>& order) {
  std::vector<int> lines;
  for (int i : order) lines.push_back(f.rows[i].line);
  return lines;
}

TEST(Findings, RowsCarryEachBlocksPlaceAndWholeMessage) {
  const Findings f = Built({0, 1, 0, 0});
  ASSERT_EQ(f.rows.size(), 4u);
  const Finding& e = f.rows[0];
  EXPECT_EQ(e.cls, MessageClass::Error);
  EXPECT_EQ(e.number, 31);
  EXPECT_EQ(e.line, 12);
  EXPECT_EQ(e.unit, "SOLVE");
  // The message spans two report lines; the row joins them with one blank and drops the indent.
  EXPECT_EQ(e.text, "Variable Y is used before it is set; it is declared at line 3");
  ASSERT_NE(f.FileOf(e), nullptr);
  EXPECT_EQ(f.FileOf(e)->display, "heat.f90");
  EXPECT_EQ(f.FileOf(e)->path, "/abs/heat.f90");
  EXPECT_TRUE(f.rows[1].isNew);
  EXPECT_FALSE(f.rows[2].isNew);
  EXPECT_EQ(f.rows[2].file, e.file);  // one entry per file
  EXPECT_EQ(f.files.size(), 2u);
  // A message under global checking belongs to no file, so callers of FileOf must expect a null
  // pointer.
  EXPECT_EQ(f.FileOf(f.rows[3]), nullptr);
  EXPECT_EQ(f.rows[3].text, "No main program");

  const std::vector<MessageBlock> blocks = MessageBlocksParse(kReport);
  // The block and the row must have the same index. Unlike the row's text, the details keep the
  // message's line break.
  const FindingDetails d = FindingDetailsOf(kReport, blocks[0], e);
  EXPECT_EQ(d.source, "  x = y + 1");
  EXPECT_EQ(d.pointer, ">     ^");
  EXPECT_EQ(d.message, "ERROR #31: Variable Y is used before it is set; it is\ndeclared at line 3");
  const FindingDetails fyi = FindingDetailsOf(kReport, blocks[3], f.rows[3]);
  EXPECT_EQ(fyi.source, "");
  EXPECT_EQ(fyi.message, "FYI #7: No main program");
  // Without a path for the file, the report's name stands for it.
  EXPECT_EQ(FindingsBuild(kReport, blocks, {}).files[0].path, "heat.f90");
}

TEST(Findings, SortIsStableInBothDirectionsOnEveryColumn) {
  // Row 2 is marked new so that sorting by class has to put it ahead of row 1, the older warning
  // with the same number.
  const Findings f = Built({0, 0, 1, 0});
  // Descending order is not the ascending one reversed: by number, ascending gives {3, 0, 1, 2},
  // whose reverse would put row 2 before row 1, but equal rows must keep report order, so {1, 2,
  // 0, 3} is expected.
  struct Case {
    FindingColumn column;
    bool descending;
    std::vector<int> order;
  } cases[] = {
      {FindingColumn::Line, false, {3, 2, 1, 0}},    // no line (0) first
      {FindingColumn::Line, true, {0, 1, 2, 3}},
      {FindingColumn::Number, false, {3, 0, 1, 2}},  // the two #52 keep report order
      {FindingColumn::Number, true, {1, 2, 0, 3}},   // ... also descending
      {FindingColumn::File, false, {1, 0, 2, 3}},    // grid before heat, no file last
      {FindingColumn::Class, false, {0, 2, 1, 3}},   // error, new warning, warning, FYI
      {FindingColumn::Unit, false, {3, 1, 0, 2}},
      {FindingColumn::Text, false, {3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    // Doubling the column and adding the direction gives each case its own number in a failure
    // message.
    SCOPED_TRACE(static_cast<int>(c.column) * 2 + c.descending);
    EXPECT_EQ(FindingsOrder(f, {c.column, c.descending}), c.order);
  }
  EXPECT_EQ(FindingsOrder(f, {}), (std::vector<int>{0, 1, 2, 3}));
  // Heading clicks: ascending, descending, ascending; another column starts ascending.
  FindingSort s;
  s = s.Clicked(FindingColumn::Line);
  EXPECT_FALSE(s.descending);
  s = s.Clicked(FindingColumn::Line);
  EXPECT_TRUE(s.descending);
  // Clicked returns a new sort and leaves s as it is, so this line and the next both start from
  // Line descending.
  EXPECT_FALSE(s.Clicked(FindingColumn::Line).descending);
  EXPECT_FALSE(s.Clicked(FindingColumn::Unit).descending);
  EXPECT_EQ(Lines(f, FindingsOrder(f, s)), (std::vector<int>{12, 4, 2, 0}));
}

TEST(Findings, TheTriageFilterAppliesToTheRowsInTheirOrder) {
  const Findings f = Built({0, 1, 0, 0});
  // This order is {3, 2, 1, 0}, and each filter below only removes rows from it: keeping number 52
  // leaves {2, 1}, not report order.
  const std::vector<int> byLine = FindingsOrder(f, {FindingColumn::Line, false});
  MessageFilter only52;
  only52.only = {52};
  EXPECT_EQ(FindingsShown(f, byLine, only52), (std::vector<int>{2, 1}));
  MessageFilter noWarnings;
  noWarnings.warnings = false;
  EXPECT_EQ(FindingsShown(f, byLine, noWarnings), (std::vector<int>{3, 0}));
  MessageFilter newOnly;
  newOnly.newOnly = true;
  EXPECT_EQ(FindingsShown(f, byLine, newOnly), (std::vector<int>{1}));
  EXPECT_EQ(FindingsShownText(1, 4), "Shown 1 of 4");
  // With nothing hidden there is no text at all.
  EXPECT_EQ(FindingsShownText(4, 4), "");
}

TEST(Findings, GroupsByFileAndByMessageWithCountsInTheGivenOrder) {
  const Findings f = Built();
  const std::vector<int> all = FindingsOrder(f, {});
  // Groups appear in the order of their first row: heat.f90 leads because row 0 belongs to it,
  // although grid.f90 comes first by name.
  const auto byFile = FindingsGroup(f, all, FindingGrouping::File);
  ASSERT_EQ(byFile.size(), 3u);
  EXPECT_EQ(byFile[0].label, "heat.f90 (2)");
  EXPECT_EQ(byFile[0].rows, (std::vector<int>{0, 2}));
  EXPECT_EQ(byFile[1].label, "grid.f90 (1)");
  EXPECT_EQ(byFile[2].label, "(no file) (1)");
  EXPECT_EQ(byFile[0].file, "heat.f90");
  EXPECT_EQ(byFile[2].file, "");
  const auto byMessage = FindingsGroup(f, FindingsOrder(f, {FindingColumn::Line, true}), FindingGrouping::Message);
  ASSERT_EQ(byMessage.size(), 3u);
  EXPECT_EQ(byMessage[0].label, "ERROR #31 (1)");
  EXPECT_EQ(byMessage[1].label, "WARNING #52 (2)");
  EXPECT_EQ(byMessage[1].rows, (std::vector<int>{1, 2}));  // children in the sorted order
  EXPECT_EQ(byMessage[2].label, "FYI #7 (1)");
  // No grouping gives an empty list, not one group that holds everything.
  EXPECT_TRUE(FindingsGroup(f, all, FindingGrouping::None).empty());
}

// Files named with their folders: a group is labelled by the file's own name and keeps the
// whole name beside it; files of one name in two folders stay two groups.
TEST(Findings, FileGroupsAreLabelledByTheFilesOwnName) {
  Findings f;
  // The last two names test the cut: a backslash separates folders too, and "dir/" has nothing
  // after its slash, so the whole name becomes the label.
  f.files = {{"/w/src/a/util.f90", ""}, {"/w/src/b/util.f90", ""}, {"C:\\src\\main.for", ""}, {"dir/", ""}};
  // File 0 comes back after file 1, so its group has to collect rows 0 and 2 across another file's
  // row.
  for (std::uint32_t file : {0u, 1u, 0u, 2u, 3u}) {
    Finding row;
    row.file = file;
    f.rows.push_back(row);
  }
  const auto groups = FindingsGroup(f, FindingsOrder(f, {}), FindingGrouping::File);
  ASSERT_EQ(groups.size(), 4u);
  const std::pair<std::string, std::string> expected[] = {{"util.f90 (2)", "/w/src/a/util.f90"},
                                                          {"util.f90 (1)", "/w/src/b/util.f90"},
                                                          {"main.for (1)", "C:\\src\\main.for"},
                                                          {"dir/ (1)", "dir/"}};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    EXPECT_EQ(groups[g].label, expected[g].first);
    EXPECT_EQ(groups[g].file, expected[g].second);
  }
  EXPECT_EQ(groups[0].rows, (std::vector<int>{0, 2}));
}

TEST(Findings, StepsWrapAtTheEndsOfTheShownSequence) {
  // The values are out of numeric order to show that a step follows the position in the list:
  // after 3 comes 1, and from 2, the last, a step forward wraps to 3. With no current row, a step
  // forward gives the first entry and a step back the last.
  const std::vector<int> seq{3, 1, 2};
  EXPECT_EQ(FindingStep(seq, std::nullopt, false), 3);
  EXPECT_EQ(FindingStep(seq, std::nullopt, true), 2);
  EXPECT_EQ(FindingStep(seq, 3, false), 1);
  EXPECT_EQ(FindingStep(seq, 2, false), 3);
  EXPECT_EQ(FindingStep(seq, 3, true), 2);
  EXPECT_EQ(FindingStep(seq, 0, false), 3);  // a row the filter hides now
  // An empty sequence has nowhere to go, so the result is empty even with a current row.
  EXPECT_EQ(FindingStep({}, 1, false), std::nullopt);
}

}  // namespace
