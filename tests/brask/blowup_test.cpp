// Small hostile inputs that once made the analyzer's time or memory grow without bound: a
// diamond of include files, deeply nested calls, a long chain of modules, and a run that the
// system gives too little memory.
#include <gtest/gtest.h>

#include <string>

#include "brask_test_util.h"
#include "process_run.h"

namespace {

using brask_test::ReadText;
using brask_test::ScratchDir;

// "d<i>.inc", built by appending: GCC 12 at -O3 reports a false overlap (-Wrestrict) for a
// one-character literal + std::string.
std::string IncludeName(int i) {
  std::string name = "d";
  name += std::to_string(i);
  name += ".inc";
  return name;
}

// 31 files, each including the next one twice: 2^31 expansions without the cap.
TEST(Blowup, IncludeDiamondStopsAtTheIncludeCap) {
  ScratchDir dir;
  for (int i = 0; i < 31; ++i) {
    const std::string next = IncludeName(i + 1);
    const std::string line = "include '" + next + "'\n";
    dir.Write(IncludeName(i), i < 30 ? line + line : "x = 1\n");
  }
  const std::string src = dir.Write("main.f90", "program p\ninclude 'd0.inc'\nend program p\n");
  ASSERT_EQ(brask_test::RunWithCommandFile(dir, {"-S" + dir.File("run"), src}), 2);
  EXPECT_NE(ReadText(dir.File("run.lnt")).find("ERROR #19: More than 100000 include files"), std::string::npos);
}

// 16,000 nested calls on one line: every reference of the first 10,000 levels gets its message,
// each quoting only a part of the 48 KB line, so the report grows linearly.
TEST(Blowup, DeeplyNestedCallsCostLinearSpace) {
  ScratchDir dir;
  const int depth = 16000;
  std::string line = "y = ";
  for (int i = 0; i < depth; ++i) line += "f(";
  line += "1" + std::string(depth, ')');
  const std::string src = dir.Write("nest.f90", "program p\n" + line + "\nend program p\n");
  ASSERT_EQ(brask_test::RunWithCommandFile(dir, {"-S" + dir.File("run"), src}), 0);
  const std::string lnt = ReadText(dir.File("run.lnt"));
  EXPECT_NE(lnt.find("WARNING #55"), std::string::npos);
  EXPECT_LT(lnt.size(), 32u * 1024u * 1024u);
  EXPECT_NE(lnt.find("  ...f(f(f("), std::string::npos);
}

// 100,000 levels of calls, array elements, components' calls and implied DO loops nested in one
// statement once exhausted the stack: past 10,000 levels the plain names inside are only used,
// so a variable used there still is.
TEST(Blowup, NestingDeeperThanTheStackIsRead) {
  struct Shape {
    const char* what;
    const char* head;
    const char* open;   // repeated before the innermost name
    const char* close;  // repeated after it
    const char* inner;  // the innermost text
  };
  const Shape shapes[] = {
      {"calls", "y = ", "f(", ")", "x"},
      {"array elements", "y = ", "a(", ")", "x"},
      {"components and calls", "y = ", "g(c%e, ", ")", "x"},
      {"calls of components' elements", "y = x + ", "g(c%e(", "))", "1"},
      {"implied DO loops in an output list", "print *, ", "(", ", k = 1, 2)", "x"},
  };
  const int depth = 100000;
  for (const Shape& shape : shapes) {
    ScratchDir dir;
    std::string statement = shape.head;
    for (int i = 0; i < depth; ++i) statement += shape.open;
    statement += shape.inner;
    for (int i = 0; i < depth; ++i) statement += shape.close;
    const std::string src = dir.Write("nest.f90", "program p\n  integer :: x, y, k, a(2), f, g\n  x = 1\n  a = 1\n  " +
                                                      statement + "\n  print *, y\nend program p\n");
    ASSERT_NE(brask_test::RunWithCommandFile(dir, {"-S" + dir.File("run"), src}), 1) << shape.what;
    const std::string lnt = ReadText(dir.File("run.lnt"));
    EXPECT_EQ(lnt.find("\"X\""), std::string::npos) << shape.what << "\n" << lnt.substr(0, 4000);
  }
}

// A name looked up through a chain of 50,000 modules, each using the one before.
TEST(Blowup, LongModuleChainIsResolved) {
  ScratchDir dir;
  std::string text = "module m0\ninteger :: v0\nend module m0\n";
  const int n = 50000;
  for (int i = 1; i < n; ++i)
    text += "module m" + std::to_string(i) + "\nuse m" + std::to_string(i - 1) + "\nend module m" + std::to_string(i) + "\n";
  text += "program p\nuse m" + std::to_string(n - 1) + "\nv0 = 1\nprint *, v0\nend program p\n";
  const std::string src = dir.Write("mods.f90", text);
  ASSERT_EQ(brask_test::RunWithCommandFile(dir, {"-S" + dir.File("run"), "-x", src}), 0);
  const std::string lnt = ReadText(dir.File("run.lnt"));
  EXPECT_EQ(lnt.find("\"V0\" is referenced but never set"), std::string::npos) << "v0 resolved to m0";
  EXPECT_NE(lnt.find(">>> Summary:"), std::string::npos);
}

// Out of memory, the run ends with the fatal marker in the console file that the front end
// reads (not only on standard error).
TEST(Blowup, OutOfMemoryWritesTheFatalMarker) {
  ScratchDir dir;
  const std::string src = dir.Write("big.f90", "program p\n" + std::string(4u << 20, ' ') + "x = 1\nend\n");
  const ProcessResult r =
      ProcessRun({"/usr/bin/prlimit", "--as=7340032", BRASK_PATH, "-r" + dir.File("out"), "-S" + dir.File("run"), src});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(ReadText(dir.File("out")).find("brask (fatal): out of memory"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << r.err;
}

}  // namespace
