// The usescan program run as the front end runs it ("-q", directories, files) on small
// components in a temporary folder.
#include <gmock/gmock.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "tool_run.h"

namespace kelvane::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// main.f90 uses mod_a; mod_a (lib/a.f90) uses mod_b and intrinsic modules; mod_b
// (lib/b.F90) includes consts.inc from inc/ and uses mod_c (lib/c.f, with a submodule in
// lib/c_impl.f90) and missing_mod, which no file defines. lib/unused.f90 defines a module
// that nobody uses.
class UsescanTool : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = dir_.Write("app/main.f90", "program main\n  use mod_a\n  call run()\nend program\n");
    a_ = dir_.Write("lib/a.f90",
                    "module mod_a\n  use mod_b, only: width\n  use, intrinsic :: iso_fortran_env\n"
                    "  use ieee_arithmetic\ncontains\n  subroutine run()\n  end subroutine\nend module mod_a\n");
    b_ = dir_.Write("lib/b.F90",
                    "module mod_b\n  use mod_c\n  use missing_mod\n  include 'consts.inc'\nend module\n");
    c_ = dir_.Write("lib/c.f", "      MODULE MOD_C\n      INTEGER N\n      END MODULE\n");
    cImpl_ = dir_.Write("lib/c_impl.f90", "submodule (mod_c) c_impl\nend submodule\n");
    dir_.Write("lib/unused.f90", "module mod_z\nend module\n");
    dir_.Write("inc/consts.inc", "integer, parameter :: width = 80\n");
    lib_ = dir_.path() + "/lib";
    inc_ = dir_.path() + "/inc";
  }

  TempDir dir_;
  std::string main_, a_, b_, c_, cImpl_, lib_, inc_;
};

TEST_F(UsescanTool, ListsTheModuleClosureWithIncludeDirectories) {
  ToolResult run = ToolRun(USESCAN_PATH, {"-q", lib_, inc_, main_});
  EXPECT_EQ(run.out, "-I" + inc_ + "\n" + main_ + "\n" + a_ + "\n" + b_ + "\n" + c_ + "\n" + cImpl_ + "\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(UsescanTool, WarnsAboutModulesDefinedNowhereButNotIntrinsicOnes) {
  ToolResult run = ToolRun(USESCAN_PATH, {lib_, inc_, main_});
  EXPECT_THAT(run.err, AllOf(HasSubstr("missing_mod"), Not(HasSubstr("iso_fortran_env")),
                             Not(HasSubstr("ieee_arithmetic"))));
  EXPECT_THAT(run.out, Not(HasSubstr("ERROR")));
}

TEST_F(UsescanTool, IncludeCyclesAndRepeatedIncludesEnd) {
  std::string cyclic = dir_.Write("app/cyclic.f90", "#include \"self.h\"\nprogram cyclic\nend\n");
  for (int level = 0; level < 40; ++level)  // each level includes the next twice
    dir_.Write("inc/level" + std::to_string(level) + ".h",
               level == 39 ? std::string("use mod_c\n")
                           : "#include \"level" + std::to_string(level + 1) + ".h\"\n#include \"level" +
                                 std::to_string(level + 1) + ".h\"\n");
  dir_.Write("app/self.h", "#include \"self.h\"\n#include \"level0.h\"\n");
  ToolResult run = ToolRun(USESCAN_PATH, {"-q", lib_, inc_, cyclic});
  EXPECT_EQ(run.out, "-I" + dir_.path() + "/app\n-I" + inc_ + "\n" + cyclic + "\n" + c_ + "\n" + cImpl_ + "\n");
}

TEST_F(UsescanTool, ModuleDefinedTwiceIsAnError) {
  std::string copy = dir_.Write("lib/b_copy.f90", "module MOD_B\nend module\n");
  ToolResult run = ToolRun(USESCAN_PATH, {"-q", lib_, main_});
  EXPECT_THAT(run.out, AllOf(HasSubstr("ERROR"), HasSubstr("mod_b"), HasSubstr(copy), Not(HasSubstr(main_ + "\n"))));
  EXPECT_EQ(run.status, 1);
}

TEST_F(UsescanTool, UnreadableInputIsAnError) {
  std::string binary = dir_.Write("app/blob.f90", std::string("\x7f" "ELF\0\0\0", 7));
  const std::vector<std::string> cases[] = {
      {"-q", lib_, dir_.path() + "/app/none.f90"},
      {"-q", lib_, binary},
      {"-q", lib_},
  };
  for (const auto& args : cases) {
    ToolResult run = ToolRun(USESCAN_PATH, args);
    EXPECT_THAT(run.out, HasSubstr("ERROR")) << args.back();
    EXPECT_EQ(run.status, 1) << args.back();
  }
}

// The list has one name a line: a source whose name holds a line feed is refused.
TEST_F(UsescanTool, NamesWithLineBreaksAreRefused) {
  const std::string broken = dir_.Write("app/x\ny.f90", "program p\nend program p\n");
  ToolResult run = ToolRun(USESCAN_PATH, {"-q", broken});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr("contains a line break"));
  EXPECT_THAT(run.out, Not(HasSubstr("\ny.f90")));
}

// A huge source (here 3 GB, sparse) is refused from its size before any of it is read, in both
// tools: reading it whole would take seconds and gigabytes.
TEST_F(UsescanTool, HugeFilesAreRefusedBeforeTheyAreRead) {
  const std::string huge = dir_.Write("app/huge.f90", "");
  std::filesystem::resize_file(huge, 3ull << 30);
  ToolResult scan = ToolRun(USESCAN_PATH, {"-q", lib_, huge});
  EXPECT_THAT(scan.out, HasSubstr("file is too large"));
  EXPECT_EQ(scan.status, 1);
  ToolResult pre = ToolRun(QZFS1_PATH, {huge});
  EXPECT_THAT(pre.err, HasSubstr("file is too large"));
  EXPECT_EQ(pre.status, 1);
}

}  // namespace
}  // namespace kelvane::testing
