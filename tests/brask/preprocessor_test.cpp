// Sources through a preprocessor: the command it gets and how its line
// markers lead messages back to the files they came from.
#include <gtest/gtest.h>
#include <filesystem>
#include <cstdlib>
#include <sys/stat.h>

#include "brask_test_util.h"
#include "loader.h"
#include "user_line.h"

namespace {

using brask_test::ReadText;
using brask_test::ScratchDir;

TEST(Preprocessor, CommandForOwnToolAndNamedPreprocessor) {
  brask::Options o;
  for (const char* a : {"-DDEBUG=1", "-UOLD", "-I/inc", "-Mpath_ignore"}) brask::OptionApply(o, a);
  EXPECT_EQ(brask::PreprocessorCommand(o, "/opt/k/braskgui.dir/main/brask", "/s/a.F90"),
            (std::vector<std::string>{"/opt/k/bin/qzfs1", "-i", "-DDEBUG=1", "-UOLD", "-I/inc", "/s/a.F90"}));
  brask::OptionApply(o, "-#/usr/bin/cpp");
  brask::OptionApply(o, "-Mcpp:-P  -C");
  EXPECT_EQ(brask::PreprocessorCommand(o, "/x/brask", "/s/a.F90"),
            (std::vector<std::string>{"/usr/bin/cpp", "-P", "-C", "-DDEBUG=1", "-UOLD", "-I/inc", "/s/a.F90"}));
  // A quoted stretch of the options is one argument, as a command line would give it.
  brask::OptionApply(o, "-Mcpp:-P -DN=\"a b\"  -DM=\"\"");
  EXPECT_EQ(brask::PreprocessorCommand(o, "/x/brask", "/s/a.F90"),
            (std::vector<std::string>{"/usr/bin/cpp", "-P", "-DN=a b", "-DM=", "-DDEBUG=1", "-UOLD", "-I/inc", "/s/a.F90"}));
}

TEST(Preprocessor, LineMarkerForms) {
  struct Case {
    const char* text;
    bool marker;
    std::uint32_t line;
    const char* file;
  };
  const Case cases[] = {
      {"#line 12 \"/s/a.f90\"", true, 12, "/s/a.f90"},
      {"# 3 \"defs.inc\" 1", true, 3, "defs.inc"},
      {"#line12 \"x\"", false, 0, ""},
      {"#ifdef X", false, 0, ""},
      {"#line 5", false, 0, ""},
      {"#line 99999999999 \"x\"", false, 0, ""},
      // Names quoted as C quotes them, as qzfs1 writes them.
      {"#line 1 \"q\\\"uote.f90\"", true, 1, "q\"uote.f90"},
      {"#line 2 \"a\\\\b.f90\"", true, 2, "a\\b.f90"},
      {"#line 3 \"open\\\"", false, 0, ""},
  };
  for (const Case& c : cases) {
    std::uint32_t line = 0;
    std::string file;
    EXPECT_EQ(brask::LineMarkerParse(c.text, line, file), c.marker) << c.text;
    if (c.marker) {
      EXPECT_EQ(line, c.line);
      EXPECT_EQ(file, c.file);
    }
  }
}

// Columns between a preprocessed line and the user's: the same before and after the changed
// stretch, its start inside it (backed up to the start of the macro's name).
TEST(Preprocessor, ColumnsOfTheUsersLine) {
  struct Case {
    const char* user;
    const char* text;
    std::uint32_t textCol;
    std::uint32_t userCol;
  };
  const Case cases[] = {
      {"  y = SHIFTED(a) + b", "  y = (a + offset) + b", 21, 19},  // after the stretch
      {"  y = SHIFTED(a) + b", "  y = (a + offset) + b", 11, 6},   // inside: the macro's name
      {"  y = SHIFTED(a) + b", "  y = (a + offset) + b", 2, 2},    // before
      {"call f(N)", "call f(10)", 8, 7},
      {"call f(N)", "call f(10)", 9, 8},
      {"x = NN", "x = N1", 5, 4},                 // a name changed from its middle
      {"#include \"gone.h\"", "", 0, 0},          // a directive left blank
  };
  for (const Case& c : cases) {
    brask::SourceSet src;
    src.LineAdd(c.text, 0, 1, 0, 1);
    src.userLines.emplace(0, c.user);
    EXPECT_EQ(brask::UserText(src, 0), c.user);
    EXPECT_EQ(brask::UserColumn(src, {0, c.textCol}), c.userCol) << c.user << " / " << c.text << " " << c.textCol;
  }
  brask::SourceSet src;
  src.LineAdd("x = 1 ! " + std::string(140, '-'), 0, 1, 0, 1);
  EXPECT_EQ(brask::TextColumn(src, 0, 132), 132u);  // a line as the user wrote it maps to itself
  src.userLines.emplace(0, "x = N ! " + std::string(140, '-'));
  EXPECT_EQ(brask::TextColumn(src, 0, 132), 132u);
  EXPECT_EQ(brask::TextColumn(src, 0, 4), 4u);
}

// Answers with fixed preprocessed text and remembers the command.
class FakePreprocessor : public brask::ProcessRunner {
 public:
  explicit FakePreprocessor(brask::ProcessResult r) : result_(std::move(r)) {}
  brask::ProcessResult Run(const std::vector<std::string>& argv) override {
    calls.push_back(argv);
    return result_;
  }
  std::vector<std::vector<std::string>> calls;

 private:
  brask::ProcessResult result_;
};

TEST(Preprocessor, MarkersPlaceMessagesInIncludedFiles) {
  ScratchDir dir;
  const std::string src = dir.Write("main.F90", "program p\n#include \"defs.h\"\n  print *, n\nend program p\n");
  brask::ProcessResult r;
  r.started = true;
  r.status = 0;
  r.out = "#line 1 \"" + src + "\"\nprogram p\n#line 1 \"" + dir.File("defs.h") +
          "\"\n  integer :: n, spare\n#line 3 \"" + src + "\"\n  print *, n\nend program p\n";
  FakePreprocessor fake(r);
  ASSERT_EQ(brask_test::RunWithCommandFile(dir, {"-p", "-#/bin/fakecpp", "-S" + dir.File("run"), src}, &fake), 0);
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_EQ(fake.calls[0].front(), "/bin/fakecpp");
  const std::string lnt = ReadText(dir.File("run.lnt"));
  EXPECT_NE(lnt.find(src + ":P line 2:\n" + src + ":P line 2.1 (" + dir.File("defs.h") + "):"), std::string::npos)
      << lnt;
  EXPECT_NE(lnt.find("\"N\" is referenced but never set"), std::string::npos);
}

// A preprocessor named by a bare name is looked for on absolute PATH entries only: one planted
// in the current folder never runs, even with "." first on PATH.
TEST(Preprocessor, BareNamesSkipTheCurrentFolder) {
  brask_test::ScratchDir dir;
  const std::string planted = dir.Write("fakepp", "#!/bin/sh\necho planted\n");
  ::chmod(planted.c_str(), 0755);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const auto oldDir = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  ::setenv("PATH", ".:", 1);
  brask::UnixProcessRunner runner;
  const brask::ProcessResult bare = runner.Run({"fakepp"});
  const brask::ProcessResult path = runner.Run({"./fakepp"});
  ::setenv("PATH", oldPath.c_str(), 1);
  std::filesystem::current_path(oldDir);
  EXPECT_FALSE(bare.started);
  EXPECT_NE(bare.error.find("program not found"), std::string::npos) << bare.error;
  EXPECT_EQ(path.out, "planted\n");  // a path with a slash is run as given
}

TEST(Preprocessor, FailureFallsBackToTheFileAsItIs) {
  ScratchDir dir;
  const std::string src = dir.Write("main.f90", "program p\n  x = y\nend program p\n");
  brask::ProcessResult r;
  r.error = "No such file or directory";
  FakePreprocessor fake(r);
  ASSERT_EQ(brask_test::RunWithCommandFile(dir, {"-p", "-S" + dir.File("run"), src}, &fake), 2);
  const std::string lnt = ReadText(dir.File("run.lnt"));
  EXPECT_NE(lnt.find("ERROR #4"), std::string::npos) << lnt;
  EXPECT_NE(lnt.find("\"Y\" is referenced but never set"), std::string::npos);
}

// The ways a source can be read: as it is, through the install's own tool, through a C
// preprocessor in traditional mode (as the help suggests) and through the compiler's. A
// preprocessor that this machine lacks is left out.
struct Preprocessing {
  std::string name;
  std::vector<std::string> switches;
};

std::vector<Preprocessing> EveryPreprocessing() {
  std::vector<Preprocessing> out{{"none", {}}, {"qzfs1", {"-p", std::string("-#") + QZFS1_PATH}}};
  if (const std::string cpp = brask_test::ProgramOnPath("cpp"); !cpp.empty())
    out.push_back({"cpp", {"-p", "-#" + cpp, "-Mcpp:-traditional"}});
  if (const std::string gfortran = brask_test::ProgramOnPath("gfortran"); !gfortran.empty())
    out.push_back({"gfortran", {"-p", "-#" + gfortran, "-Mcpp:-E -cpp"}});
  return out;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A Fortran INCLUDE line is expanded whichever preprocessor ran (a C preprocessor leaves it
// in its output): the names it declares are known and a finding inside it is located there.
// One whose file is missing is ERROR #16 at its line, and the run's status says so.
TEST(Preprocessor, IncludeLinesAfterEveryPreprocessor) {
  for (const Preprocessing& pp : EveryPreprocessing()) {
    ScratchDir dir;
    const std::string src = dir.Write("main.F90",
                                      "program p\n  implicit none\n  include 'defs.inc'\n  include 'gone.inc'\n"
                                      "  width = 3\n  print *, width\nend program p\n");
    dir.Write("defs.inc", "  integer :: width\n  integer :: spare\n");
    const int status = brask_test::RunWithCommandFile(dir, Joined(pp.switches, {"-S" + dir.File("run"), src}));
    const std::string lnt = ReadText(dir.File("run.lnt"));
    EXPECT_EQ(status, 2) << pp.name;
    EXPECT_NE(lnt.find(src + ":P line 4:\n    include 'gone.inc'\n> ^\n  ERROR #16: Include file \"gone.inc\" not found"),
              std::string::npos)
        << pp.name << "\n" << lnt;
    EXPECT_NE(lnt.find(src + ":P line 3.2 ("), std::string::npos) << pp.name << "\n" << lnt;
    EXPECT_NE(lnt.find("defs.inc):\n    integer :: spare\n"), std::string::npos) << pp.name << "\n" << lnt;
    EXPECT_EQ(lnt.find("#41"), std::string::npos) << pp.name << "\n" << lnt;
  }
}

// The install's tool goes on past a C #include whose file it cannot find: the analyzer reports
// it at its line, in the source and in an included file, quoting the directive.
TEST(Preprocessor, MissingHashIncludeOfTheOwnTool) {
  ScratchDir dir;
  const std::string src = dir.Write("main.F90", "program p\n#include \"gone.h\"\n#include \"a.h\"\n  print *, 1\nend program p\n");
  dir.Write("a.h", "  ! a\n#include <nowhere.h>\n");
  const int status = brask_test::RunWithCommandFile(dir, {"-p", std::string("-#") + QZFS1_PATH, "-S" + dir.File("run"), src});
  const std::string lnt = ReadText(dir.File("run.lnt"));
  EXPECT_EQ(status, 2);
  EXPECT_NE(lnt.find(src + ":P line 2:\n  #include \"gone.h\"\n> ^\n  ERROR #16: Include file \"gone.h\" not found"),
            std::string::npos)
      << lnt;
  EXPECT_NE(lnt.find(src + ":P line 3.2 (" + dir.File("a.h") + "):\n  #include <nowhere.h>\n> ^\n  ERROR #16: Include file \"nowhere.h\""),
            std::string::npos)
      << lnt;
}

// Lines as the user wrote them: a line that is long only once a macro is expanded (the file's
// path, in code and in a comment) is not too long, a line the user made long still is, and a
// message quotes the user's line with the pointer where the user sees the place: the name of
// the macro when the place is inside its expansion.
TEST(Preprocessor, LinesJudgedAsTheUserWroteThem) {
  const std::string folder(120, 'd');
  for (const Preprocessing& pp : EveryPreprocessing()) {
    if (pp.name == "none") continue;
    ScratchDir dir;
    std::filesystem::create_directory(dir.File(folder));
    const std::string src = dir.Write(folder + "/main.F90",
                                      "#define HERE __FILE__, __LINE__\n"
                                      "#define SHIFTED(v) (v + offset)\n"
                                      "program p\n"
                                      "  real :: a, b, y, offset\n"
                                      "  ! called at HERE\n"
                                      "  call note(HERE)\n"
                                      "  a = 1.0\n"
                                      "  y = SHIFTED(a) + b\n"
                                      "  print *, y  ! " + std::string(130, '-') + "\n"
                                      "contains\n"
                                      "  subroutine note(f, l)\n"
                                      "    character(*), intent(in) :: f\n"
                                      "    integer, intent(in) :: l\n"
                                      "    print *, f, l\n"
                                      "  end subroutine note\n"
                                      "end program p\n");
    brask_test::RunWithCommandFile(dir, Joined(pp.switches, {"-S" + dir.File("run"), src}));
    const std::string lnt = ReadText(dir.File("run.lnt"));
    EXPECT_EQ(lnt.find(":P line 5:"), std::string::npos) << pp.name << "\n" << lnt;
    EXPECT_EQ(lnt.find(":P line 6:"), std::string::npos) << pp.name << "\n" << lnt;
    EXPECT_NE(lnt.find(":P line 9:\n    print *, y  ! ---"), std::string::npos) << pp.name << "\n" << lnt;
    const std::string quoted = ":P line 8:\n    y = SHIFTED(a) + b\n>";
    EXPECT_NE(lnt.find(quoted + std::string(20, ' ') + "^\n  WARNING #30: Variable \"B\""), std::string::npos)
        << pp.name << "\n" << lnt;
    EXPECT_NE(lnt.find(quoted + std::string(7, ' ') + "^\n  WARNING #30: Variable \"OFFSET\""), std::string::npos)
        << pp.name << "\n" << lnt;
  }
}

// A macro whose text begins a line with "#" cannot pass for a line marker of the install's
// tool: the names after it stay in their own file, in the cross reference as everywhere.
TEST(Preprocessor, MacroCannotMoveLinesToAnotherFile) {
  ScratchDir dir;
  const std::string src = dir.Write("m.F90",
                                    "#define FAKE # 1 \"/elsewhere/other.f90\"\n"
                                    "#define FAKE2 #line 1 \"/elsewhere/other.f90\"\n"
                                    "module mymod\nFAKE\nFAKE2\n  integer :: v\nend module mymod\n");
  brask_test::RunWithCommandFile(dir, {"-p", std::string("-#") + QZFS1_PATH, "-x", "-S" + dir.File("run"), src});
  const std::string xrf = ReadText(dir.File("run.xrf"));
  EXPECT_EQ(xrf.find("other.f90"), std::string::npos) << xrf;
  EXPECT_NE(xrf.find("V : defined at line 6 of " + src), std::string::npos) << xrf;
}

}  // namespace
