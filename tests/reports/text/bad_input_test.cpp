// Reports of bad input go through the clean-up, the markup and the use tree build without
// a crash or a hang, and every span and link stays within the text.
#include <gtest/gtest.h>

#include "markup_fixture.h"
#include "reports/text/use_hierarchy.h"

namespace {

// Fills n bytes from a linear congruential generator with a fixed seed, so each run gets the same
// bytes and a failure can be repeated. Unsigned arithmetic wraps by definition, and the bytes may
// include NUL, line feeds and values above 127.
std::string Garbage(std::size_t n) {
  std::string s(n, '\0');
  unsigned x = 12345;
  for (auto& c : s) {
    x = x * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the low bits of a generator modulo a power of two repeat after
    // a short period.
    c = static_cast<char>(x >> 16);
  }
  return s;
}

// Appends whole pieces, so the result may run past the size asked for: "abc" with 4 gives
// "abcabc". The piece must not be empty, or the loop would not end.
std::string Repeat(const std::string& piece, std::size_t bytes) {
  std::string s;
  while (s.size() < bytes) s += piece;
  return s;
}

struct BadCase {
  const char* name;
  std::string text;
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, EveryReportShowsWhatItCan) {
  for (const char* key : {"REPORT_ANALYSIS", "REPORT_STATISTICS", "REPORT_XREF", "REPORT_CALLTREE",
                          "REPORT_USE", "REPORT_INCL"}) {
    for (const char* freeform : {"1", "0"}) {
      SCOPED_TRACE(std::string(key) + " freeform " + freeform);
      MarkupFixture f;
      f.project["OPT_BOX_XREF_FREEFORM"] = freeform;
      f.ctx.fileList = {{"/src/a.f", "/src/a.f"}};
      f.ctx.lastFileGroup = {"/src/a.f"};
      f.ctree.Add("S", "/src/a.f", "1");
      f.ctree.Add("MAIN", "...a.f", "2");
      // Neither entry was made from the text under test: one has empty strings, the other a number
      // far beyond most of the inputs.
      f.useLinks = {{true, 3, 0, 100, "", ""}, {false, 1, 5, 1000000, "/src/a.f", "1"}};
      // A copy, since the clean-up edits its argument in place and the use tree build below needs
      // the raw input.
      std::string text = GetParam().text;
      BRASK_ReportPostText(f.ctx, key, text, true);
      // The rewrite comes before the markup, so that positions are checked against the text they
      // were made for.
      if (std::string(key) == "REPORT_INCL") text = IncludeTreeRewrite(f.ctx, text);
      const ReportMarkup m = BRASK_ReportPostWin(f.ctx, key, text);
      EXPECT_TRUE(ReportMarkupFits(text, m));
    }
  }
  // The two halves stand in for two source files; the result is dropped, since returning at all is
  // the check.
  const std::string& t = GetParam().text;
  UseTreeBuild(t, {{"/src/a.f", t.substr(0, t.size() / 2)}, {"/src/b.f", t.substr(t.size() / 2)}}, false,
               Platform::Unix);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    ::testing::Values(
        BadCase{"Garbage", Garbage(300000)},
        BadCase{"OneLineOf5MB",
                Repeat("/a.f:S line 1: ERROR # in (x:y) is 1-2-(a)4-( defined at line 3 of k "
                       "KELVANE MAIN (7) see 9 ==> #line 5 \"f\" module m use n subroutine ",
                       5 << 20)},
        BadCase{"NulBytes", std::string("/src/a.f:MAIN line 12:\n\0\0\n> \0^\n  ERROR #\0 1\n    in (\0:x) is 1\0-2-\n",
                                        60) + Garbage(1000)},
        BadCase{"AlmostMatching",
                "Kelvane Rev 7.01\n/src/a.f:MAIN line 12\n/src/a.f:MAIN line x:\n>^\n> x^\nERROR #1\n"
                " WARNING\n>>> Source analysis\nDefault options:\nCommand options:\n\n"
                "X : defined at line\nX : defined at line 4 of\n    in ( is 1-\n    in (a.f:S) is\n"
                "use\nmodule\nmodule procedure x\n#line\n#line 1\n#line 1 \"x\nBEGIN INCLUDE TREE\n==>\n"
                "qzpp ERR\n(\n(1\n see \n see x\n"},
        BadCase{"ReferenceColumnsPastLineEnds",
                "    in (a.f:S) is 1-SET 2-SET 3-SET 4-SET 5-SET 6-SET\n\n  7-\n" +
                    std::string(30, ' ') + "8-SET\n" + std::string(60, ' ') + "9-SET 10-\n"},
        // Location-like lines with a colon every few bytes and no "):" to end an include name.
        BadCase{"IncludeLocationLineOf100KB", "x\n" + Repeat("a:b line 1.2 (", 100 << 10) + "\ny\n"},
        BadCase{"IncludeLocationLineOf1MB", "x\n" + Repeat("/a.f:S line 1.2 (c:", 1 << 20) + "\ny\n"},
        BadCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
