// A run of the analyzer as the front end starts it: banner, console output,
// the fatal marker and switches it does not know.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "banner.h"
#include "brask_run.h"
#include "brask_test_util.h"
#include "console.h"
#include "process_run.h"

namespace {

using brask_test::ReadText;
using brask_test::RunWithCommandFile;
using brask_test::ScratchDir;

// Blanks between the name and the bracket are optional and case is ignored, so "brask (fatal):"
// and "BRASK(FATAL):" both match.
const std::regex kFatal(R"(brask\s*\(fatal\):)", std::regex::icase);

// The console file holds each line as soon as it is noted, so that the front end can follow
// the run; the flush leaves the whole text. A file that is already there is only replaced
// at the flush.
TEST(BraskConsole, LinesReachTheConsoleFileAsTheyCome) {
  ScratchDir dir;
  brask::Console console;
  // This note comes before the file is attached, and the first read below expects it there, so
  // starting the stream must also write what was noted earlier.
  brask::ConsoleNote(console, "banner");
  brask::ConsoleStream(console, dir.File("run.out"));
  EXPECT_EQ(ReadText(dir.File("run.out")), "banner\n");
  brask::ConsoleNote(console, "Analyzing 1 of 2: a.f");
  EXPECT_EQ(ReadText(dir.File("run.out")), "banner\nAnalyzing 1 of 2: a.f\n");
  // The fatal text gets its "brask (fatal): " prefix from the console, not from the caller.
  brask::ConsoleFatal(console, "stop");
  brask::ConsoleFlush(console, dir.File("run.out"));
  EXPECT_EQ(ReadText(dir.File("run.out")), "banner\nAnalyzing 1 of 2: a.f\nbrask (fatal): stop\n");

  const std::string old = dir.Write("old.out", "someone else's text\n");
  brask::Console second;
  brask::ConsoleStream(second, old);
  brask::ConsoleNote(second, "Analyzing 1 of 1: b.f");
  EXPECT_EQ(ReadText(old), "someone else's text\n");
  brask::ConsoleFlush(second, old);
  EXPECT_EQ(ReadText(old), "Analyzing 1 of 1: b.f\n");
}

TEST(BraskRun, ProgressLinesNumberTheFiles) {
  ScratchDir dir;
  const std::string a = dir.Write("a.f90", "subroutine a\nend\n"), b = dir.Write("b.f90", "subroutine b\nend\n");
  // The middle source does not exist. It still takes its number, which is why the last file is
  // announced as 3 of 3 and not 2 of 2.
  RunWithCommandFile(dir, {"-S" + dir.File("run"), a, dir.File("gone.f90"), b});
  const std::string out = ReadText(dir.File("run.out"));
  // The leading line feed in the searched text ensures that the progress message begins a line of
  // its own.
  EXPECT_NE(out.find("\nAnalyzing 1 of 3: " + a + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nAnalyzing 3 of 3: " + b + "\n"), std::string::npos) << out;
}

// After the files come the steps over the whole program, each with its own counted lines:
// the units resolved, then the names of the cross reference, before the closing count.
TEST(BraskRun, GlobalProgressLinesFollowTheFilesInOrder) {
  ScratchDir dir;
  const std::string a = dir.Write("a.f90", "subroutine a\n  call b\nend\nsubroutine c\nend\n");
  const std::string b = dir.Write("b.f90", "subroutine b\n  integer :: k\n  k = 1\nend\n");
  RunWithCommandFile(dir, {"-S" + dir.File("run"), a, b});
  std::vector<std::string> after;
  bool filesDone = false;
  for (const std::string& line : brask_test::ReadLines(dir.File("run.out"))) {
    if (line.rfind("Analyzing 2 of 2: ", 0) == 0) filesDone = true;
    else if (filesDone) after.push_back(line);
  }
  const std::vector<std::string> expected{
      "Resolving 1 of 3 units",         "Resolving 2 of 3 units",         "Resolving 3 of 3 units",
      "Cross-referencing 1 of 4 names", "Cross-referencing 2 of 4 names", "Cross-referencing 3 of 4 names",
      "Cross-referencing 4 of 4 names", "brask: 0 errors, 3 warnings, 0 FYIs"};
  EXPECT_EQ(after, expected);
}

// A long step writes a line at each whole percent and one at its end, never more than that.
TEST(BraskConsole, ProgressWritesALineAPercent) {
  struct Case {
    std::size_t total;
    std::vector<std::size_t> calls;  // the `done` of each call
    std::vector<std::string> lines;
  };
  std::vector<std::size_t> thousand(1000);
  for (std::size_t i = 0; i < thousand.size(); ++i) thousand[i] = i + 1;
  std::vector<std::string> percents;
  for (std::size_t p = 10; p <= 1000; p += 10) percents.push_back("Resolving " + std::to_string(p) + " of 1000 units");
  const std::vector<Case> cases{
      {1000, thousand, percents},
      {3, {1, 2, 3}, {"Resolving 1 of 3 units", "Resolving 2 of 3 units", "Resolving 3 of 3 units"}},
      {3, {3, 3, 2}, {"Resolving 3 of 3 units"}},  // nothing after the end
      {250, {1, 2, 3, 250}, {"Resolving 3 of 250 units", "Resolving 250 of 250 units"}},
      {0, {0, 1}, {}},
      {5, {0, 6}, {}},
  };
  for (const Case& c : cases) {
    brask::Console console;
    const brask::ProgressStep step = brask::ConsoleProgress(console, "Resolving", "units");
    for (std::size_t done : c.calls) step(done, c.total);
    EXPECT_EQ(console.lines, c.lines) << c.total;
  }
}

// A name in a progress line never starts a console line of its own, so the fatal marker in a
// file name cannot stand where the front end looks for it: line breaks are shown as \n.
TEST(BraskRun, FileNamesCannotStartAConsoleLine) {
  ScratchDir dir;
  const std::string a = dir.Write("a\nbrask (fatal): x.f90", "subroutine a\nend\n");
  brask::UnixProcessRunner runner;
  EXPECT_EQ(brask::BraskRun({"-r" + dir.File("run.out"), "-S" + dir.File("run"), a}, runner, ""), 0);
  const std::string out = ReadText(dir.File("run.out"));
  EXPECT_NE(out.find("\nAnalyzing 1 of 1: " + dir.Path() + "/a\\nbrask (fatal): x.f90\n"), std::string::npos) << out;
  EXPECT_FALSE(std::regex_search(out, std::regex(R"((^|\n)brask\s*\(fatal\):)", std::regex::icase))) << out;
}

TEST(BraskRun, BannerCarriesTheCoreRevisionAtColumns17To27) {
  const std::string banner = brask::BannerLine();
  ASSERT_NE(banner.find("Rev"), std::string::npos);
  // Position 16 counted from zero is column 17. The next check fixes the revision at 11
  // characters, so a longer or shorter one would break the column layout.
  EXPECT_EQ(banner.substr(16, 11), brask::kCoreRevision);
  EXPECT_EQ(std::string(brask::kCoreRevision).size(), 11u);
}

// --help and --version in the usual form, on standard output, and nothing else done.
TEST(BraskRun, HelpAndVersion) {
  // Starts the built program as a separate process, unlike the tests that use RunWithCommandFile,
  // because its standard output is what is checked.
  const ProcessResult help = ProcessRun({BRASK_PATH, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: brask [SWITCH]... SOURCE...\n", 0), 0u) << help.out;
  for (const char* part : {"-sarif<file>", "      --help     display this help and exit\n",
                           "      --version  output version information and exit\n", "Exit status:\n",
                           " 2  the run ended and reported at least one ERROR finding\n"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  // The switches around "--version" would make a normal run write unused.lnt to the current
  // folder. Its absence, checked below, shows that the run stopped at the version text.
  const ProcessResult version = ProcessRun({BRASK_PATH, "-Sunused", "--version", "x.f90"});
  EXPECT_EQ(version.status, 0);
  // Only the first output line is compared, so further lines may follow it.
  EXPECT_EQ(version.out.substr(0, version.out.find('\n')), std::string("brask (Kelvane) ") + brask::kCoreRevision);
  EXPECT_FALSE(std::ifstream("unused.lnt").good()) << "--version analysed the sources";
}

// -sarif without a file name is noted and ignored; the run goes on.
TEST(BraskRun, SarifWithoutAFileIsNoted) {
  ScratchDir dir;
  const std::string src = dir.Write("ok.f90", "program p\nend program p\n");
  // The status stays 0: a bad switch is written to the console file and does not count as an ERROR
  // finding.
  EXPECT_EQ(RunWithCommandFile(dir, {"-sarif", "-S" + dir.File("run"), src}), 0);
  EXPECT_NE(ReadText(dir.File("run.out")).find("-sarif"), std::string::npos) << ReadText(dir.File("run.out"));
}

// The reason is a part of the console text expected next to the fatal marker, which tells the
// cases apart, although two of them share one reason.
struct FatalCase {
  const char* what;
  std::vector<std::string> sources;  // names written into the scratch directory, "" for a missing one
  const char* reason;
};

TEST(BraskRun, FatalMarkerWhenNothingCanBeAnalysed) {
  const FatalCase cases[] = {
      {"no sources", {}, "no source files"},
      {"missing source", {""}, "no readable source"},
      {"only a binary file", {"blob.f90"}, "no readable source"},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    std::vector<std::string> args{"-S" + dir.File("run")};
    for (const std::string& s : c.sources) {
      // The length of 8 is given because the text holds zero bytes, at which a plain C string
      // would end. The literal is split after "\x7f" since the "E" that follows is a hex digit and
      // would be read as part of the escape.
      args.push_back(s.empty() ? dir.File("missing.f90") : dir.Write(s, std::string("\x7f" "ELF\0\0\1\2", 8)));
    }
    EXPECT_EQ(RunWithCommandFile(dir, args), 1);
    const std::string out = ReadText(dir.File("run.out"));
    EXPECT_TRUE(std::regex_search(out, kFatal)) << out;
    EXPECT_NE(out.find(c.reason), std::string::npos) << out;
  }
}

TEST(BraskRun, UnwritableReportIsFatal) {
  ScratchDir dir;
  const std::string src = dir.Write("a.f90", "program p\nend program p\n");
  // Only the report stem points into a folder that does not exist. The console file is still read
  // from the scratch folder, so the reason can be reported there.
  EXPECT_EQ(RunWithCommandFile(dir, {"-S" + dir.File("no/such/dir/run"), src}), 1);
  const std::string out = ReadText(dir.File("run.out"));
  EXPECT_TRUE(std::regex_search(out, kFatal)) << out;
  EXPECT_NE(out.find("cannot write report"), std::string::npos);
}

TEST(BraskRun, MissingCommandFileIsFatal) {
  ScratchDir dir;
  brask::UnixProcessRunner runner;
  // Calls BraskRun directly so that "-E" can name a command file that does not exist. "-r" is
  // given as an argument of its own, so the console file is known even though no command file can
  // be read.
  EXPECT_EQ(brask::BraskRun({"-r" + dir.File("run.out"), "-E" + dir.File("absent.cmd")}, runner, ""), 1);
  const std::string out = ReadText(dir.File("run.out"));
  EXPECT_TRUE(std::regex_search(out, kFatal)) << out;
  EXPECT_NE(out.find("absent.cmd"), std::string::npos);
}

TEST(BraskRun, UnknownSwitchesAreReportedNotFatal) {
  ScratchDir dir;
  const std::string src = dir.Write("a.f90", "program p\n  print *, 'hi'\nend program p\n");
  // One unknown switch, one bad value and one number out of range: the run must quote each in the
  // console file, end with status 0 and still write its analysis report.
  EXPECT_EQ(RunWithCommandFile(dir, {"-Zfrobnicate", "-Tsideways", "-O99999", "-S" + dir.File("run"), src}), 0);
  const std::string out = ReadText(dir.File("run.out"));
  EXPECT_FALSE(std::regex_search(out, kFatal)) << out;
  for (const char* s : {"-Zfrobnicate", "-Tsideways", "-O99999"}) EXPECT_NE(out.find(s), std::string::npos) << s;
  EXPECT_FALSE(ReadText(dir.File("run.lnt")).empty());
}

TEST(BraskRun, ReportsFollowTheirSwitches) {
  ScratchDir dir;
  const std::string src = dir.Write("a.f90", "program p\n  print *, 'hi'\nend program p\n");
  // The doubled dashes switch off statistics, cross-reference and call tree. The analysis report
  // is expected all the same.
  ASSERT_EQ(RunWithCommandFile(dir, {"--s", "--x", "--t", "-S" + dir.File("run"), src}), 0);
  EXPECT_FALSE(ReadText(dir.File("run.lnt")).empty());
  for (const char* ext : {"stt", "xrf", "tre"}) EXPECT_TRUE(ReadText(dir.File(std::string("run.") + ext)).empty()) << ext;
}

TEST(BraskRun, QuotedEntriesWithBlanks) {
  ScratchDir dir;
  const std::string src = dir.Write("my dir/a b.f90", "program p\n  x = y\nend program p\n");
  ASSERT_EQ(RunWithCommandFile(dir, {"-S" + dir.File("my dir/run"), src}), 0);
  EXPECT_NE(ReadText(dir.File("my dir/run.lnt")).find("a b.f90:P line 2:"), std::string::npos);
}

}  // namespace

namespace {

TEST(BraskRun, CrossReferenceForms) {
  struct Case {
    std::vector<std::string> switches;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "X : defined at line 2 of "},
      {{"-Xlower"}, "x : defined at line 2 of "},
      {{"-Xnolinenumbers"}, ":P) is DECL SET USED"},
      {{"-Xtabular"}, "References"},
  };
  for (const Case& c : cases) {
    brask_test::ScratchDir dir;
    const std::string src = dir.Write("a.f90", "program p\n  real :: x\n  x = 1\n  print *, x\nend program p\n");
    // The switches are copied because the table is const, and the stem and source are then added
    // to the copy.
    std::vector<std::string> args = c.switches;
    args.push_back("-S" + dir.File("run"));
    args.push_back(src);
    ASSERT_EQ(brask_test::RunWithCommandFile(dir, args), 0);
    const std::string xrf = brask_test::ReadText(dir.File("run.xrf"));
    EXPECT_NE(xrf.find(c.expected), std::string::npos) << c.expected << "\n" << xrf;
    // The program heading must appear in each of the four forms, so the switches change the
    // entries but not this heading.
    EXPECT_NE(xrf.find("*** Program:"), std::string::npos);
  }
}

}  // namespace
