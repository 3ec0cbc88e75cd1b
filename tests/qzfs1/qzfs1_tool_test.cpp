// The qzfs1 program run as the front end runs it, on files in a temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tool_run.h"

namespace kelvane::testing {
namespace {

using ::testing::HasSubstr;

// main.F90 includes defs.h (which includes kinds.h from the -I folder), a Fortran INCLUDE
// file from the -I folder and a system include found there; one include is missing.
class Qzfs1Tool : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = dir_.Write("src/main.F90",
                         "program main\n"
                         "#include \"defs.h\"\n"
                         "#ifdef USE_EXTRA\n"
                         "  include 'extra.inc'\n"
                         "#endif\n"
                         "#include <sys.h>\n"
                         "  x = WIDTH\n"
                         "#include \"gone.h\"\n"
                         "end program\n");
    dir_.Write("src/defs.h", "#define WIDTH 80\n#include \"kinds.h\"\n");
    inc_ = dir_.path() + "/inc";
    dir_.Write("inc/kinds.h", "integer, parameter :: dp = 8\n");
    dir_.Write("inc/extra.inc", "  real :: extra\n");
    dir_.Write("inc/sys.h", "! system\n");
  }

  TempDir dir_;
  std::string source_;
  std::string inc_;
};

TEST_F(Qzfs1Tool, IncludeTreeOnStandardError) {
  ToolResult run = ToolRun(QZFS1_PATH, {"-H", "-DUSE_EXTRA", "-I" + inc_, source_});
  std::string src = dir_.path() + "/src";
  EXPECT_EQ(run.err, source_ + "\n" +
                         "  " + src + "/defs.h\n" +
                         "    " + inc_ + "/kinds.h\n" +
                         "  " + inc_ + "/extra.inc\n" +
                         "  <" + inc_ + "/sys.h>\n" +
                         "qzfs1/qzpp ERR: " + source_ + ":8: cannot find include file \"gone.h\"\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 0) << "a missing include is a message, the tree is still complete";
}

TEST_F(Qzfs1Tool, LineMarkersAroundEveryIncludedFile) {
  ToolResult run = ToolRun(QZFS1_PATH, {"-I", inc_, source_});
  std::string src = dir_.path() + "/src";
  EXPECT_EQ(run.out, "#line 1 \"" + source_ + "\"\n" +
                         "program main\n" +
                         "#line 1 \"" + src + "/defs.h\"\n" +
                         "\n" +
                         "#line 1 \"" + inc_ + "/kinds.h\"\n" +
                         "integer, parameter :: dp = 8\n" +
                         "#line 3 \"" + src + "/defs.h\"\n" +
                         "#line 3 \"" + source_ + "\"\n" +
                         "\n\n\n" +
                         "#line 1 \"" + inc_ + "/sys.h\"\n" +
                         "! system\n" +
                         "#line 7 \"" + source_ + "\"\n" +
                         "  x = 80\n" +
                         "\n" +
                         "end program\n");
  EXPECT_THAT(run.err, HasSubstr("gone.h"));
}

// Names with a double quote or backslash are escaped in the #line markers, and the analyzer
// reads them back: preprocessing such a file gives no false errors. A name with a line break
// cannot be written in a marker and is refused with a message.
TEST_F(Qzfs1Tool, OddNamesInLineMarkers) {
  const std::string quoted = dir_.Write("q\"uote.f90", "program p\nend program p\n");
  ToolResult run = ToolRun(QZFS1_PATH, {quoted});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::size_t quote = quoted.find('"');
  const std::string escaped = quoted.substr(0, quote) + '\\' + quoted.substr(quote);
  EXPECT_THAT(run.out, HasSubstr("#line 1 \"" + escaped + "\"\n"));

  const std::string broken = dir_.Write("x\ny.f90", "end\n");
  ToolResult refused = ToolRun(QZFS1_PATH, {broken});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("contains a line break"));
  EXPECT_THAT(refused.out, Not(HasSubstr("#line")));
}

TEST_F(Qzfs1Tool, UnusableArgumentsAndFiles) {
  ToolResult none = ToolRun(QZFS1_PATH, {"-H"});
  EXPECT_EQ(none.status, 2);
  EXPECT_THAT(none.err, HasSubstr("qzfs1"));

  ToolResult missing = ToolRun(QZFS1_PATH, {"-H", dir_.path() + "/none.f90"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("qzfs1/qzpp ERR: cannot open source file"));

  std::string stopped = dir_.Write("stop.F90", "#error not configured\nend\n");
  ToolResult error = ToolRun(QZFS1_PATH, {stopped});
  EXPECT_EQ(error.status, 1);
  EXPECT_THAT(error.err, HasSubstr("#error not configured"));

  ToolResult directory = ToolRun(QZFS1_PATH, {"-H", dir_.path()});
  EXPECT_EQ(directory.status, 1);
  EXPECT_THAT(directory.err, HasSubstr("is a directory"));

  // A FIFO named as the source is refused at once instead of blocking the tool.
  const std::string fifo = dir_.path() + "/pipe.f90";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ToolResult pipe = ToolRun(QZFS1_PATH, {fifo});
  EXPECT_EQ(pipe.status, 1);
  EXPECT_THAT(pipe.err, HasSubstr("not a regular file"));
}

}  // namespace
}  // namespace kelvane::testing
