// The report identity test's own rules (report_golden.h): the digest, the normaliser and the
// messages that point at the first difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "report_golden.h"

namespace fs = std::filesystem;

namespace {

TEST(ReportGoldenRules, Sha256OfKnownTexts) {
  EXPECT_EQ(GoldenSha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(GoldenSha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first block.
  EXPECT_EQ(GoldenSha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million bytes make exactly 15,625 blocks of 64, so the padding and the length fill a block
  // of their own.
  EXPECT_EQ(GoldenSha256(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(ReportGoldenRules, NormaliserMasksPathsDatesTimesAndDurations) {
  // The outer folder comes first in the list on purpose: replaced in list order,
  // /tmp/x/project/main.F90 would become <SCRATCH>/project/main.F90.
  const std::vector<GoldenMask> masks = {{"/tmp/x", "<SCRATCH>"}, {"/tmp/x/project", "<PROJECT>"}};
  const struct {
    std::string text, normalised;
  } cases[] = {
      {"Source File /tmp/x/project/main.F90", "Source File <PROJECT>/main.F90"},
      {"/tmp/x/home/.brask.ini and /tmp/x/project", "<SCRATCH>/home/.brask.ini and <PROJECT>"},
      {"Analysed on 2027-01-03 at 03:40:12", "Analysed on <DATE> at <TIME>"},
      {"Date: 3-Jan-2027, 01/03/2027, 1/3/27 at 3:04:05.25", "Date: <DATE>, <DATE>, <DATE> at <TIME>"},
      {">>> Summary: 1 errors in 0.12 s; 3 sec; 12s", ">>> Summary: 1 errors in <SECONDS>; <SECONDS>; <SECONDS>"},
      // Numbers that are not dates, times or durations stay.
      {"      DO 10 J = 1, N\n   10 CONTINUE\nLine 12:4 s1_2 x2-01-03 2027-01-031 12:30 5 steps 1/2",
       "      DO 10 J = 1, N\n   10 CONTINUE\nLine 12:4 s1_2 x2-01-03 2027-01-031 12:30 5 steps 1/2"},
  };
  for (const auto& c : cases) EXPECT_EQ(GoldenNormalise(c.text, masks), c.normalised) << c.text;
}

TEST(ReportGoldenRules, DifferencesNameTheFirstDifferingLine) {
  EXPECT_EQ(GoldenFirstDifference("a\nb\n", "a\nb\n"), "");
  EXPECT_EQ(GoldenFirstDifference("a\nb\nc\n", "a\nB\nc\n"), "line 2: golden \"b\" / now \"B\"");
  EXPECT_EQ(GoldenFirstDifference("a\n", "a\nb\n"), "line 2: golden (none) / now \"b\"");
  // Both texts hold the one line "a", so no line can be named, yet the result must not be empty,
  // since empty means equal.
  EXPECT_EQ(GoldenFirstDifference("a\n", "a"), "the texts differ only in the final line break");

  std::string text;
  for (int i = 1; i <= 1000; ++i) text += "line " + std::to_string(i) + "\n";
  const GoldenDigest golden = GoldenDigestMake(text);
  EXPECT_EQ(golden.lines, 1000u);
  EXPECT_EQ(GoldenDigestDifference(golden, text), "");
  std::string changed = text;
  changed.replace(changed.find("line 700\n"), 8, "line 7OO");
  const std::string message = GoldenDigestDifference(golden, changed);
  EXPECT_NE(message.find("1000 lines, golden 1000; the first difference is in lines 641-704"), std::string::npos)
      << message;
  EXPECT_NE(message.find("\n  641: line 641"), std::string::npos) << message;
}

// A folder written from texts compares equal with them, and names each changed, missing and
// added text.
TEST(ReportGoldenRules, FolderRoundTripAndMismatches) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("kelvane-golden-rules-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string big;
  for (int i = 0; i < 300; ++i) big += "row " + std::to_string(i) + "\n";
  const std::map<std::string, std::string> texts = {{"A.small", "one\ntwo\n"}, {"B.big", big}, {"C.empty", ""}};
  // With a limit of 100 bytes, A.small (8 bytes) and C.empty (0) are kept whole and B.big (2,290)
  // becomes a digest, so both forms are compared below.
  GoldenWrite(dir, texts, 100);
  EXPECT_TRUE(fs::exists(dir / "A.small.txt"));
  EXPECT_FALSE(fs::exists(dir / "B.big.txt"));
  EXPECT_TRUE(GoldenCompare(dir, texts).empty());

  auto now = texts;
  now["A.small"] = "one\n2\n";
  now["B.big"].replace(now["B.big"].find("row 5\n"), 5, "row 6");
  now.erase("C.empty");
  now["D.new"] = "x";
  const std::vector<std::string> problems = GoldenCompare(dir, now);
  // Fatal on a mismatch, because the checks below index the list. Captured names come first in map
  // order (A, B, D), then golden names that were not captured (C).
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0], "A.small: line 2: golden \"two\" / now \"2\"");
  EXPECT_EQ(problems[1].rfind("B.big: 300 lines, golden 300; the first difference is in lines 1-64", 0), 0u) << problems[1];
  EXPECT_EQ(problems[2].rfind("D.new: no golden data", 0), 0u) << problems[2];
  EXPECT_EQ(problems[3], "C.empty: in the golden data, no longer captured");
  fs::remove_all(dir);
}

}  // namespace
