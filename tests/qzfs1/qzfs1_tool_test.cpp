// The qzfs1 program run as the front end runs it, on files in a temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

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

// A generated project: sources that include files (Fortran INCLUDE and #include, nested, some
// missing), use modules, one file that is missing and one that stops at #error.
std::vector<std::string> GeneratedProject(const TempDir& dir) {
  std::vector<std::string> files;
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    std::string text = "module m" + n + "\n";
    if (i > 0) text += "  use m" + std::to_string(i - 1) + "\n";
    text += "  include 'common" + std::to_string(i % 5) + ".inc'\n";
    text += "#include \"defs" + std::to_string(i % 3) + ".h\"\n";
    if (i % 7 == 0) text += "#include \"missing.h\"\n";
    text += "#ifdef WIDE\n  integer, parameter :: w = 132\n#endif\nend module m" + n + "\n";
    files.push_back(dir.Write("gen/src/m" + n + ".F90", text));
  }
  for (int i = 0; i < 5; ++i)
    dir.Write("gen/inc/common" + std::to_string(i) + ".inc", "  integer :: c" + std::to_string(i) + "\n");
  for (int i = 0; i < 3; ++i) dir.Write("gen/src/defs" + std::to_string(i) + ".h", "#include \"kinds.h\"\n");
  dir.Write("gen/inc/kinds.h", "integer, parameter :: dp = 8\n");
  files.insert(files.begin() + 10, dir.path() + "/gen/src/gone.F90");
  files.push_back(dir.Write("gen/src/stop.F90", "#error stop here\nend\n"));
  return files;
}

// The blocks of a -B run: each header, its length and the bytes.
std::vector<std::string> Blocks(const std::string& out) {
  std::vector<std::string> blocks;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t eol = out.find('\n', at);
    EXPECT_EQ(out.compare(at, 12, "qzfs1 block "), 0);
    if (eol == std::string::npos) break;
    const std::size_t length = std::stoul(out.substr(at + 12, eol - at - 12));
    blocks.push_back(out.substr(eol + 1, length));
    at = eol + 1 + length;
  }
  return blocks;
}

// One run over many files writes, on each stream, what one run per file writes one after
// the other, so that the front end's single run gives the same include tree and use
// hierarchy; -B frames each file's standard output so that the files can be taken apart.
TEST_F(Qzfs1Tool, OneRunOverManyFilesWritesWhatRunsOverEachWould) {
  std::vector<std::string> demo;
  for (const auto& e : std::filesystem::directory_iterator(KELVANE_DEMO_DIR)) demo.push_back(e.path().string());
  std::sort(demo.begin(), demo.end());
  const std::vector<std::vector<std::string>> projects{demo, GeneratedProject(dir_), {source_, source_}};
  const std::vector<std::vector<std::string>> optionSets{
      {"-H"}, {"-H", "-i", "-DWIDE", "-Z"}, {}, {"-DWIDE", "-I" + dir_.path() + "/gen/inc", "-Y"}};
  for (const auto& files : projects) {
    for (auto options : optionSets) {
      if (files.front() != source_) options.push_back("-I" + dir_.path() + "/gen/inc");
      SCOPED_TRACE(files.front() + " " + std::to_string(options.size()));
      std::string out, err;
      std::vector<std::string> outs;
      bool complete = true;
      for (const auto& f : files) {
        std::vector<std::string> args = options;
        args.push_back(f);
        ToolResult one = ToolRun(QZFS1_PATH, args);
        out += one.out;
        err += one.err;
        outs.push_back(one.out);
        complete = complete && one.status == 0;
      }
      std::vector<std::string> args = options;
      args.push_back("--");
      args.insert(args.end(), files.begin(), files.end());
      ToolResult all = ToolRun(QZFS1_PATH, args);
      EXPECT_EQ(all.err, err);
      EXPECT_EQ(all.out, out);
      EXPECT_EQ(all.status, complete ? 0 : 1);
      args.insert(args.begin(), "-B");
      ToolResult blocks = ToolRun(QZFS1_PATH, args);
      EXPECT_EQ(blocks.err, err);
      EXPECT_EQ(Blocks(blocks.out), outs);
    }
  }
}

}  // namespace
}  // namespace kelvane::testing
