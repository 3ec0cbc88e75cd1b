// The load-text clean-up, one fixture per rule.
#include <gtest/gtest.h>

#include "markup_fixture.h"

namespace {

// One row of the table: a report's text before and after the clean-up, with the report key and the
// settings it runs under. The name becomes the last part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct CleanCase {
  const char* name;
  // The key decides which rules apply. The same kOptions text has its default options moved to the
  // end under REPORT_STATISTICS and dropped under REPORT_ANALYSIS.
  const char* key;
  // Handed on as the last argument of the clean-up. The rows with false show that line ends and
  // page headers are cleaned even then; the rows for banners, options, hints and cross reference
  // layout pass true.
  bool generate;
  // Laid over the fixture's project settings, so a row names only what differs. A cross reference
  // row without options runs in freeform, because the fixture sets OPT_BOX_XREF_FREEFORM to 1.
  std::map<std::string, std::string> options;
  std::string in;
  std::string out;
};

class Cleanup : public ::testing::TestWithParam<CleanCase> {};

TEST_P(Cleanup, RewritesTheText) {
  const CleanCase& c = GetParam();
  MarkupFixture f;
  for (const auto& [k, v] : c.options) f.project[k] = v;
  // The clean-up rewrites its argument in place and the parameter is const, so it works on a copy.
  std::string text = c.in;
  BRASK_ReportPostText(f.ctx, c.key, text, c.generate);
  EXPECT_EQ(text, c.out);
}

// The start of a report as the analyzer writes it: banner, default options and command options,
// each with a continuation line, two empty lines, then the first section. Three tests share it, so
// a change here shifts the expected texts of the options rows and the saved-report cases.
const std::string kOptions =
    "Kelvane Rev.    7.01.261214  Fortran source analyzer\n"
    "Default options: -x -w\n"
    "                  -O176\n"
    "Command options: -I/src -x\n"
    "                  -O176\n"
    "\n"
    "\n"
    ">>> Statistics:\n"
    "files 2\n";
// What the analyzer's banner turns into. "7.1 64-bit" is the fixture's frontEndRevision, and
// "01.261214" is what remains of 7.01.261214 after its first dot. The closing blank counts towards
// the length of 37 that the padding row subtracts.
const std::string kBanner = "BRASK rev. 7.1 64-bit core 01.261214 ";
// The new banner is longer than the 29 characters it replaces in kOptions, so a single blank is
// left before "Fortran". It is built from kBanner during static initialisation, which follows the
// order of definition, so kBanner has to stay above it.
const std::string kHead = kBanner + "Fortran source analyzer\n";

// Many rows pin a limit of a rule as well as its effect. In LineEnds a form feed ends a line and
// three empty lines shrink to one, yet the lone carriage return in "d\re" stays.
// BannerPaddedToItsLength keeps "Fortran" 47 characters in: 37 of banner plus 10 blanks. Options
// are taken out only at the beginning of the text and with something after them. In the statistics
// they return below a rule of 78 signs, continuation line included, but without the command
// options. TabularFarReference pulls a reference from column 60 back to column 10.
INSTANTIATE_TEST_SUITE_P(
    Table, Cleanup,
    ::testing::Values(
        CleanCase{"LineEnds", "REPORT_ANALYSIS", false, {}, "a  \r\r\nb\fc\n\n\n\nd\re\n", "a\nb\nc\n\nd\re\n"},
        CleanCase{"LineEndsAfterACleanStart", "REPORT_ANALYSIS", false, {}, "ok\n\nline  \nx\n\n\n\ny\r\nz",
                  "ok\n\nline\nx\n\ny\nz"},
        CleanCase{"BlankLineAfterTwoLineFeedsGoes", "REPORT_ANALYSIS", false, {}, "a\n\n  \nb", "a\n\nb"},
        CleanCase{"LineEndsWithLineFeedsOnly", "REPORT_ANALYSIS", false, {},
                  "ok\nline \n\n\n\n  \nnext  \n \n\n\nend \tx \n\n\n\n", "ok\nline\n\nnext\n\nend \tx\n\n"},
        CleanCase{"CleanTextStaysAsItIs", "REPORT_ANALYSIS", false, {}, "a\n\nb \tc\n", "a\n\nb \tc\n"},
        CleanCase{"PageHeaderAfterOtherLines", "REPORT_XREF", false, {}, "x\ny\nKELVANE  Page 2\nz\n",
                  "x\ny\nz\n"},
        CleanCase{"PageHeaderAlsoWithoutGenerate", "REPORT_XREF", false, {},
                  "KELVANE  Cross Reference   Page 3\nx\nPage KELVANE\n", "x\nPage KELVANE\n"},
        CleanCase{"BannerPaddedToItsLength", "REPORT_CALLTREE", true, {},
                  "Kelvane Rev.    7.01.261214                    Fortran\n",
                  kBanner + std::string(47 - kBanner.size(), ' ') + "Fortran\n"},
        CleanCase{"BannerLongerKeepsOneBlank", "REPORT_CALLTREE", true, {},
                  "kelvane rev 7.01 x\n", "BRASK rev. 7.1 64-bit core 01 x\n"},
        CleanCase{"NoBannerWithoutVersion", "REPORT_CALLTREE", true, {}, "Kelvane Rev. x\n", "Kelvane Rev. x\n"},
        CleanCase{"OptionsMoveToTheEndOfStatistics", "REPORT_STATISTICS", true, {}, kOptions,
                  kHead + ">>> Statistics:\nfiles 2\n\n" + std::string(78, '=') +
                      "\n\nDefault options: -x -w\n                  -O176\n"},
        CleanCase{"OptionsDroppedElsewhere", "REPORT_ANALYSIS", true, {}, kOptions,
                  kHead + ">>> Statistics:\nfiles 2\n"},
        CleanCase{"OptionsLaterInTheTextStay", "REPORT_ANALYSIS", true, {},
                  "a\nb\nDefault options: x\nCommand options: y\n\nrest\n",
                  "a\nb\nDefault options: x\nCommand options: y\n\nrest\n"},
        CleanCase{"OptionsWithNothingAfterStay", "REPORT_ANALYSIS", true, {},
                  "Default options: x\nCommand options: y\n\n",
                  "Default options: x\nCommand options: y\n\n"},
        CleanCase{"TrimTreeHint", "REPORT_CALLTREE", true, {{"OPT_BOX_CTREE_TRIM", "0"}},
                  "  ERROR: file is too large\n",
                  "  ERROR: file is too large\n\nTurn Trim Tree option ON for call trees\n"},
        CleanCase{"NoHintWithTrimOn", "REPORT_CALLTREE", true, {{"OPT_BOX_CTREE_TRIM", "1"}},
                  "Error: File is too large\n", "Error: File is too large\n"},
        CleanCase{"FreeformGroupsJoined", "REPORT_XREF", true, {},
                  "X : defined at line 1 of a.f\n    in (\n   a.f:S) is\n  1-SET 2-USED\n"
                  "                 3-USED\n                 (b.inc)4-USED\nY : defined at line 2 of a.f\n",
                  "X : defined at line 1 of a.f\n    in (a.f:S) is 1-SET 2-USED  3-USED  (b.inc)4-USED\n"
                  "Y : defined at line 2 of a.f\n"},
        CleanCase{"TabularLongGroupPath", "REPORT_XREF", true, {{"OPT_BOX_XREF_FREEFORM", "0"}},
                  "*** Program:\n  in (/a/very/long/path/to/some/source/file/main.f90:SUB) is 3-SET\nx\n",
                  "*** Program:\n  in /a/very/long/path/to/some/source/file/main.f90:SUB\n  is 3-SET\n\nx\n"},
        CleanCase{"TabularLongDefinitionPath", "REPORT_XREF", true, {{"OPT_BOX_XREF_FREEFORM", "0"}},
                  "*** Program:\nFOO : defined at line 4 of /a/very/long/path/to/some/source/file/main.f90\n",
                  "*** Program:\nFOO : defined at line 4\n      of /a/very/long/path/to/some/source/file/main.f90\n"},
        CleanCase{"TabularLoneTokenAndPathLines", "REPORT_XREF", true, {{"OPT_BOX_XREF_FREEFORM", "0"}},
                  "*** Program:\n" + std::string(30, ' ') + "/aa/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n" +
                      std::string(30, ' ') + "/aa/cccccccccccccccccccccccccccccccccccccccc\n",
                  "*** Program:\n/aa/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n"
                  "/aa/cccccccccccccccccccccccccccccccccccccccc\n\n"},
        CleanCase{"TabularFarReference", "REPORT_XREF", true, {{"OPT_BOX_XREF_FREEFORM", "0"}},
                  "*** Program:\nA x\n\n" + std::string(60, ' ') + "(b.inc) 12-SET\nB\n",
                  "*** Program:\nA x\n          (b.inc) 12-SET\n\nB\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CleanupDisplayNames, LongPathsOfTheRunBecomeDisplayNamesInAnalysisAndXref) {
  MarkupFixture f;
  const std::string longPath = "/home/user/projects/" + std::string(40, 'd') + "/main.f90";
  // The path has 20 + 40 + 9 = 69 characters, so keeping the last 49 cuts off exactly
  // "/home/user/projects/" and puts three dots in its place.
  const std::string display = "..." + longPath.substr(longPath.size() - 49);
  f.ctx.fileList = {{longPath, display}, {"/src/b.f", "/src/b.f"}};
  // /gone/c.f belongs to the run but has no entry in fileList, so there is no display name for it
  // and its line must come through unchanged.
  f.ctx.lastFileGroup = {longPath, "/gone/c.f"};
  for (const char* key : {"REPORT_ANALYSIS", "REPORT_XREF", "REPORT_STATISTICS"}) {
    // The path stands once at the end of a heading and once at the start of a location, directly
    // before a colon. Both places must be found.
    std::string text = ">>> Source analysis: " + longPath + "\n" + longPath + ":MAIN line 2:\n/gone/c.f\n";
    BRASK_ReportPostText(f.ctx, key, text, true);
    // The statistics report is the counter-check: the same text, files and settings must leave the
    // long path as it is.
    const bool changes = std::string(key) != "REPORT_STATISTICS";
    const std::string shown = changes ? display : longPath;
    EXPECT_EQ(text, ">>> Source analysis: " + shown + "\n" + shown + ":MAIN line 2:\n/gone/c.f\n") << key;
  }
}

// Files whose names differ only in letter case are two files: each keeps its own display
// name, whichever comes first.
TEST(CleanupDisplayNames, NamesAreComparedExactly) {
  MarkupFixture f;
  const std::string dir = "/home/user/projects/" + std::string(40, 'd');
  // The display names are invented rather than cut from the paths, so the result shows which entry
  // was used.
  f.ctx.fileList = {{dir + "/dup.F90", "...upper/dup.F90"}, {dir + "/dup.f90", "...lower/dup.f90"}};
  f.ctx.lastFileGroup = {dir + "/dup.F90", dir + "/dup.f90"};
  // The text names the files in the opposite order to the list. A comparison that ignored case and
  // took the first match would give both lines the "upper" name.
  std::string text = dir + "/dup.f90:S line 1:\n" + dir + "/dup.F90:T line 2:\n";
  BRASK_ReportPostText(f.ctx, "REPORT_ANALYSIS", text, true);
  EXPECT_EQ(text, "...lower/dup.f90:S line 1:\n...upper/dup.F90:T line 2:\n");
}

}  // namespace

// A report as the front end saves it is recognised by its beginning; a Fortran include file
// named like a report is not.
TEST(SavedReports, TheSavedFormsAreRecognisedAndOtherFilesAreNot) {
  MarkupFixture f;
  std::string analysis = "KELVANE  Analysis                        2026-12-15   Page 1\n" + kOptions;
  // The clean-up itself makes the saved form, so recognition is tested against what it really
  // produces. If the rewritten beginning changes, this case follows it.
  BRASK_ReportPostText(f.ctx, kReportAnalysis, analysis, true);
  std::string tree = IncludeTreeRewrite(f.ctx, "/src/main.f90\n  /src/a.inc\n");
  // Hides the kBanner above: here it is the analyzer's own banner line before any rewriting,
  // because the cases below that begin with a page header describe raw output.
  const std::string kBanner = "Kelvane Rev.    7.01.261214  Fortran source analyzer\n";
  // Most refused page headers differ from an accepted one in a single detail: page 2, one blank
  // before the date, a one-digit hour, a blank after the page number, words in place of the date,
  // or no banner on the next line. The title must also fit the key, so an analysis header is
  // refused for the statistics, and a use tree's beginning is refused for the include tree.
  struct Case {
    const char* key;
    std::string text;
    bool saved;
  } cases[] = {
      {kReportAnalysis, analysis, true},
      {kReportStatistics, "\n\nBRASK rev. 7.1 core 01\n", true},
      {kReportXref, kOptions, true},  // as the analyzer wrote it
      {kReportIncl, tree, true},
      {kReportUse, "\nBEGIN USE TREE\n\nmain.f90:::/src/main.f90...1\n", true},
      {kReportCalltree, "File is too large\n", true},
      {kReportIncl, "      INTEGER N\n      PARAMETER (N = 10)\n", false},
      {kReportIncl, "! BEGIN INCLUDE TREE\n", false},
      {kReportIncl, "\nBEGIN USE TREE\n", false},
      {kReportAnalysis, "C BRASK rev. 7\n", false},
      {kReportAnalysis, "", false},
      // As the analyzer writes them: exactly its first page's header, then its banner.
      {kReportAnalysis, "KELVANE  Analysis Report          2027-01-03 01:01   Page 1\n" + kBanner, true},
      {kReportCalltree, "KELVANE  Call Tree  2027-01-03 01:01   Page 1\r\n" + kBanner, true},
      {kReportStatistics, "KELVANE  Analysis Report  2027-01-03 01:01   Page 1\n" + kBanner, false},  // another report's
      {kReportXref, "KELVANE  Cross Reference  2027-01-03 01:01   Page 2\n" + kBanner, false},
      {kReportXref, "KELVANE  Cross Reference 2027-01-03 01:01   Page 1\n" + kBanner, false},  // one blank
      {kReportXref, "KELVANE  Cross Reference  2027-01-03 1:01   Page 1\n" + kBanner, false},
      {kReportXref, "KELVANE  Cross Reference  2027-01-03 01:01   Page 1 \n" + kBanner, false},
      {kReportXref, "KELVANE  Cross Reference  my notes 01:01   Page 1\n" + kBanner, false},
      {kReportXref, "KELVANE  Cross Reference  2027-01-03 01:01   Page 1\nmy notes\n", false},
      {kReportXref, "KELVANE  Cross Reference  2027-01-03 01:01   Page 1", false},  // no banner line
      {kReportXref, "\nKELVANE  Cross Reference  2027-01-03 01:01   Page 1\n" + kBanner, false},
      {kReportUse, "KELVANE  Use  2027-01-03 01:01   Page 1\n" + kBanner, false},
  };
  // The cases have no names, so a failure prints the key and the text. EXPECT lets the loop go on
  // to the remaining cases.
  for (const Case& c : cases) EXPECT_EQ(ReportSavedQuery(c.key, c.text), c.saved) << c.key << ": " << c.text;
}
