// The markup of each report over small fixtures: which lines get which tags, and where each
// link goes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "markup_fixture.h"
#include "reports/text/use_hierarchy.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

ReportMarkup Markup(MarkupFixture& f, const char* key, const std::string& text) {
  return BRASK_ReportPostWin(f.ctx, key, text);
}

TEST(AnalysisMarkup, LocationSourcePointerAndTheirLink) {
  MarkupFixture f;
  const std::string text =
      "BRASK rev. 7.1\n/src/a.f:MAIN line 12:\n      x = y\n>     ^\n  WARNING #32: x\n";
  const auto m = Markup(f, "REPORT_ANALYSIS", text);
  EXPECT_THAT(SpanNames(m), ElementsAre("Pointer@4", "Source@3", "Warning@5"));
  EXPECT_THAT(LinkNames(text, m), ElementsAre("/src/a.f:MAIN line 12:->/src/a.f:12"));
  EXPECT_EQ(ReportMarkup::LinkColour(m.links[0]), "red");
  EXPECT_EQ(m.styles[0].tag, "Pointer");
  EXPECT_EQ(f.statuses.front(), "Adding analysis hyperlinks");
  EXPECT_EQ(f.statuses.back(), "");
}

struct LocationCase {
  const char* name;
  std::string text;
  std::vector<std::string> links;
};

class AnalysisLocations : public ::testing::TestWithParam<LocationCase> {};

TEST_P(AnalysisLocations, LinkTargets) {
  MarkupFixture f;
  f.ctx.incdirs = {"/none", "/inc"};
  f.files.insert("/w/c:d/a.f");
  const auto m = Markup(f, "REPORT_ANALYSIS", GetParam().text);
  EXPECT_EQ(LinkNames(GetParam().text, m), GetParam().links);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnalysisLocations,
    ::testing::Values(
        LocationCase{"FirstLineGetsNone", "/src/a.f:MAIN line 12:\n  x\n", {}},
        LocationCase{"FirstLineWithLocationBelow", "/src/a.f:MAIN line 1:\n/src/b.f:S line 2.\n",
                     {"/src/a.f:MAIN line 1:->/src/b.f:2"}},
        LocationCase{"IncludeLocationBelow", "x\n/src/a.f:MAIN line 12:\n/src/a.f:MAIN line 12.4 (defs.inc):\n",
                     {"/src/a.f:MAIN line 12:->/inc/defs.inc:4"}},
        LocationCase{"IncludeNotFoundHasNone", "x\n/s/a.f:M line 3.7 (other.h):\n  y\n", {}},
        LocationCase{"BlankBelowGetsNone", "x\n/src/a.f:MAIN line 12:\n\n", {}},
        LocationCase{"LastLineGetsNone", "x\n/src/a.f:MAIN line 12:", {}},
        LocationCase{"ColonInPathAndRoutine", "x\n/w/c:d/a.f:SUB line 7:\n  y\n",
                     {"/w/c:d/a.f:SUB line 7:->/w/c:d/a.f:7"}},
        LocationCase{"MissingOrRelativeFileHasNone", "x\n/src/gone.f:S line 1:\n  y\nrel/a.f:S line 2:\n  y\n", {}},
        LocationCase{"AlmostLocations", "x\n/a.f:M line :\n/a.f: line 3:\n/a.f:M lines 3:\n/a.fM line 3:\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no editor every location is still a link: a click then opens the editor the user
// already has or the built-in source view. (An editor the catalogue does not know was made
// "None" before the load.)
TEST(AnalysisMarkup, WithoutEditorLinksAreStillMadeAndLocationsStayUntagged) {
  MarkupFixture f;
  f.project["DATA_ENTRY_EDITOR"] = "gone";  // not in the catalogue
  f.project["SWITCH_LIST_EDITOR"] = "/x/gone";
  const std::string text = "x\n/src/a.f:MAIN line 12:  ERROR # 3 WARNING here\n  y\n";
  const auto m = Markup(f, "REPORT_ANALYSIS", text);
  EXPECT_THAT(LinkNames(text, m), ElementsAre("/src/a.f:MAIN line 12:  ERROR # 3 WARNING here->/src/a.f:12"));
  EXPECT_THAT(m.spans, IsEmpty());
  f.project["DATA_ENTRY_EDITOR"] = "None";
  EXPECT_EQ(Markup(f, "REPORT_ANALYSIS", text).links.size(), 1u);
}

TEST(AnalysisMarkup, ErrorParagraphThroughTheNextEmptyLine) {
  MarkupFixture f;
  const std::string text =
      ">>> Source analysis: a.f\n  ERROR #123: bad\n   more\n  ERROR #5 inside\n\nafter\n  error  #9 last\n  tail";
  const auto m = Markup(f, "REPORT_ANALYSIS", text);
  EXPECT_THAT(SpanNames(m), ElementsAre("Title@1", "Error@2", "Error@3", "Error@4", "Error@5",
                                        "Error@7", "Error@8"));
}

// A quoted source line that reads like a heading is coloured as source, never as an error
// paragraph or a warning.
TEST(AnalysisMarkup, AQuotedLineNeverPosesAsAHeading) {
  MarkupFixture f;
  const std::string text =
      "/src/a.f:MAIN line 3:\n       ERROR #52: x = 1 ! WARNING here\n>      ^\n  WARNING #21: long line\n\nnext\n";
  const auto m = Markup(f, "REPORT_ANALYSIS", text);
  EXPECT_THAT(SpanNames(m), ElementsAre("Pointer@3", "Source@2", "Warning@4"));
}

// Every error heading is coloured, also one that follows another error's paragraph.
TEST(AnalysisMarkup, EachErrorOfTwoFilesIsColoured) {
  MarkupFixture f;
  const std::string text =
      ">>> Source analysis: e1.f90\n\ne1.f90:E1 line 4:\n    y = q1\n>       ^\n  WARNING #30: Q1\n\n"
      "e1.f90:E1 line 4:\n    y = q1\n>       ^\n  ERROR #41: Q1\n\n"
      ">>> Source analysis: e2.f90\n\ne2.f90:E2 line 4:\n    y = q2\n>       ^\n  WARNING #30: Q2\n\n"
      "e2.f90:E2 line 4:\n    y = q2\n>       ^\n  ERROR #41: Q2\n\nGlobal checking:\n";
  const auto m = Markup(f, "REPORT_ANALYSIS", text);
  EXPECT_THAT(SpanNames(m), ElementsAre("Title@1", "Pointer@5", "Source@4", "Warning@6", "Pointer@10", "Source@9",
                                        "Error@11", "Error@12", "Title@13", "Pointer@17", "Source@16", "Warning@18",
                                        "Pointer@22", "Source@21", "Error@23", "Error@24", "Title@25"));
}

TEST(HeadingMarkup, StatisticsAndXrefHeadingsWithTheOptionLengths) {
  MarkupFixture f;
  const std::string stats =
      ">>>  Statistics:\nExpanded options: -x -w\nDefault   options: -x\nLocal options: -y\n"
      "individual message SUMMARY\nDefault\n";
  auto m = Markup(f, "REPORT_STATISTICS", stats);
  std::vector<std::string> got;
  for (const auto& s : m.spans) got.push_back(Cut(stats, s.line, s.from, s.to));
  EXPECT_THAT(got, ElementsAre(">>>  Statistics:", "Expanded options:", "Default   option",
                               "Local options:", "individual message SUMMARY"));
  EXPECT_EQ(f.statuses.front(), "Adjusting Statistics Report");

  const std::string xref = "******** SYMBOL TABLE ********\n*** Vars/Arrays:\n***Types:\n*** Common  blocks:\n";
  m = Markup(f, "REPORT_XREF", xref);
  EXPECT_THAT(SpanNames(m), ElementsAre("Title@1", "Title@2", "Title@4"));
}

TEST(XrefMarkup, DefinitionAndReferenceLinksAndTheDefinitionList) {
  MarkupFixture f;
  f.selected = {"/src/main.f", "/src/a.f"};
  f.ctx.incdirs = {"/inc"};
  const std::string text =
      "FOO : defined at line 42 of main.f\n"
      "    in (/src/a.f:SUB) is 10-SET 12-USED (defs.inc)3-USED\n"
      "                         14-USED 15-USED 16-USED 17-USED\n"
      "BAR : defined at line  7 of gone.f\n";
  const auto m = Markup(f, "REPORT_XREF", text);
  EXPECT_THAT(LinkNames(text, m),
              ElementsAre("42->/src/main.f:42", "10->/src/a.f:10", "12->/src/a.f:12",
                          "3->/inc/defs.inc:3", "14->/src/a.f:14", "15->/src/a.f:15",
                          "16->/src/a.f:16", "17->/src/a.f:17"));  // gone.f: no file, no link
  ASSERT_EQ(f.ctree.size(), 2u);
  const auto& defs = f.ctree.Entries();
  EXPECT_EQ(defs[0].symbol, "FOO");
  EXPECT_EQ(f.ctree.File(defs[0]), "/src/main.f");
  EXPECT_EQ(defs[0].line, "42");
  EXPECT_EQ(f.ctree.File(defs[1]), "gone.f");
  EXPECT_THAT(f.dialogs, IsEmpty());
}

TEST(XrefMarkup, ContinuationOnlyWithinTheLineAndGroupWithoutIsHasNone) {
  MarkupFixture f;
  const std::string text =
      "    in (/src/a.f:S) is 1-SET\n"
      "short\n"                                      // parse column past its end: no group
      "                        2-USED and-3-x\n"     // continues from the reference column
      "    in (/src/b.f:T) 4-SET\n"                   // no ") is ": no references
      "                        5-USED\n";
  const auto m = Markup(f, "REPORT_XREF", text);
  EXPECT_THAT(LinkNames(text, m), ElementsAre("1->/src/a.f:1", "2->/src/a.f:2", "3->/src/a.f:3"));
}

TEST(XrefMarkup, TabularFormAsksForFreeformOnceAnEditorIsChosen) {
  MarkupFixture f;
  f.project["OPT_BOX_XREF_FREEFORM"] = "0";
  const auto m = Markup(f, "REPORT_XREF", "FOO : defined at line 4 of a.f\n");
  EXPECT_THAT(m.links, IsEmpty());
  ASSERT_EQ(f.dialogs.size(), 1u);
  EXPECT_EQ(f.dialogs[0].title, "Use Freeform Cross Reference for Hyperlinking");
  EXPECT_NE(f.dialogs[0].text.find("2. Rerun the analysis by clicking on the Analyze Files (X) button."),
            std::string::npos);
  f.ctx.ranCT = true;
  Markup(f, "REPORT_XREF", "x\n");
  EXPECT_EQ(f.dialogs.size(), 1u);
}

TEST(IncludeTree, RewriteNamesAndLinks) {
  MarkupFixture f;
  const std::string listing =
      "qzfs1/qzpp WARN: odd\n/src/main.f\n  /inc/a.h\n  </usr/include/stdio.h> extra\n\n"
      "  /inc/a.h\n  b ==> /x/b.h\n/src/ba.h\n";
  const std::string text = IncludeTreeRewrite(f.ctx, listing);
  EXPECT_EQ(text,
            "qzfs1/qzpp WARN: odd\n\nBEGIN INCLUDE TREE \n\nSource File main.f\n  a.h\n  <stdio.h>\n"
            "  a.h\n  b\n\nSource File ba.h\n");
  EXPECT_EQ(f.inclist["inc/a.h"], "/inc/a.h");
  EXPECT_EQ(f.inclist["<stdio.h>"], "/usr/include/stdio.h");
  const auto m = Markup(f, "REPORT_INCL", text);
  EXPECT_THAT(SpanNames(m), ElementsAre("ppwarn@1", "Fluff@3", "Fluff@5", "Fluff@11"));
  EXPECT_THAT(LinkNames(text, m),
              ElementsAre("main.f->/src/main.f:1", "a.h->/inc/a.h:1", "stdio.h->/usr/include/stdio.h:1",
                          "a.h->/inc/a.h:1", "ba.h->/src/ba.h:1"));  // b: no such file
}

TEST(IncludeTree, RedirectionLinesAndErrors) {
  MarkupFixture f;
  const std::string text = "qzfs1/qzpp ERR: no file\nlocal.h ==> /x/local.h\n  REDUNDANT INCLUDE a.h\n";
  const auto m = Markup(f, "REPORT_INCL", text);
  EXPECT_THAT(SpanNames(m), ElementsAre("pperr@1", "Notsys@2", "Fluff@3"));
  EXPECT_THAT(LinkNames(text, m), ElementsAre("/x/local.h->/x/local.h:1"));
}

// A name is the whole rest of its line: blanks in a file's or a folder's name stay in it, a
// system include ends at its ">", and a path that holds the tool's name is no tool message.
TEST(IncludeTree, NamesKeepTheirBlanksAndTheToolsNameInAPathIsNoMessage) {
  MarkupFixture f;
  f.files = {"/sp ace/qzpp qzfs1/main (copy).f90", "/sp ace/a b.inc", "/usr/my inc/s.h"};
  const std::string text = IncludeTreeRewrite(
      f.ctx, "/sp ace/qzpp qzfs1/main (copy).f90\n  /sp ace/a b.inc  \n  </usr/my inc/s.h> extra\n");
  EXPECT_EQ(text, "\nBEGIN INCLUDE TREE \n\nSource File main (copy).f90\n  a b.inc\n  <s.h>\n");
  const auto m = Markup(f, "REPORT_INCL", text);
  EXPECT_THAT(SpanNames(m), ElementsAre("Fluff@2", "Fluff@4"));
  EXPECT_THAT(LinkNames(text, m), ElementsAre("main (copy).f90->/sp ace/qzpp qzfs1/main (copy).f90:1",
                                              "a b.inc->/sp ace/a b.inc:1", "s.h->/usr/my inc/s.h:1"));
}

TEST(CallTree, RepeatMarksAndWordLinks) {
  MarkupFixture f;
  f.ctree.Add("MAIN", "/src/a.f", "1");
  f.ctree.Add("sub", "/src/b.f", "5");
  f.ctree.Add("MAIN", "/src/other.f", "9");
  const std::string text = "   1  MAINX MAIN\n   2    SUB (3) <library>\n   3    Sub see 12 more\n  x see 1\n";
  const auto m = Markup(f, "REPORT_CALLTREE", text);
  EXPECT_THAT(LinkNames(text, m), ElementsAre("MAIN->/src/a.f:1", "SUB->/src/b.f:5", "Sub->/src/b.f:5"));
  std::vector<std::string> repeats;
  for (const auto& s : m.spans) repeats.push_back(Cut(text, s.line, s.from, s.to));
  EXPECT_THAT(repeats, ElementsAre("(3)", "see 12 m", "see 1"));
  EXPECT_EQ(m.styles[0].foreground, "forest green");
}

TEST(CallTree, WithoutFreeformXrefOnlyTheDialogEveryTime) {
  MarkupFixture f;
  f.project["OPT_BOX_XREF_FREEFORM"] = "0";
  f.ctree.Add("MAIN", "/src/a.f", "1");
  for (int i = 0; i < 2; ++i) {
    const auto m = Markup(f, "REPORT_CALLTREE", "MAIN (2)\n");
    EXPECT_THAT(m.spans, IsEmpty());
    EXPECT_THAT(m.links, IsEmpty());
  }
  ASSERT_EQ(f.dialogs.size(), 2u);
  EXPECT_EQ(f.dialogs[0].title, "Need Xref Info for Call Tree");
  EXPECT_TRUE(f.dialogs[0].centred);
  EXPECT_EQ(f.dialogs[0].text,
            "Warning: Run Free-Form Cross Reference Report\n\nto enable hyperlinks in call tree.");
}

// An include name is looked for as the analyzer looks for it: beside the file whose INCLUDE
// line names it, found by following the INCLUDE lines from the line of the source that the
// location gives, then in the include directories. A name that leads to no file is no link,
// whatever it looks like: "+!cd;touch PWNED" would be a command to an editor.
struct IncludeCase {
  const char* name;
  std::string report;
  std::vector<std::string> links;
};

class IncludeLinks : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeLinks, ResolvedAsTheAnalyzerDoes) {
  MarkupFixture f;
  f.ctx.incdirs = {"/inc"};
  f.texts["/p/main.f90"] =
      "program m\n  x = 1\n  include 'sub/a.inc'\n  include \"defs.inc\" ! beside the source\nend\n";
  f.texts["/p/sub/a.inc"] = "  y = 2\n  INCLUDE '+!cd;touch PWNED'\n  include 'defs.inc'\n";
  f.texts["/p/old.f"] = "      program o\nC     include 'b.inc'\n      include 'b.inc'\n      end\n";
  f.files.insert({"/p/main.f90", "/p/sub/a.inc", "/p/sub/+!cd;touch PWNED", "/p/sub/defs.inc", "/p/old.f",
                  "/p/b.inc", "/inc/b.inc", "/p/defs.inc"});
  const auto m = Markup(f, "REPORT_ANALYSIS", GetParam().report);
  EXPECT_EQ(LinkNames(GetParam().report, m), GetParam().links);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IncludeLinks,
    ::testing::Values(
        IncludeCase{"NestedBesideItsIncluder",
                    "x\n/p/main.f90:MAIN line 3:\n/p/main.f90:MAIN line 3.2 (+!cd;touch PWNED):\n  z = 3\n",
                    {"/p/main.f90:MAIN line 3:->/p/sub/+!cd;touch PWNED:2",
                     "/p/main.f90:MAIN line 3.2 (+!cd;touch PWNED):->/p/sub/+!cd;touch PWNED:2"}},
        // The same name through another INCLUDE line of the source is another file.
        IncludeCase{"SameNameFromAnotherLine",
                    "x\n/p/main.f90:MAIN line 3.3 (defs.inc):\n  y\n/p/main.f90:MAIN line 4.1 (defs.inc):\n  y\n",
                    {"/p/main.f90:MAIN line 3.3 (defs.inc):->/p/sub/defs.inc:3",
                     "/p/main.f90:MAIN line 4.1 (defs.inc):->/p/defs.inc:1"}},
        // Fixed form: the comment line is no INCLUDE line; the file beside the source comes
        // before the include directory.
        IncludeCase{"FixedFormBesideTheSource", "x\n/p/old.f:O line 3.1 (b.inc):\n  y\n",
                    {"/p/old.f:O line 3.1 (b.inc):->/p/b.inc:1"}},
        // A source the look-up cannot read: beside it, then the include directories.
        IncludeCase{"UnreadSourceFallsBack", "x\n/q/gone.f:S line 2.5 (b.inc):\n  y\n",
                    {"/q/gone.f:S line 2.5 (b.inc):->/inc/b.inc:5"}},
        IncludeCase{"NameThatIsNoFileHasNone",
                    "x\n/p/main.f90:MAIN line 3.1 (-c):\n  y\n/p/gone.f:S line 1.1 (+!cd;touch PWNED):\n  y\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// No report links to a target that is not an absolute path of an existing file.
TEST(ReportLinks, OnlyAbsolutePathsOfExistingFiles) {
  MarkupFixture f;
  for (const char* target : {"-c", "+!touch x", "rel.f", "/src/gone.f", "/src/a.f"}) f.ctree.Add("MAIN", target, "1");
  f.ctree.Add("SUB", "/src/b.f", "2");
  const std::string text = "MAIN\n  SUB\n";
  EXPECT_THAT(LinkNames(text, Markup(f, "REPORT_CALLTREE", text)), ElementsAre("SUB->/src/b.f:2"));
  for (const std::string target : {"-c", "+x", "rel.f", "/src/gone.f", ""})
    EXPECT_FALSE(ReportLinkTargetUsable(f.ctx, target)) << target;
  EXPECT_TRUE(ReportLinkTargetUsable(f.ctx, "/src/a.f"));
}

// The call tree links to the definitions of the last cross reference marked up: each markup
// of the cross reference, an empty one too, starts the definition list afresh.
TEST(CallTree, LinksOnlyToTheLastCrossReference) {
  MarkupFixture f;
  const std::string tree = "MAIN\n  SUB\n";
  Markup(f, "REPORT_XREF", "MAIN : defined at line 3 of /src/a.f\nSUB : defined at line 9 of /src/a.f\n");
  EXPECT_THAT(LinkNames(tree, Markup(f, "REPORT_CALLTREE", tree)), ElementsAre("MAIN->/src/a.f:3", "SUB->/src/a.f:9"));
  Markup(f, "REPORT_XREF", "SUB : defined at line 5 of /src/b.f\n");
  EXPECT_THAT(LinkNames(tree, Markup(f, "REPORT_CALLTREE", tree)), ElementsAre("SUB->/src/b.f:5"));
  Markup(f, "REPORT_XREF", "");
  EXPECT_THAT(Markup(f, "REPORT_CALLTREE", tree).links, IsEmpty());
}

// The selected files (checked with a question for each missing one) are asked for once, by
// the cross reference's links alone.
TEST(XrefMarkup, SelectedFilesAskedForOnceByTheCrossReferenceOnly) {
  MarkupFixture f;
  f.selected = {"/src/main.f"};
  const std::string text = "FOO : defined at line 4 of main.f\n    in (main.f:S) is 1-SET 2-USED\n";
  for (const char* key : {"REPORT_ANALYSIS", "REPORT_STATISTICS", "REPORT_CALLTREE", "REPORT_USE", "REPORT_INCL"})
    Markup(f, key, text);
  EXPECT_EQ(f.selectedAsked, 0);
  EXPECT_THAT(LinkNames(text, Markup(f, "REPORT_XREF", text)),
              ElementsAre("4->/src/main.f:4", "1->/src/main.f:1", "2->/src/main.f:2"));
  EXPECT_EQ(f.selectedAsked, 1);
}

// A candidate of exactly the name comes before one that merely holds it.
TEST(XrefMarkup, TheCandidateOfExactlyThatName) {
  MarkupFixture f;
  f.selected = {"/y/src/a.f", "/src/a.f"};
  f.files.insert("/y/src/a.f");
  const std::string text = "FOO : defined at line 4 of /src/a.f\nBAR : defined at line 5 of y/src/a.f\n";
  EXPECT_THAT(LinkNames(text, Markup(f, "REPORT_XREF", text)), ElementsAre("4->/src/a.f:4", "5->/y/src/a.f:5"));
}

// A saved include tree is already rewritten: loading it again changes nothing, after the
// clean-up has taken the marker's trailing blank too.
TEST(IncludeTree, ARewrittenTreeStaysAsItIs) {
  MarkupFixture f;
  const std::string rewritten = IncludeTreeRewrite(f.ctx, "/src/main.f\n  /inc/a.h\n");
  ASSERT_EQ(rewritten, "\nBEGIN INCLUDE TREE \n\nSource File main.f\n  a.h\n");
  EXPECT_EQ(IncludeTreeRewrite(f.ctx, rewritten), rewritten);
  EXPECT_THAT(f.inclist, IsEmpty());
  std::string saved = rewritten;
  BRASK_ReportPostText(f.ctx, "REPORT_INCL", saved, false);
  EXPECT_EQ(IncludeTreeRewrite(f.ctx, saved), saved);
}

// A saved tree names no full path: its links come from the project's files and the sources'
// INCLUDE lines, as after the run that wrote it.
TEST(IncludeTree, ARewrittenTreeLinksItsFilesAgain) {
  MarkupFixture f;
  const std::string rewritten =
      "\nBEGIN INCLUDE TREE \n\nSource File main.f\n  a.h\n    defs.inc\n  <stdio.h>\n  gone.h\n\n"
      "Source File lost.f\n  a.h\n";
  f.ctx.fileList = {{"/src/main.f", "main.f"}, {"/src/lost.f", "lost.f"}};
  f.ctx.incdirs = {"/inc"};
  f.texts["/src/main.f"] = "      INCLUDE 'a.h'\n      INCLUDE 'gone.h'\n      END\n";
  f.texts["/inc/a.h"] = "      INCLUDE 'defs.inc'\n";
  EXPECT_EQ(IncludeTreeRewrite(f.ctx, rewritten), rewritten);
  const auto m = Markup(f, "REPORT_INCL", rewritten);
  EXPECT_THAT(LinkNames(rewritten, m),
              ElementsAre("main.f->/src/main.f:1", "a.h->/inc/a.h:1", "defs.inc->/inc/defs.inc:1", "a.h->/inc/a.h:1"));
}

TEST(Clip2NameTest, FirstPathWithThatDisplayName) {
  const std::vector<ReportFileName> list{{"/a/x.f", "...x.f"}, {"/b/x.f", "...x.f"}};
  EXPECT_EQ(Clip2Name(list, "...x.f"), "/a/x.f");
  EXPECT_EQ(Clip2Name(list, "x.f"), std::nullopt);
}

TEST(Markup, EmptyTextHasNone) {
  MarkupFixture f;
  for (const char* key : {"REPORT_ANALYSIS", "REPORT_XREF", "REPORT_CALLTREE", "REPORT_INCL"}) {
    const auto m = Markup(f, key, "");
    EXPECT_THAT(m.spans, IsEmpty());
    EXPECT_THAT(m.links, IsEmpty());
  }
  EXPECT_THAT(f.statuses, IsEmpty());
}

}  // namespace

namespace {

TEST(WindowsForms, ProgramFilesCandidatesIncludeNamesAndIncludeDirectories) {
  MarkupFixture f;
  f.ctx.platform = Platform::Windows;
  f.selected = {"C:/Program Files/p/main.f"};
  f.ctx.incdirs = {"c:\\inc"};
  f.files = {"c:\\inc\\defs.inc", "C:/progra~1/p/main.f"};
  const std::string xref = "FOO : defined at line 4 of main.f\n    in (main.f:S) is (defs.inc)2-USED\n";
  EXPECT_THAT(LinkNames(xref, Markup(f, "REPORT_XREF", xref)),
              ElementsAre("4->C:/progra~1/p/main.f:4", "2->c:\\inc\\defs.inc:2"));
  const std::string tree = IncludeTreeRewrite(f.ctx, "c:\\src\\main.f\n  c:\\inc\\a.h\n");
  EXPECT_EQ(tree, "\nBEGIN INCLUDE TREE \n\nSource File main.f\n  a.h\n");
  EXPECT_EQ(f.inclist["a.h"], "c:\\inc\\a.h");
  const std::string use = UseTreeBuild("#line 1 \"c:\\src\\one.f\"\nprogram p\n use m\nend\n",
                                       {{"c:\\src\\one.f", "program p\n use m\nend\n"}}, false, Platform::Windows,
                                       [](const std::string& p) { return p + "~short"; });
  EXPECT_EQ(use, "\nBEGIN USE TREE\n\none.f:::c:\\src\\one.f...1\n p:::c:\\src\\one.f~short...1\n  m\n");
}

// A link's target line is the number its text starts with; a target with no leading digit
// has none (the editor then opens at line 1), and one too large for 64 bits is the largest.
TEST(ReportLinks, TargetLineFromItsText) {
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"42", 42}, {"007", 7}, {"12 a", 12}, {"", ReportLink::kNoTargetLine},
      {"abc", ReportLink::kNoTargetLine}, {"-3", ReportLink::kNoTargetLine},
      {"9223372036854775807", INT64_MAX}, {"99999999999999999999999", INT64_MAX}};
  for (const auto& [text, line] : cases) EXPECT_EQ(ReportTargetLineParse(text), line) << text;
}

// Each distinct target path is stored once, whatever order the links come in.
TEST(ReportLinks, PathsStoredOnce) {
  ReportMarkup m;
  m.LinkAdd(1, 0, 1, "/src/a.f", "3");
  m.LinkAdd(2, 0, 1, "/src/b.f", "4");
  m.LinkAdd(3, 0, 1, "/src/a.f", "x");
  m.LinkAdd(4, 0, 1, "", "5");
  EXPECT_THAT(m.files, ElementsAre("/src/a.f", "/src/b.f", ""));
  EXPECT_EQ(m.LinkFile(m.links[2]), "/src/a.f");
  EXPECT_EQ(ReportMarkup::LinkTargetLineText(m.links[1]), "4");
  EXPECT_EQ(ReportMarkup::LinkTargetLineText(m.links[2]), "");
  EXPECT_EQ(m.LinkFile(m.links[3]), "");
  EXPECT_TRUE(ReportMarkupFits("abc\nd\ne\nf\n", m));
}

}  // namespace
