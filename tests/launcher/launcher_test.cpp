// The launcher's start-up over a fake system: the interpreter call, memory failures, the
// program name, dump mode and the exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher.h"
#include "payload_codec.h"
#include "test_image.h"

namespace {

// Drives LauncherMain from argv to exit status against a FakeSystem that stands in for memory, the
// executable name, the interpreter and both output streams. A test sets the fake's fields to
// choose a failure or a return code, starts the launcher through LaunchWith, then reads the fields
// that show what reached RexxRun and how many blocks are still live. Output lands in temporary
// files, which StreamText flushes, rewinds and reads to the end, so it must be asked for after the
// launch. The last two tests use the native system instead and run real REXX source.
std::string StreamText(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Holds the state of one launch: counters, streams and seen values are not reset, so each case in
// the loops below makes a new one. What RexxRun receives is copied into strings, because the
// launcher may have freed the blocks behind those pointers by the time a test looks.
class FakeSystem : public LauncherSystem {
 public:
  FakeSystem() : out_(std::tmpfile()), err_(std::tmpfile()) {}
  ~FakeSystem() override {
    std::fclose(out_);
    std::fclose(err_);
  }

  void* Allocate(std::size_t size) override {
    // Counting before the comparison numbers the calls from 1, so the default 0 matches none. With
    // failAllocation = 2 the first call gets a block and the second gets null; the failed call
    // raises allocations but not live.
    if (++allocations == failAllocation) return nullptr;
    ++live;
    return ::operator new(size);
  }
  void Free(void* block) override {
    // Goes down for a null block as well, so a stray extra Free leaves live below zero and fails
    // the tests that expect exactly 0.
    --live;
    ::operator delete(block);
  }
  bool ExecutableName(char* buffer, std::size_t size) override {
    // An empty name plays the system that cannot tell its own executable, which sends
    // LauncherProgramName to its fallbacks.
    if (executable.empty()) return false;
    std::snprintf(buffer, size, "%s", executable.c_str());
    return true;
  }
  APIRET RexxRun(LONG argCount, PRXSTRING argList, PCSZ programName, PRXSTRING instore,
                 PCSZ envName, LONG callType, PRXSYSEXIT exits, PSHORT returnCode,
                 PRXSTRING result) override {
    called = true;
    seenArgCount = argCount;
    seenArgNull = argList->strptr == nullptr;
    // assign needs a valid pointer, so a null strptr becomes an empty literal, which relies on
    // strlength being 0 in that case. seenArgNull keeps the difference between a null and an empty
    // argument.
    seenArgument.assign(argList->strptr ? argList->strptr : "", argList->strlength);
    seenProgram = programName;
    seenSource.assign(instore[0].strptr, instore[0].strlength);
    // In the RexxStart interface the first instore string is the source and the second a tokenized
    // image; a null second one makes the interpreter work from the source.
    seenSecondNull = instore[1].strptr == nullptr;
    seenEnv = envName;
    seenCallType = callType;
    seenExitsNull = exits == nullptr;
    seenResultSize = result->strlength;
    *returnCode = bootstrapReturn;
    // The return code is stored even when this status reports a failure, so a launcher that looked
    // at the code alone would take a failed start for a success.
    return startStatus;
  }
  std::FILE* Out() override { return out_; }
  std::FILE* Err() override { return err_; }
  void OutModeSet(bool binary) override { outBinary = binary; }
  bool ArgumentBlanksEscaped() const override { return escapeBlanks; }

  std::string OutText() { return StreamText(out_); }
  std::string ErrText() { return StreamText(err_); }

  int failAllocation = 0;  // number of the Allocate call that fails; 0: none
  int allocations = 0;
  int live = 0;
  std::string executable = "/opt/kelvane/kelvane";
  SHORT bootstrapReturn = 0;
  APIRET startStatus = 0;
  bool outBinary = false;
  bool escapeBlanks = false;  // the Unix form

  bool called = false;
  // The -1 here and in seenCallType differs from the values the tests expect, so a field RexxRun
  // did not fill cannot pass for a real one.
  LONG seenArgCount = -1;
  bool seenArgNull = false;
  std::string seenArgument, seenProgram, seenSource, seenEnv;
  bool seenSecondNull = false, seenExitsNull = false;
  LONG seenCallType = -1;
  std::size_t seenResultSize = 0;

 private:
  std::FILE* out_;
  std::FILE* err_;
};

// Takes args by value because argv needs writable strings; the pointers stay good until this
// function returns. The closing null follows the convention of main and is not counted in argc.
int LaunchWith(FakeSystem& system, const TestImage& image, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return LauncherMain(int(args.size()), argv.data(), image.image, system);
}

// Quotes, line ends and bytes above 0x7F must all reach the interpreter unchanged through encoding
// and decoding.
const std::string kPayload = "say 'hello'\nexit 0\n/*\n\xE9\xA0\xA1 text\n*/\n";

}  // namespace

TEST(Launcher, NoArgumentsGiveArgCountZeroAndTheTableArguments) {
  TestImage image(kPayload);
  FakeSystem system;
  EXPECT_EQ(LaunchWith(system, image, {"kelvane"}), 0);
  ASSERT_TRUE(system.called);
  // A count of 0 still comes with an argument string, whose pointer is null; the fake reads
  // through argList without a check, so the launcher has to pass one.
  EXPECT_EQ(system.seenArgCount, 0);
  EXPECT_TRUE(system.seenArgNull);
  EXPECT_EQ(system.seenArgument, "");
  EXPECT_EQ(system.seenProgram, "/opt/kelvane/kelvane");
  EXPECT_EQ(system.seenSource, kPayload);
  EXPECT_TRUE(system.seenSecondNull);
  EXPECT_EQ(system.seenEnv, "SYSTEM");
  EXPECT_EQ(system.seenCallType, RXCOMMAND);
  EXPECT_TRUE(system.seenExitsNull);
  EXPECT_EQ(system.seenResultSize, 256u);
  EXPECT_EQ(system.live, 0);
}

TEST(Launcher, ArgumentsAreJoinedWithSingleBlanks) {
  struct Case {
    std::vector<std::string> args;
    std::string joined;
  };
  // Argument zero is dropped and the rest become one string, so "a b" and "c" arrive as "a b c"
  // with the boundary lost. A single empty argument still counts as 1. "@@D" followed by another
  // argument is no dump request and runs the payload, and "@x" lacks the second "@".
  for (const Case& c : {Case{{"kelvane", "a b", "c"}, "a b c"},
                        Case{{"kelvane", "@@D", "x"}, "@@D x"},
                        Case{{"kelvane", "@x"}, "@x"},
                        Case{{"kelvane", ""}, ""},
                        Case{{"kelvane", "\"q\" $x;`y`", "\xC3\xA9"}, "\"q\" $x;`y` \xC3\xA9"}}) {
    TestImage image(kPayload);
    FakeSystem system;
    LaunchWith(system, image, c.args);
    EXPECT_EQ(system.seenArgCount, 1) << c.joined;
    EXPECT_EQ(system.seenArgument, c.joined);
    EXPECT_EQ(system.OutText(), "") << c.joined;
  }
}

// The Unix form: a blank inside an argument goes to the bootstrap as "\ ", which it reads as a
// blank within the word, so a project under "My Projects" opens by a double-click.
TEST(Launcher, OnUnixABlankInsideAnArgumentStaysInIt) {
  struct Case {
    std::vector<std::string> args;
    std::string joined;
  };
  // The blank that joins two arguments stays bare while each blank inside one is escaped. The two
  // blanks in "two  blanks" give two escapes, and the empty last argument adds just its separator,
  // hence the blank at the end.
  for (const Case& c : {Case{{"kelvane", "/home/u/My Projects/a b.zpk", "c"}, "/home/u/My\\ Projects/a\\ b.zpk c"},
                        Case{{"kelvane", "-blank"}, "-blank"},
                        Case{{"kelvane", "two  blanks", ""}, "two\\ \\ blanks "}}) {
    TestImage image(kPayload);
    FakeSystem system;
    system.escapeBlanks = true;
    LaunchWith(system, image, c.args);
    EXPECT_EQ(system.seenArgument, c.joined);
  }
}

TEST(Launcher, ExitStatusIsTheReturnCodeSignExtended) {
  // 255 and -1 share their low byte, so the pair shows that the SHORT is widened to int with its
  // sign and not cut to eight bits.
  for (SHORT code : {SHORT(0), SHORT(1), SHORT(10), SHORT(255), SHORT(-1)}) {
    TestImage image(kPayload);
    FakeSystem system;
    system.bootstrapReturn = code;
    EXPECT_EQ(LaunchWith(system, image, {"kelvane", "x"}), int(code));
  }
  EXPECT_EQ(LauncherExitStatus(-1), -1);
}

TEST(Launcher, InterpreterFailureIsReportedAndNeverSuccess) {
  TestImage image(kPayload);
  FakeSystem system;
  // bootstrapReturn stays 0 here, so the expected 1 can come from the start status alone.
  system.startStatus = 3;
  EXPECT_EQ(LaunchWith(system, image, {"kelvane"}), 1);
  EXPECT_EQ(system.ErrText(), "RError: 3\n");
}

TEST(Launcher, MemoryFailuresGiveTheirMessagesAndStatusOne) {
  struct Case {
    int failing;
    std::string message;
  };
  // Each number picks the Allocate call that fails. The third call here gives the message that the
  // second gives in dump mode, so a run with arguments makes one more allocation before that
  // point. Adding or reordering allocations in the launcher shifts these numbers.
  for (const Case& c : {Case{1, "./kelvane: out of memory\n"}, Case{2, "No memory at line 4117\n"},
                        Case{3, "No memory at line 4124\n"}}) {
    TestImage image(kPayload);
    FakeSystem system;
    system.failAllocation = c.failing;
    EXPECT_EQ(LaunchWith(system, image, {"./kelvane", "a"}), 1);
    EXPECT_EQ(system.ErrText(), c.message);
    EXPECT_FALSE(system.called);
    EXPECT_EQ(system.live, 0);
  }
}

TEST(Launcher, ProgramNameFallsBackToAbsoluteArgumentZeroThenTheDefault) {
  struct Case {
    std::string arg0;
    std::string name;
  };
  // With no name from the system, a leading "/", two leading backslashes or a drive such as "C:\"
  // makes argument zero usable. One leading backslash, a bare "C:" and "c:/" do not count as
  // absolute and give the default.
  for (const Case& c : {Case{"/usr/bin/kelvane", "/usr/bin/kelvane"},
                        Case{"\\\\server\\kit\\kelvane.exe", "\\\\server\\kit\\kelvane.exe"},
                        Case{"C:\\Kit\\kelvane.exe", "C:\\Kit\\kelvane.exe"},
                        Case{"c:/Kit/kelvane.exe", "wendo32"}, Case{"\\kelvane", "wendo32"},
                        Case{"kelvane", "wendo32"}, Case{"C:", "wendo32"}}) {
    FakeSystem system;
    system.executable = "";
    EXPECT_EQ(LauncherProgramName(c.arg0.c_str(), system), c.name) << c.arg0;
  }
  FakeSystem system;
  // The system's own answer wins even over an absolute argument zero.
  EXPECT_EQ(LauncherProgramName("/other", system), "/opt/kelvane/kelvane");
}

TEST(LauncherDump, WritesTheDecodedPayloadExactly) {
  std::string text;
  for (int i = 0; i < 2600; ++i) text += (i % 50 == 49) ? '\n' : char('a' + i % 26);
  TestImage image(text);
  FakeSystem system;
  EXPECT_EQ(LaunchWith(system, image, {"kelvane", "@@D"}), 0);
  EXPECT_EQ(system.OutText(), text);
  EXPECT_EQ(system.ErrText(), "");
  EXPECT_FALSE(system.outBinary);
  EXPECT_FALSE(system.called);
  EXPECT_EQ(system.live, 0);
}

TEST(LauncherDump, WrongRequestsGiveTheirMessagesAndNoOutput) {
  struct Case {
    std::string request;
    std::string message;
  };
  // A request must be the two-character prefix plus one letter: "@@" and "@@DD" have the wrong
  // length and give the first message. "@@X" and "@@d" have the right length but not the image's
  // 'D', which is matched with case.
  for (const Case& c : {Case{"@@", "Merror: 1\n"}, Case{"@@DD", "Merror: 1\n"},
                        Case{"@@X", "M2error\n"}, Case{"@@d", "M2error\n"}}) {
    TestImage image(kPayload);
    FakeSystem system;
    EXPECT_EQ(LaunchWith(system, image, {"kelvane", c.request}), 1) << c.request;
    EXPECT_EQ(system.ErrText(), c.message);
    EXPECT_EQ(system.OutText(), "");
    EXPECT_FALSE(system.called);
  }
}

TEST(LauncherDump, DecodingFailureEndsWithStatusOne) {
  TestImage image(kPayload);
  FakeSystem system;
  system.failAllocation = 2;
  EXPECT_EQ(LaunchWith(system, image, {"kelvane", "@@D"}), 1);
  EXPECT_EQ(system.ErrText(), "No memory at line 4124\n");
  EXPECT_EQ(system.OutText(), "");
}

TEST(PayloadDecode, RefusesAChunkTableThatDisagreesWithTheLengths) {
  TestImage image(kPayload);
  // The chunk sizes now add up to four more than the stated length. The decoder has to return null
  // and give back whatever it had allocated.
  image.image.encodedLength -= 4;
  FakeSystem system;
  EXPECT_EQ(PayloadDecode(image.image, system), nullptr);
  EXPECT_EQ(system.live, 0);
}

TEST(LauncherSystemNative, ExecutableNameIsTheRunningProgramAndMustFit) {
  auto system = LauncherSystemNativeCreate();
  char buffer[LAUNCHER_NAME_MAX];
  ASSERT_TRUE(system->ExecutableName(buffer, sizeof buffer));
  EXPECT_EQ(std::filesystem::path(buffer), std::filesystem::read_symlink("/proc/self/exe"));
  // Four bytes cannot hold the path, and the call has to fail instead of handing back a shortened
  // name.
  char small[4];
  EXPECT_FALSE(system->ExecutableName(small, sizeof small));
}

TEST(LauncherSystemNative, InterpreterRunsInStoreSourceAndGivesItsReturnCode) {
  struct Case {
    std::string source;
    SHORT code;
  };
  // The first program adds two comparisons that are each 1 when true, so 2 proves that both the
  // argument and the program name arrived. The last returns 1000 characters, more than the
  // 256-byte result buffer holds, and as they are no number the return code is 0.
  for (const Case& c : {Case{"parse arg a; parse source . . n; exit (a == 'x y') + (n == '/k/p')", 2},
                        Case{"exit -1", -1},
                        Case{"return copies('r', 1000)", 0}}) {
    auto system = LauncherSystemNativeCreate();
    std::string argument = "x y";
    RXSTRING arg;
    MAKERXSTRING(arg, argument.data(), argument.size());
    RXSTRING instore[2];
    MAKERXSTRING(instore[0], const_cast<char*>(c.source.data()), c.source.size());
    MAKERXSTRING(instore[1], nullptr, 0);
    char buffer[256];
    RXSTRING result;
    MAKERXSTRING(result, buffer, sizeof buffer);
    // A start value that no case expects, so a return code left unset shows.
    SHORT code = 99;
    EXPECT_EQ(system->RexxRun(1, &arg, "/k/p", instore, "SYSTEM", RXCOMMAND, nullptr, &code,
                              &result),
              0u)
        << c.source;
    EXPECT_EQ(code, c.code) << c.source;
  }
}
