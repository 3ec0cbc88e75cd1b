// Bad sources: the run finishes, writes its reports and names the problem.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>

#include "brask_run.h"
#include "brask_test_util.h"

namespace {

using brask_test::ReadText;
using brask_test::ScratchDir;

struct BadCase {
  const char* what;
  const char* name;
  // A std::string and not a C string, because the binary row has a NUL as its fourth byte: built
  // with the explicit length 9, it keeps all nine bytes.
  std::string text;
  const char* expected;  // text expected in the analysis report, "" for none
};

TEST(BadInput, RunFinishesAndReports) {
  const std::string longLine = "x = 1" + std::string(10000, ' ') + "+ 2\n";
  std::string nested = "y = ";
  for (int i = 0; i < 5000; ++i) nested += "(";
  nested += "1\n";
  // An empty expected text does not claim that the report is free of messages. Such a row checks
  // only that the run ended with a matching status and wrote its summary and run.tre.
  const BadCase cases[] = {
      {"empty file", "empty.f90", "", ""},
      {"only blanks", "blank.f", "\n   \n\t\n", ""},
      {"binary file", "blob.f90", std::string("abc\0def\x01\x02", 9), "ERROR #3"},
      {"unterminated string", "s.f90", "program p\nprint *, 'abc\nend\n", "ERROR #10"},
      {"unterminated continuation", "c.f90", "program p\nx = 1 + &\n", "ERROR #13"},
      {"fixed orphan continuation", "o.f", "     &X = 1\n      END\n", "ERROR #12"},
      {"10,000-character line", "long.f90", "program p\n" + longLine + "end\n", "WARNING #21"},
      {"10,000-character fixed line", "long.f", "      PROGRAM P\n" + longLine + "      END\n", "WARNING #20"},
      {"deep parentheses", "deep.f90", "program p\n" + nested + "end\n", "ERROR #11"},
      {"include cycle", "cyc.f90", "program p\ninclude 'self.inc'\nend\n", "ERROR #17"},
      {"missing include", "mi.f90", "program p\ninclude 'nowhere.inc'\nend\n", "ERROR #16"},
      {"end without unit", "e.f90", "end\nend\n", "ERROR #15"},
      {"unit without end", "u.f90", "subroutine s\nx = 1\n", "ERROR #14"},
      {"stray closing parens", "r.f90", "program p\ncall s(1))\nend\n", "ERROR #11"},
      {"junk bytes", "j.f90", "\xff\xfe\x80program \xc3\x28 = = ( , ) :: %% =>\n", ""},
      {"empty arguments", "ea.f90", "program p\ncall s(a,)\ny = f(,)\nprint *, g(1)(2:)\nend\n", ""},
      {"keywords everywhere", "k.f90", "if if then then\ndo do = do, do\ncall\nend do\n", ""},
      {"broken statement functions", "sf.f", "      SUBROUTINE S\n      F( = 1\n      G(A,,B) = A\n      H() = \n"
       "      K(1) = 2\n      END\n", ""},
      {"broken implied DO", "ido.f90", "program p\nx = [(i, i = )]\ny = (/ (, k = 1, /)\ndata (a(i), i=1, / 1 /\n"
       "read *, (b(j), j = \nprint *, ((((i, i=1,2), j=1,2)\nend\n", "ERROR #11"},
      {"broken fixed-form blanks", "fb.f", "      PROGRAM P\n      IF (A .AND B) G O\n      X = . EQ. 1 D\n"
       "      E N D D O D O\n      INTEGER\n      END\n", ""},
      {"broken submodule and procedure lines", "sm.f90", "submodule (\nsubmodule (m) \nmodule procedure\n"
       "procedure(\nprocedure() ::\nend procedure\nend submodule\n", ""},
      {"broken and unclosed interfaces", "gi.f90", "module m\ninterface g\nmodule procedure a\nprogram q\n"
       "module procedure b\nsubroutine s(f)\ninterface\nend interface\nend interface\ninterface operator(\n"
       "module procedure c\nend interface\ninterface assignment\nend\ncall g(1)\nend\n", ""},
      {"generic interface outside every unit", "go.f90", "interface g\nmodule procedure a\nprogram q\n"
       "module procedure b\ninterface g\nmodule procedure c\nend interface\ncall g(1)\nend\n", ""},
      {"submodule containing its parent module", "sp.f90", "submodule (m) m_impl\ncontains\n  subroutine s\n"
       "    x = 1\n  end subroutine s\nmodule m\nend module m\nend submodule m_impl\n", ""},
      {"declarations only", "d.f", "      INTEGER I\n      REAL X(10)\n", "ERROR #22"},
  };
  // A fresh folder for each row keeps an earlier row's report from passing for this one's. The
  // valid ok.f90 comes after the bad source, so the run still has a file to deal with. Only the
  // include cycle row names self.inc.
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.Write("self.inc", "include 'self.inc'\n");
    const std::string src = dir.Write(c.name, c.text);
    const std::string ok = dir.Write("ok.f90", "program q\nend program q\n");
    const int status = brask_test::RunWithCommandFile(dir, {"-S" + dir.File("run"), src, ok});
    const std::string lnt = ReadText(dir.File("run.lnt"));
    // The wanted status is worked out from the report itself: 2 when it holds an error, otherwise
    // 0. A run that ends with 1, as the fatal run in FifosAreRefusedInsteadOfWaitedFor does, fails
    // here in every row.
    EXPECT_EQ(status, brask_test::StatusForReport(lnt));
    EXPECT_NE(lnt.find(">>> Summary:"), std::string::npos);
    if (*c.expected != '\0') {
      EXPECT_NE(lnt.find(c.expected), std::string::npos) << lnt;
    }
    EXPECT_FALSE(ReadText(dir.File("run.tre")).empty());
  }
}

TEST(BadInput, MessageInsideAnIncludeFileUsesTheIncludeLocation) {
  ScratchDir dir;
  dir.Write("inc/defs.inc", "real :: unused_here\n");
  const std::string src = dir.Write("main.f90", "program p\n  implicit none\n  include 'defs.inc'\nend program p\n");
  ASSERT_EQ(brask_test::RunWithCommandFile(dir, {"-I" + dir.File("inc"), "-S" + dir.File("run"), src}), 0);
  const std::string lnt = ReadText(dir.File("run.lnt"));
  // Groups: the source path with its unit, the line of the include statement, the line inside the
  // include file, and that file's name. With multiline, ^ matches at the start of each report
  // line.
  const std::regex include(R"(^(.+?:\w+)\s+line\s+(\d+)\.(\d+)\s+\((.+)\):)", std::regex::icase | std::regex::multiline);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(lnt, m, include)) << lnt;
  EXPECT_EQ(m[1].str(), src + ":P");
  EXPECT_EQ(m[2].str(), "3");
  EXPECT_EQ(m[3].str(), "1");
  EXPECT_EQ(m[4].str(), "defs.inc");
  EXPECT_NE(lnt.find(src + ":P line 3:\n" + src + ":P line 3.1 (defs.inc):"), std::string::npos);
}

// A FIFO named as a source or as the command file would block an ordinary open for ever: it
// gets the message for a file that cannot be read, and the run goes on.
TEST(BadInput, FifosAreRefusedInsteadOfWaitedFor) {
  ScratchDir dir;
  const std::string fifo = dir.File("pipe.f90");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string ok = dir.Write("ok.f90", "program q\nend program q\n");
  ASSERT_EQ(brask_test::RunWithCommandFile(dir, {"-S" + dir.File("run"), fifo, ok}), brask::kExitErrorsFound);
  EXPECT_NE(ReadText(dir.File("run.lnt")).find("ERROR #2: Cannot open file"), std::string::npos) << ReadText(dir.File("run.lnt"));

  // RunWithCommandFile would pass an ordinary run.cmd, so this half calls BraskRun itself with -E
  // on the FIFO. No source is named anywhere else, and the run ends with 1 and a fatal message in
  // the -r file instead of going on.
  brask::UnixProcessRunner runner;
  EXPECT_EQ(brask::BraskRun({"-r" + dir.File("fifo.out"), "-E" + fifo}, runner, "brask"), 1);
  EXPECT_NE(ReadText(dir.File("fifo.out")).find("brask (fatal)"), std::string::npos);
}

// Only a page header follows a form feed in any report: one in a quoted source line or in a
// file name is written as a blank, so it cannot start a page whose lines a reader would take
// for the report's own (a forged message block, a forged source heading).
TEST(BadInput, FormFeedsInTextStartNoPage) {
  ScratchDir dir;
  // Form feeds can reach the reports by two ways here, the file name and the quoted line. k is
  // undeclared under implicit none, and the report quotes that line with a mark under k.
  const std::string src = dir.Write("a\fERROR #99.f90",
                                    "program main\n  implicit none\n  k = 1 ! \fmain.f90:MAIN line 2:\f  k\f> ^\f"
                                    "  ERROR #99: forged\nend program main\n");
  brask::UnixProcessRunner runner;
  EXPECT_EQ(brask::BraskRun({"-r" + dir.File("run.out"), "-S" + dir.File("run"), "-x", "-s", "-t", src}, runner, ""),
            brask::kExitErrorsFound);
  for (const char* ext : {"lnt", "stt", "xrf", "tre"}) {
    SCOPED_TRACE(ext);
    const std::string text = ReadText(dir.File(std::string("run.") + ext));
    ASSERT_FALSE(text.empty());
    // The 8 characters after each form feed have to be the start of a page header. A form feed at
    // the very end fails too: compare may start at the end of the text, where it sees an empty
    // string.
    for (std::size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', ff + 1))
      EXPECT_EQ(text.compare(ff + 1, 8, "KELVANE "), 0) << text.substr(ff, 40);
  }
  // Each form feed became exactly one blank, so the quoted text stays on one line and keeps its
  // columns: with two characters added in front, k is the fifth character, and so is the caret
  // below it.
  EXPECT_NE(ReadText(dir.File("run.lnt")).find("\n    k = 1 !  main.f90:MAIN line 2:   k > ^   ERROR #99: forged\n>   ^\n"),
            std::string::npos);
}

// -r and -S naming a FIFO (or, as root, a device): the run says it cannot write there and the
// FIFO stays a FIFO instead of being replaced by a regular file.
TEST(BadInput, ReportsNeverReplaceAFifo) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo(dir.File("run.lnt").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(dir.File("console").c_str(), 0600), 0);
  const std::string ok = dir.Write("ok.f90", "program q\nend program q\n");
  brask::UnixProcessRunner runner;
  EXPECT_EQ(brask::BraskRun({"-r" + dir.File("console"), "-S" + dir.File("run"), ok}, runner, "brask"), 1);
  for (const char* name : {"run.lnt", "console"}) {
    struct stat st {};
    // stat looks at the type without opening the file. Reading the FIFO back with ReadText would
    // wait for a writer.
    ASSERT_EQ(::stat(dir.File(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
  }
}

}  // namespace
