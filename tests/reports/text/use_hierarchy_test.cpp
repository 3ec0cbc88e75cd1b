// The use hierarchy: the tree of the worked example, the rules of the patterns, cycles, the
// build around the include tool, the report copy and the use markup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "markup_fixture.h"
#include "reports/text/use_hierarchy.h"
#include "run_tool.h"

using ::testing::ElementsAre;

namespace {

// The program text is the roots' texts joined in order, so a module defined in one root can be
// found from another.
std::string Tree(const std::vector<UseRootFile>& files, bool sort = false) {
  std::string program;
  for (const auto& f : files) program += f.text;
  return UseTreeBuild(program, files, sort, Platform::Unix);
}

std::string Source(const std::string& path, const std::string& body) {
  return "#line 1 \"" + path + "\"\n" + body;
}

TEST(UseTree, ModuleUsesTwoAndSubroutineUsesTheModule) {
  const std::string one = Source("/src/one.f90",
                                 "module m\n  use a\n  use b\nend module m\nsubroutine s\n  use m\nend subroutine s\n");
  EXPECT_EQ(Tree({{"/src/one.f90", one}}),
            "\nBEGIN USE TREE\n\n"
            "one.f90:::/src/one.f90...1\n"
            " m:::/src/one.f90...1\n"
            "  a\n"
            "  b\n"
            " s:::/src/one.f90...5\n"
            "  m:::/src/one.f90...1\n"
            "   a\n");
}

// One row of the table below; the name becomes the test's suffix, so it must be unique and made of
// letters, digits or underscores.
struct TreeCase {
  const char* name;
  std::vector<UseRootFile> files;
  bool sort;
  std::string tree;  // without the section heads
};

class UseTrees : public ::testing::TestWithParam<TreeCase> {};

TEST_P(UseTrees, Tree) {
  // These texts have no #line markers, so units are expected without a place and pass the filter
  // whole. A root file's line does hold ":::/" and is reduced to its name in brackets:
  // "p.f:::/p.f...1" becomes "[p.f]". An empty line fails the search for "...1" first, so line[0]
  // is not reached for it.
  std::string got = Tree(GetParam().files, GetParam().sort);
  std::string body;
  std::istringstream in(got);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line != "BEGIN USE TREE" && line.find(":::/") == std::string::npos) body += line + "\n";
    else if (line.find("...1") != std::string::npos && line[0] != ' ') body += "[" + line.substr(0, line.find(':')) + "]\n";
  EXPECT_EQ(body, GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UseTrees,
    ::testing::Values(
        TreeCase{"UseIsAWholeWordUsefooAndReuseAreNot",
                 {{"/p.f", "program p\n usefoo\n reuse x\n use, intrinsic :: iso_c_binding\n"
                           " use :: also\n use_bohr = 1\nend program p\n"}},
                 false, "[p.f]\n p\n  iso_c_binding\n  also\n"},
        // Words in comments and literals are no statements; a statement begins a line, follows
        // a ";" or a label, and may go on over "&" lines.
        TreeCase{"OnlyStatementsCount",
                 {{"/c.f90", "module kinds\n"
                             "  ! This module can be used by any program; we use the old code here.\n"
                             "  character(*), parameter :: s = 'use foo; module bar', q = \"it''s \"\"use x\"\"\"\n"
                             "end module kinds\n"
                             "program main  ! a program to use\n"
                             "  use kinds\n  x = 1; use &\n    & other\n"
                             "100 use labelled\n"
                             "  print *, 'module m &\n  &use z'\n"
                             "end program main\n"
                             "integer function f(x); use fmod; end\n"
                             "module &\n  & m2\n  use &\n  kinds\nend module m2\n"
                             "module subroutine ms\n  use smod\nend\n"}},
                 false, "[c.f90]\n main\n  kinds\n  other\n  labelled\n f\n  fmod\n m2\n  kinds\n ms\n  smod\n"},
        TreeCase{"SortedRootsByName",
                 {{"/z.f", "subroutine zeta\n use q\nend\nsubroutine alpha\n use q\nend\n"}},
                 true, "[z.f]\n alpha\n  q\n zeta\n  q\n"},
        TreeCase{"RootsByPosition",
                 {{"/z.f", "subroutine zeta\n use q\nend\nsubroutine alpha\n use q\nend\n"}},
                 false, "[z.f]\n zeta\n  q\n alpha\n  q\n"},
        TreeCase{"TwoFilesEachItsOwnUnits",
                 {{"/a.f", "subroutine a1\n use q\nend\n"}, {"/b.f", "subroutine b1\n use r\nend\n"}},
                 false, "[a.f]\n a1\n  q\n[b.f]\n b1\n  r\n"},
        TreeCase{"CycleEndsOnThePath",
                 {{"/c.f", "module a\n use b\nend module a\nmodule b\n use a\nend module b\n"}},
                 false, "[c.f]\n a\n  b\n   a\n b\n  a\n   b\n"},
        TreeCase{"SelfUse", {{"/c.f", "module a\n use a\n use a\nend module a\n"}}, false,
                 "[c.f]\n a\n  a\n  a\n"},
        TreeCase{"ModuleUsedBeforeItsDefinitionAndUseBeforeAnyUnit",
                 {{"/d.f", "use stray\nsubroutine s\n use m\nend\nmodule m\n use x\nend module m\n"}},
                 false, "[d.f]\n s\n  m\n   x\n m\n  x\n"},
        TreeCase{"ModuleProcedureIsNoUnit",
                 {{"/e.f", "module e\n use q\n interface g\n  module procedure h\n end interface\nend module e\n"}},
                 false, "[e.f]\n e\n  q\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UseTree, LocationsFollowTheMarkers) {
  const std::string text = Source("/src/main.f90", "program p\n  use m\n") +
                           Source("/src/inc.h", "! included\n") + "#line 3 \"/src/main.f90\"\nend program p\n" +
                           Source("/src/m.f90", "\n\nmodule   m\nend module m\n");
  const std::string tree = Tree({{"/src/main.f90", text}});
  EXPECT_NE(tree.find(" p:::/src/main.f90...1\n  m:::/src/m.f90...3\n"), std::string::npos) << tree;
}

// Only a marker that begins a line counts: "#line" in a comment, in a literal or after a
// macro's expansion (which the include tool keeps from beginning a line) moves no unit.
TEST(UseTree, OnlyMarkersThatBeginALineMoveUnits) {
  const std::string text = Source("/src/main.f90", "program p\n  use m\n  ! #line 1 \"/src/other.f90\"\n") +
                           " #line 1 \"/src/other.f90\"\nend program p\n" +
                           Source("/src/m.f90", "module m\n  character(*), parameter :: s = '#line 1 \"/x.f90\"'\n"
                                                "end module m\nmodule n\n use m\nend module n\n");
  const std::string tree = Tree({{"/src/main.f90", text}});
  EXPECT_NE(tree.find(" p:::/src/main.f90...1\n  m:::/src/m.f90...1\n"), std::string::npos) << tree;
  EXPECT_NE(tree.find(" n:::/src/m.f90...4\n"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("other.f90"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("x.f90"), std::string::npos) << tree;
}

// Fixed form, told by the marker's file name: comment lines by their first column, the label
// field, and continuation lines by their sixth column, which join a unit's or a module's name to
// its keyword. An include file without a Fortran extension keeps the form around it.
TEST(UseTree, FixedFormStatementsByColumns) {
  const std::string text = Source("/src/f.f",
                                  "c     use commented\n"
                                  "* module no\n"
                                  "      subroutine\n"
                                  "     & s\n"
                                  "   10 use\n"
                                  "     1  m, only: x\n") +
                           Source("/src/defs.inc", "C     use inc_comment\n      call use(x)\n") +
                           "#line 7 \"/src/f.f\"\n      use n\n      end\n";
  EXPECT_EQ(Tree({{"/src/f.f", text}}), "\nBEGIN USE TREE\n\nf.f:::/src/f.f...1\n s:::/src/f.f...3\n  m\n  n\n");
}

// A directory that lives as long as the object and is deleted with all its contents. The name
// depends on the process id alone, so two objects alive at once in one process would share a
// directory, and the first to go would delete the other's files.
class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() / ("rmarkup_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

TEST(BuildUSE, RunsTheToolOnceForAllFilesInsideThePrivateDirectory) {
  TempDir dir;
  const std::map<std::string, std::string> sources{
      {"/src/ONE.F90", "#line 1 \"/src/ONE.F90\"\nMODULE M\n  USE A\nEND MODULE M\n"},
      {"/src/two.f90", "#line 1 \"/src/two.f90\"\nSUBROUTINE S\n  USE M\nEND\n"}};
  std::vector<std::vector<std::string>> calls;
  std::map<std::string, std::string> project{{"OPT_BOX_IGNORE_PATHS", "1"}};
  UseBuildContext ctx;
  ctx.project = &project;
  // Both files are given to the tool, but only two.f90 is a root. ONE.F90 is there so that the
  // definition of m can be found, and it gets no root line of its own.
  ctx.selectedFiles = {"/src/ONE.F90", "/src/two.f90"};
  ctx.origFiles = {"/src/two.f90"};
  ctx.incinfo = {"-I/inc", "-DX=1"};
  ctx.privateDir = dir.Path();
  ctx.platform = Platform::Unix;
  // The tool's blocks: each file's text framed with its length.
  ctx.runIncludeTool = [&](const std::vector<std::string>& args, const std::string& out) {
    calls.push_back(args);
    EXPECT_EQ(std::filesystem::path(out).parent_path(), std::filesystem::path(dir.Path()));
    std::ofstream o(out);
    // The names after "--" are the files. Each block is a head line with the byte count, then
    // exactly that many bytes with no separator, so the reader has to go by the count. A path that
    // the sources map lacks throws in at().
    for (auto a = std::find(args.begin(), args.end(), "--") + 1; a < args.end(); ++a)
      o << "qzfs1 block " << sources.at(*a).size() << "\n" << sources.at(*a);
    return true;
  };
  std::vector<std::string> statuses;
  ctx.status = [&](const std::string& s) { statuses.push_back(s); };
  const UseBuildResult r = BuildUSE(ctx);
  ASSERT_TRUE(r.ok) << r.error;
  // The single inner list is the proof of one run: the include options stand between the fixed
  // switches and "--", and the files follow in selection order.
  EXPECT_THAT(calls, ElementsAre(ElementsAre("-B", "-i", "-I/inc", "-DX=1", "--", "/src/ONE.F90", "/src/two.f90")));
  EXPECT_THAT(statuses, ElementsAre("Building USE filelist"));
  // Unit names come out in lower case, M as m, while the paths keep their case.
  EXPECT_EQ(ReadWholeFile(r.usePath),
            "\nBEGIN USE TREE\n\ntwo.f90:::/src/two.f90...1\n s:::/src/two.f90...1\n  m:::/src/ONE.F90...1\n   a\n");
  // Only the tree file is left in the private directory.
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) left.push_back(e.path().filename().string());
  EXPECT_THAT(left, ElementsAre("usebuild.tree"));

  // The report copy strips the places into the link list; the markup makes them links.
  std::vector<UseLinkEntry> links;
  const std::string report = dir.Path() + "/run.use";
  // The place says /src/two.f90, but the run knows the file as /x/src/two.f90. The run's path
  // contains the place's, so the links lead to the run's path.
  const UseCopyResult c = UseReportCopy(r.usePath, report, {"/src/ONE.F90", "/x/src/two.f90"}, Platform::Unix, links);
  ASSERT_TRUE(c.ok) << c.fatal;
  // The copy consumes its input: the tree file is gone afterwards, so whatever needs it must read
  // it before this call, as the check above does.
  EXPECT_FALSE(std::filesystem::exists(r.usePath));
  const std::string text = ReadWholeFile(report);
  EXPECT_EQ(text, "\nBEGIN USE TREE\n\ntwo.f90\n s\n  m\n   a\n");
  MarkupFixture f;
  // The fixture needs the link list before the markup runs, since the stripped text no longer
  // holds any places.
  f.useLinks = links;
  f.files.insert({"/src/ONE.F90", "/x/src/two.f90"});
  const auto m = BRASK_ReportPostWin(f.ctx, "REPORT_USE", text);
  EXPECT_THAT(SpanNames(m), ElementsAre("Fluff@2"));
  // The link text keeps the indent of its line. The last line, a, had no place and so gets no
  // link.
  EXPECT_THAT(LinkNames(text, m), ElementsAre("two.f90->/x/src/two.f90:1", " s->/x/src/two.f90:1",
                                              "  m->/src/ONE.F90:1"));
  // The markup uses up the list, so a second report would need a fresh one.
  EXPECT_TRUE(f.useLinks.empty());
  EXPECT_EQ(f.statuses.front(), "Adding USE tree hyperlinks");
}

// Each place's file becomes the first run file that holds it (not only one of its own name),
// failing that the first that holds it ignoring letter case, failing that itself; names that
// hold one another are each found.
TEST(UseReportCopy, EachPlaceTakesTheFirstRunFileThatHoldsIt) {
  TempDir dir;
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // copy opens it.
  std::ofstream(dir.Path() + "/t.use") << "\nBEGIN USE TREE\n\nm:::/x/a.f...3\n n:::a.f...4\n o:::/p/b.f...5\n"
                                           "  p:::/gone/c.f...6\n  q:::x/a.f...7\n  r:::B.F...8\n  s:::...9\n";
  // The order matters: /x/a.f goes to /y/x/a.f, which contains it and stands before the exact
  // match. For a.f, /Q/A.F is passed over because a match in the same case comes first. /p/b.f has
  // no such match and falls back to /p/B.F, /gone/c.f stays as it is, and an empty file name stays
  // empty although every path would contain it.
  const std::vector<std::string> runFiles{"/Q/A.F", "/y/x/a.f", "/x/a.f", "/p/B.F"};
  std::vector<UseLinkEntry> links;
  ASSERT_TRUE(UseReportCopy(dir.Path() + "/t.use", dir.Path() + "/r.use", runFiles, Platform::Unix, links).ok);
  std::vector<std::string> files;
  // Heading entries are skipped so that the result lines up one to one with the seven places
  // written above.
  for (const auto& l : links)
    if (!l.heading) files.push_back(l.file + ":" + l.targetLine);
  EXPECT_THAT(files, ElementsAre("/y/x/a.f:3", "/y/x/a.f:4", "/p/B.F:5", "/gone/c.f:6", "/y/x/a.f:7", "/p/B.F:8", ":9"));
}

TEST(UseReportCopy, FatalErrors) {
  TempDir dir;
  std::vector<UseLinkEntry> links;
  auto r = UseReportCopy(dir.Path() + "/missing.use", dir.Path() + "/r.use", {}, Platform::Unix, links);
  EXPECT_EQ(r.fatal, "Can't open use file");
  // The input has to exist here, or the call would stop at the error already tested and not get as
  // far as creating the output.
  std::ofstream(dir.Path() + "/b.use") << "x\n";
  r = UseReportCopy(dir.Path() + "/b.use", dir.Path() + "/no/such/r.use", {}, Platform::Unix, links);
  EXPECT_EQ(r.fatal, "Can't create file '" + dir.Path() + "/no/such/r.use'");
}

}  // namespace

namespace {

// The use hierarchy as one include-tool run per file gives it: each file's text from its own
// run, the program text their concatenation.
std::string TreeOfOneRunPerFile(const std::vector<std::string>& selected, const std::vector<std::string>& orig,
                                const std::vector<std::string>& options, const std::string& dir) {
  auto text = [&](const std::string& f) {
    std::vector<std::string> args = options;
    args.push_back(f);
    // The options go in without the -B, -i and "--" that BuildUSE adds, and the output is taken
    // whole, with no block heads to remove. Each run overwrites the same file, so the text is read
    // back before the next one. The exit status is not looked at, because a missing file is one of
    // the inputs.
    RunTool(KELVANE_QZFS1, args, dir + "/one.pre", "/dev/null");
    return ReadWholeFile(dir + "/one.pre");
  };
  std::string program;
  // A file selected twice is added twice, in selection order, just as its name is passed twice to
  // the single run.
  for (const auto& f : selected) program += text(f);
  std::vector<UseRootFile> roots;
  for (const auto& f : orig) roots.push_back({f, text(f)});
  return UseTreeBuild(program, roots, false, Platform::Unix);
}

}  // namespace

// BuildUSE runs the include tool once for all the files; its tree is byte for byte the one
// that one run per file gives, on the demo and on a generated project with includes and
// modules, a missing file and files named twice.
TEST(BuildUSE, OneToolRunGivesTheTreeOfOneRunPerFile) {
  TempDir dir;
  std::vector<std::string> demo;
  for (const char* f : {"main.F90", "kinds.f90", "grid_mod.f90", "solver.f90", "io_utils.f"})
    demo.push_back(std::string(KELVANE_DEMO_DIR) + "/" + f);
  std::vector<std::string> generated;
  for (int i = 0; i < 30; ++i) {
    const std::string n = std::to_string(i), path = dir.Path() + "/g" + n + ".F90";
    // Module i uses module i/2, which gives chains of differing depth: 29 leads to 14, 7, 3, 1 and
    // 0. Module 0 has no such use line, but its own subroutine uses mod0, so a self-use is covered
    // too. Every file pulls in one Fortran include and one preprocessor include.
    std::ofstream(path) << "module mod" << n << "\n" << (i ? "  use mod" + std::to_string(i / 2) + "\n" : "")
                        << "  include 'shared.inc'\n#include \"defs.h\"\ncontains\n  subroutine s" << n
                        << "\n    use mod0\n  end subroutine\nend module\n";
    generated.push_back(path);
  }
  std::ofstream(dir.Path() + "/shared.inc") << "  integer :: shared\n";
  std::ofstream(dir.Path() + "/defs.h") << "#define N 3\n";
  // The second name is not created anywhere, and g3 appears twice, as a selected file and as a
  // root.
  const std::vector<std::string> withGaps = {generated[3], dir.Path() + "/gone.F90", generated[3], generated[7]};
  struct Case {
    std::vector<std::string> selected, orig, incinfo;
  };
  // The third row selects all thirty generated files but takes just two as roots, so most modules
  // are reached through uses alone. The last row passes no include options at all.
  const std::vector<Case> cases{
      {demo, demo, {"-I" + std::string(KELVANE_DEMO_DIR)}},
      {generated, generated, {"-I" + dir.Path(), "-DN=4"}},
      {generated, {generated[5], generated[29]}, {"-I" + dir.Path()}},
      {withGaps, withGaps, {}},
  };
  std::map<std::string, std::string> project;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected.front());
    int runs = 0;
    UseBuildContext ctx;
    ctx.project = &project;
    ctx.selectedFiles = c.selected;
    ctx.origFiles = c.orig;
    ctx.incinfo = c.incinfo;
    ctx.privateDir = dir.Path();
    ctx.platform = Platform::Unix;
    ctx.runIncludeTool = [&runs](const std::vector<std::string>& args, const std::string& out) {
      ++runs;
      // Any exit status counts as success, so a complaint about the missing file does not stop the
      // build; only -1, for a program that did not start or exit normally, does.
      return RunTool(KELVANE_QZFS1, args, out, "/dev/null") >= 0;
    };
    const UseBuildResult r = BuildUSE(ctx);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(runs, 1);
    // The reference build writes one.pre into the same directory, a different name from the tree
    // file, so it does not disturb the result being compared.
    EXPECT_EQ(ReadWholeFile(r.usePath), TreeOfOneRunPerFile(c.selected, c.orig, c.incinfo, dir.Path()));
  }
}
