// The batch check's rules on values: its command line, the findings' lines and summary, and
// the exit status by --fail-on.
#include <gtest/gtest.h>

#include "check/check_findings.h"
#include "check/check_options.h"
#include "check/check_progress.h"

namespace {

TEST(CheckOptions, ParsesTheCommandLineAndRefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> words;
    std::string error{};  // empty: parsed
    std::string project{}, out{}, sarif{};
    CheckFailOn failOn = CheckFailOn::Error;
    bool quiet = false, help = false;
  };
  const std::vector<Case> cases = {
      {{"demo.zpk"}, "", "/work/demo.zpk", "", ""},
      {{"/p/demo.zpk", "--out", "out", "--sarif", "/s/d.sarif", "--fail-on", "warning", "--quiet"},
       "", "/p/demo.zpk", "/work/out", "/s/d.sarif", CheckFailOn::Warning, true},
      {{"--fail-on", "new", "../x/demo.zpk"}, "", "/x/demo.zpk", "", "", CheckFailOn::New},
      {{"--help"}, "", "", "", "", CheckFailOn::Error, false, true},
      {{"--out", "o", "--", "-rf.zpk"}, "", "/work/-rf.zpk", "/work/o", ""},
      {{"--", "a.zpk", "--quiet"}, "one project file only, not \"--quiet\" too"},
      {{}, "no project file given"},
      {{"a.zpk", "b.zpk"}, "one project file only, not \"b.zpk\" too"},
      {{"a.zpk", "--bogus"}, "unknown option \"--bogus\""},
      {{"a.zpk", "--fail-on", "fyi"}, "--fail-on takes error, warning or new, not \"fyi\""},
      {{"a.zpk", "--out"}, "--out needs a value"},
      {{"a.zpk", "--sarif", ""}, "--sarif needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const CheckOptionsParsed p = CheckOptionsParse(c.words, "/work");
    EXPECT_EQ(p.error, c.error);
    ASSERT_EQ(p.options.has_value(), c.error.empty());
    if (!p.options) continue;
    EXPECT_EQ(p.options->help, c.help);
    if (c.help) continue;
    EXPECT_EQ(p.options->project, c.project);
    EXPECT_EQ(p.options->outDir, c.out);
    EXPECT_EQ(p.options->sarif, c.sarif);
    EXPECT_EQ(p.options->failOn, c.failOn);
    EXPECT_EQ(p.options->quiet, c.quiet);
  }
  EXPECT_NE(CheckUsageText().find("--fail-on error|warning|new"), std::string::npos);
}

// An analysis report as the store prepares it: a clipped display name, a message that goes on
// over two lines, one without a location.
constexpr const char* kReport =
    ">>> Source analysis: .../deep/folder/solver.f90\n"
    "\n"
    ".../deep/folder/solver.f90:SOLVE line 16:\n"
    "      integer :: step, iter_max\n"
    ">                      ^\n"
    "  WARNING #31: Variable \"ITER_MAX\" is declared but never used\n"
    "\n"
    ".../deep/folder/solver.f90:SOLVE line 32:\n"
    "    call wrttab(n, g%x)\n"
    ">        ^\n"
    "  ERROR #50: Wrong number of arguments in reference to \"WRTTAB\": 2 given, 3\n"
    "      expected\n"
    "\n"
    "  FYI #7: Nothing to say\n"
    "\n";

const std::vector<ReportFileName> kFiles = {{"/home/u/a/very/deep/folder/solver.f90", ".../deep/folder/solver.f90"}};

TEST(CheckFindings, OneCompilerStyleLinePerMessageWithTheAbsolutePath) {
  const CheckFindings f = CheckFindingsOf(kReport, std::nullopt, kFiles, "/home/u/p.zpk", {});
  EXPECT_EQ(f.lines, (std::vector<std::string>{
                         "/home/u/a/very/deep/folder/solver.f90:16: warning #31: Variable \"ITER_MAX\" is declared "
                         "but never used",
                         "/home/u/a/very/deep/folder/solver.f90:32: error #50: Wrong number of arguments in reference "
                         "to \"WRTTAB\": 2 given, 3 expected",
                         "/home/u/p.zpk: FYI #7: Nothing to say"}));
  EXPECT_EQ(CheckSummaryLine("p", f), "p: 1 error, 1 warning, 1 FYI (no previous report to compare with)");
}

// A message in an include file is named as a compiler names it: the include file's path and
// its own line, found from the analysed source and its INCLUDE line (the analyzer names the
// innermost file of nested includes); an include file that is not found leaves the source's
// line.
TEST(CheckFindings, AMessageInAnIncludeFileNamesTheIncludeFile) {
  const std::string report =
      ".../deep/folder/solver.f90:SOLVE line 5:\n"
      ".../deep/folder/solver.f90:SOLVE line 5.1 (inner (x).inc):\n"
      "  integer :: deep_one\n"
      ">            ^\n"
      "  WARNING #31: Variable \"DEEP_ONE\" is declared but never used\n"
      "\n"
      ".../deep/folder/solver.f90:SOLVE line 7:\n"
      ".../deep/folder/solver.f90:SOLVE line 7.1 (gone.inc):\n"
      "  integer :: lost\n"
      ">            ^\n"
      "  WARNING #31: Variable \"LOST\" is declared but never used\n"
      "\n";
  std::vector<std::string> asked;
  const CheckIncludeFind find = [&asked](const std::string& source, std::int64_t line, const std::string& name) {
    asked.push_back(source + " " + std::to_string(line) + " " + name);
    return name == "gone.inc" ? std::string() : "/inc dir/" + name;
  };
  const CheckFindings f = CheckFindingsOf(report, std::nullopt, kFiles, "/p.zpk", {}, find);
  EXPECT_EQ(f.lines, (std::vector<std::string>{
                         "/inc dir/inner (x).inc:1: warning #31: Variable \"DEEP_ONE\" is declared but never used",
                         "/home/u/a/very/deep/folder/solver.f90:7: warning #31: Variable \"LOST\" is declared but never used"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"/home/u/a/very/deep/folder/solver.f90 5 inner (x).inc",
                                             "/home/u/a/very/deep/folder/solver.f90 7 gone.inc"}));
}

// The four cases of the exit status: nothing found, an error, a warning with --fail-on
// warning, and a message the previous report lacks with --fail-on new.
TEST(CheckFindings, ExitStatusFollowsTheFailOnLevel) {
  const std::string warningOnly = std::string(kReport).substr(0, std::string(kReport).find(".../deep/folder/solver.f90:SOLVE line 32"));
  const std::string clean = ">>> Source analysis: .../deep/folder/solver.f90\n\n";
  struct Case {
    const char* name;
    std::string report;
    std::optional<std::string> previous;
    CheckFailOn failOn;
    int status;
  };
  const std::vector<Case> cases = {
      {"clean", clean, std::nullopt, CheckFailOn::Error, 0},
      {"clean, warning level", clean, std::nullopt, CheckFailOn::Warning, 0},
      {"error found", kReport, std::nullopt, CheckFailOn::Error, 2},
      {"warning only, error level", warningOnly, std::nullopt, CheckFailOn::Error, 0},
      {"warning only, warning level", warningOnly, std::nullopt, CheckFailOn::Warning, 2},
      {"new: no previous report", kReport, std::nullopt, CheckFailOn::New, 0},
      {"new: as before", kReport, std::string(kReport), CheckFailOn::New, 0},
      {"new: one more than before", kReport, warningOnly, CheckFailOn::New, 2},
      {"new: fewer than before", warningOnly, std::string(kReport), CheckFailOn::New, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckExitStatus(CheckFindingsOf(c.report, c.previous, kFiles, "/p.zpk", {}), c.failOn), c.status);
  }
  const CheckFindings more = CheckFindingsOf(kReport, warningOnly, kFiles, "/p.zpk", {});
  EXPECT_EQ(CheckSummaryLine("p", more), "p: 1 error, 1 warning, 1 FYI (2 new, 0 fixed)");
}

// The progress line never outgrows the terminal: the path loses its beginning, the count and
// the file's own name stay; a UTF-8 character is one column and is never cut in two; a
// control character of a name is no command to the terminal.
TEST(CheckProgress, ClipsToTheWidthKeepingTheCountAndTheFileName) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Analyzing 8 of 2004: /a/b.f90", 79, "Analyzing 8 of 2004: /a/b.f90"},
      {"Analyzing 8 of 2004: /home/runner/work/lib/SRC/dtrevc.f", 39, "Analyzing 8 of 2004: ...ib/SRC/dtrevc.f"},
      {"Analyzing 8 of 2004: /x/\xc3\xa9t\xc3\xa9.f", 29, "Analyzing 8 of 2004: /x/\xc3\xa9t\xc3\xa9.f"},
      {"Analyzing 8 of 2004: /x/\xc3\xa9t\xc3\xa9.f", 28, "Analyzing 8 of 2004: ...t\xc3\xa9.f"},
      {"Analyzing 8 of 2004: /x/\xc3\xa9t\xc3\xa9.f", 27, "Analyzing 8 of 2004: ...\xc3\xa9.f"},
      {"Analyzing 1 of 2: /x/\x1b]0;t\x07\r.f", 79, "Analyzing 1 of 2: /x/?]0;t??.f"},
      {"Analyzing 812 of 2016: /a/b/c.f", 10, ""},  // narrower than the count: only the width holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.width));
    const std::string shown = CheckProgressClip(c.text, c.width);
    std::size_t columns = 0;
    for (char ch : shown) columns += (static_cast<unsigned char>(ch) & 0xC0) == 0x80 ? 0 : 1;
    EXPECT_LE(columns, c.width);
    if (c.width >= 20) {
      EXPECT_EQ(shown, c.shown);
    }
  }
}

}  // namespace
