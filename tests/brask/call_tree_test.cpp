// The call tree: repeat counts, "see n" for sub-trees already shown, and
// the -T switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "brask_test_util.h"

namespace {

using brask_test::ReadLines;
using brask_test::ScratchDir;

// WORK is called twice by MAIN and once by FINISH, LEAF by two routines and SPARE by none, and
// EXT_LIB has no definition. One small program thus reaches the repeat count, the back reference,
// the second root and the <external> mark.
const char* kProgram =
    "program main\n"
    "  call setup\n"
    "  call work\n"
    "  call work\n"
    "  call finish\n"
    "  call ext_lib\n"
    "end program main\n"
    "subroutine setup\n  call leaf\nend subroutine setup\n"
    "subroutine work\n  call leaf\n  x = sqrt(2.0)\nend subroutine work\n"
    "subroutine finish\n  call work\nend subroutine finish\n"
    "subroutine leaf\nend subroutine leaf\n"
    "subroutine spare\nend subroutine spare\n";

std::vector<std::string> Tree(const std::vector<std::string>& switches) {
  ScratchDir dir;
  const std::string src = dir.Write("t.f90", kProgram);
  std::vector<std::string> args = switches;
  args.push_back("-S" + dir.File("run"));
  args.push_back(src);
  EXPECT_EQ(brask_test::RunWithCommandFile(dir, args), 0);
  std::vector<std::string> body;
  for (const auto& l : ReadLines(dir.File("run.tre"))) {
    // A line whose first character after the blanks is a digit is kept as a tree entry. Its number
    // field takes the first 8 columns; cutting that off leaves the indentation, which the expected
    // lists check too.
    if (!l.empty() && l.find_first_not_of(' ') != std::string::npos && std::isdigit(static_cast<unsigned char>(l[l.find_first_not_of(' ')])) != 0) {
      body.push_back(l.substr(8));
    }
  }
  return body;
}

TEST(CallTree, TrimmedTreeWithRepeatMarks) {
  // WORK is entry 4 (MAIN 1, SETUP 2, LEAF 3), so its later appearance under FINISH says "see 4"
  // in place of its calls. LEAF calls nothing and is simply repeated.
  const std::vector<std::string> expected{
      "MAIN",           "  SETUP",      "    LEAF",         "  WORK (2)",   "    LEAF",
      "    SQRT <library>", "  FINISH", "    WORK  see 4",  "  EXT_LIB <external>", "SPARE"};
  EXPECT_EQ(Tree({}), expected);
}

TEST(CallTree, SwitchesShapeTheTree) {
  struct Case {
    std::vector<std::string> switches;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"-Tnotrim", "-Tnolibrary", "-Tnoundefined", "-Thead:FINISH"}, {"FINISH", "  WORK", "    LEAF"}},
      {{"-Tsquish", "-Thead:WORK"}, {"WORK", "  LEAF, SQRT <library>"}},
      {{"-Talphabetic", "-Tnolibrary", "-Thead:MAIN", "-Tnocondensed"},
       {"MAIN", "    EXT_LIB <external>", "    FINISH", "        WORK", "            LEAF", "    SETUP",
        "        LEAF", "    WORK (2)  see 4"}},
  };
  for (const Case& c : cases) {
    // The first switch labels a failure, so each case needs at least one.
    EXPECT_EQ(Tree(c.switches), c.expected) << c.switches.front();
  }
}

}  // namespace

namespace {

// A machine-made chain of 100,000 calls, each routine calling the next, once exhausted the
// stack, and its lines' indentation grew with the square of the depth: the tree stops at
// 1,000 levels and says so there.
TEST(CallTree, DeepChainsStopAtAThousandLevels) {
  ScratchDir dir;
  const int n = 100000;
  std::string text = "program c\n  call s0()\nend program c\n";
  for (int i = 0; i < n; ++i) {
    text += "subroutine s" + std::to_string(i) + "()\n";
    if (i + 1 < n) text += "  call s" + std::to_string(i + 1) + "()\n";
    text += "end subroutine\n";
  }
  const std::string src = dir.Write("chain.f90", text);
  ASSERT_EQ(brask_test::RunWithCommandFile(dir, {"-S" + dir.File("run"), src}), 0);
  const auto lines = ReadLines(dir.File("run.tre"));
  const auto deepest = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("S999  deeper calls not shown") != std::string::npos; });
  ASSERT_NE(deepest, lines.end());
  // C stands at level 0 and S0 at level 1, so S999 is at level 1,000: after the 8-column number
  // field come 1000 * 2 = 2,000 blanks, and the name starts at index 2008. Searching from 8 skips
  // the entry number.
  EXPECT_EQ(deepest->find_first_not_of(' ', 8), 8u + 1000u * 2u) << "two blanks a level (condensed)";
  // The bound also fails a tree that shows the routines below the cut somewhere else.
  EXPECT_LT(lines.size(), 1200u);
}

}  // namespace
