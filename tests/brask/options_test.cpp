// Command-file reading, switches and the message filter.
#include <gtest/gtest.h>

#include "command_file.h"
#include "messages.h"
#include "options.h"

namespace {

TEST(CommandFile, CommentsBlankLinesQuotesAndLineEnds) {
  // The input mixes CRLF and LF line ends, indents one switch and ends without a newline. A quoted
  // line yields one argument without its quotes, so the space in "/src/my inc" does not split it.
  const auto args = brask::CommandFileParse(
      "! A1B2C D3E4F\r\n! second comment\n\n-x\r\n\"-I/src/my inc\"\n  --w  \n\"/src/a b.f90\"\n/src/c.f");
  const std::vector<std::string> expected{"-x", "-I/src/my inc", "--w", "/src/a b.f90", "/src/c.f"};
  EXPECT_EQ(args, expected);
}

TEST(Options, SwitchesChangeTheOptions) {
  brask::Options o;
  // All the switches go to one Options object, so each must leave the results of the earlier ones
  // intact.
  for (const char* a : {"--x", "-m", "--g", "-Xtabular", "-Xlower", "-Tnotrim", "-Tsquish", "-Thead:MAIN",
                        "-Thead=solve", "-W20", "-Rfixed", "-9", "-Pansi77", "-VSUN", "-DX=1", "-UY", "-I/inc",
                        "-#/usr/bin/cpp", "-Mcpp:-P -C", "-Mpath_ignore", "-e", "/src/a.f"}) {
    brask::OptionApply(o, a);
  }
  // gtest evaluates the streamed text only when the check fails, so front() is not reached while
  // problems is empty.
  EXPECT_TRUE(o.problems.empty()) << o.problems.front();
  EXPECT_FALSE(o.xref);
  EXPECT_TRUE(o.implicitTyping);
  EXPECT_FALSE(o.globalMode);
  EXPECT_TRUE(o.xrefTabular && o.xrefLower);
  EXPECT_FALSE(o.treeTrim);
  EXPECT_TRUE(o.treeSquish);
  // Both spellings, with ":" and with "=", append to the list in the order given, and names are
  // stored in upper case: "solve" becomes "SOLVE".
  EXPECT_EQ(o.treeRoots, (std::vector<std::string>{"MAIN", "SOLVE"}));
  // A request for 20 columns ends up as 50.
  EXPECT_EQ(o.width, 50);
  EXPECT_EQ(o.form, brask::SourceForm::Fixed);
  EXPECT_EQ(o.language, '9');
  EXPECT_EQ(o.targets, std::vector<std::string>{"ANSI77"});
  EXPECT_EQ(o.dialect, "SUN");
  // The option text is kept whole here; PreprocessorCommand splits it into arguments later.
  EXPECT_EQ(o.cppOptions, "-P -C");
  EXPECT_TRUE(o.ignorePaths && o.columns132);
  EXPECT_EQ(o.sources, std::vector<std::string>{"/src/a.f"});
}

TEST(Options, MalformedSwitchesAreNotedAndIgnored) {
  for (const char* a : {"-Q", "-Wide", "-Rsideways", "-Pmars", "-O0", "-O32001", "-Oabc", "-Thead:9x", "-Xbogus",
                        "-Mnothing", "-Fmaybe", "-zz"}) {
    // A fresh object for each switch ties the count of one problem to that switch alone.
    brask::Options o;
    brask::OptionApply(o, a);
    EXPECT_EQ(o.problems.size(), 1u) << a;
  }
}

TEST(MessageFilter, DefaultsClassesAndLists) {
  struct Case {
    std::vector<const char*> switches;
    int number;
    bool enabled;
  };
  // Switches apply from left to right and the later one wins: "-O30" then "-O+30" leaves 30
  // enabled. A class switch reaches only part of the numbers: "--w" silences 30 but not 50, and
  // "-f" enables 33 but not 76.
  const Case cases[] = {
      {{}, 76, false},          {{}, 207, false},          {{}, 261, false},
      {{}, 176, false},         {{}, 30, true},            {{}, 33, false},  // FYIs off by default
      {{"-O+76"}, 76, true},    {{"-O30"}, 30, false},     {{"-O30", "-O+30"}, 30, true},
      {{"--w"}, 30, false},     {{"--w"}, 50, true},       {{"-f"}, 33, true},
      {{"-f"}, 76, false},      {{"-Oall"}, 50, false},    {{"-Oall", "-O+50"}, 50, true},
      {{"-O+all"}, 207, true},  {{"-O=30"}, 30, false},    {{"-O+=76"}, 76, true},
  };
  for (const Case& c : cases) {
    brask::Options o;
    for (const char* s : c.switches) brask::OptionApply(o, s);
    EXPECT_EQ(brask::MessageFilter(o).Enabled(c.number), c.enabled) << c.number;
  }
}

TEST(Messages, TextFillsTheFields) {
  // The fields follow the order of the message text: name, number given, number expected.
  const std::string detail = std::string("SOLVE") + brask::kDetailSep + "2" + brask::kDetailSep + "3";
  EXPECT_EQ(brask::MessageText(50, detail), "Wrong number of arguments in reference to \"SOLVE\": 2 given, 3 expected");
  EXPECT_EQ(brask::MessageText(31, ""), "Variable \"\" is declared but never used");
}

// A file name may hold the separator byte 0x1f (or the escape 0x1e): it stays whole in its
// field, alone or beside others.
TEST(Messages, FieldsKeepEveryByteOfAName) {
  // Each hex escape ends at the first character that is no hex digit, here "y" and "."; a letter
  // from a to f there would change the byte.
  const std::string odd = "x\x1fy\x1e.inc";
  // The name is passed unjoined, so a message with one field must take the whole detail despite
  // the separator byte in it.
  EXPECT_EQ(brask::MessageText(16, odd), "Include file \"" + odd + "\" not found");
  EXPECT_EQ(brask::MessageText(18, brask::DetailJoin({odd, "32"})),
            "Include file \"" + odd + "\" is nested more than 32 deep and was skipped");
  // Here the odd name comes last, where message 18 had it first.
  EXPECT_EQ(brask::MessageText(19, brask::DetailJoin({"100000", odd})),
            "More than 100000 include files in one source; \"" + odd + "\" and the rest were skipped");
}

}  // namespace
