// The help markup without a window: preparation, page building, names and locations, files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "help_file.h"
#include "help_markup.h"
#include "help_names.h"
#include "help_page.h"

// Readable failure output.
void PrintTo(const HelpDestination& d, std::ostream* os) { *os << "{" << d.line << ", \"" << d.target << "\"}"; }
// Googletest finds such printers by argument-dependent lookup, so they stand outside the unnamed
// namespace. Position {1, 4} prints as 1.4.
void PrintTo(const HelpPosition& p, std::ostream* os) { *os << p.line << "." << p.column; }

namespace {

// The fixed folder and revision make the expected text of the substitutions case constant;
// changing either means changing that case too.
std::string Prepare(std::string_view page) {
  return HelpMarkupPrepare(page, {.docDir = "/opt/k/braskgui.dir/doc", .progRev = "7.1 64-bit"});
}

// The page goes through preparation first, so the lines and columns expected below count in the
// prepared text, after white space has been joined and blocks split, not in the markup as written
// in the test.
HelpPage Build(std::string_view page, bool usePrevNext = true) {
  return HelpPageBuild(Prepare(page), usePrevNext);
}

struct PrepareCase {
  const char* name;
  const char* page;
  const char* prepared;
};

// Compares the whole prepared string, including the WRAP and PRE tags around blocks and the final
// newline. In the first case the run \x01\x02\t leaves one space, \r\n and \f become a space, and
// a lone \r vanishes, so c\rd gives cd.
TEST(HelpMarkupPrepare, StepsTable) {
  const PrepareCase cases[] = {
      {"control bytes and line ends", "a\x01\x02\tb\r\nc\rd\fe", "<WRAP>a b cd e</WRAP>\n"},
      {"paragraph and break", "one<p>two<BR>three\nfour", "<WRAP>one\n\ntwo\nthree four</WRAP>\n"},
      {"white space after a break dropped", "a<BR>\n  b<BR> c<BR>\n\nd", "<WRAP>a\nb\nc\n\nd</WRAP>\n"},
      {"comment on its own line leaves no blank", "<!-- about -->\n<CENTER>T</CENTER>\nx",
       "<WRAP><CENTER>T</CENTER> x</WRAP>\n"},
      {"gt and lt", "a <GT> b <lt> c", "<WRAP>a > b < c</WRAP>\n"},
      {"comment with no > inside", "a<!-- gone -->b", "<WRAP>ab</WRAP>\n"},
      {"comment holding > stays", "a<!-- x > y -->b", "<WRAP>a<!-- x > y -->b</WRAP>\n"},
      {"note shorthand", "<NOTE>n</NOTE>", "<WRAP><FONT COLOR=\"#880000\">n</FONT></WRAP>\n"},
      {"substitutions", "<$DOCDIR>/<$MANFILE> <$GUIFILE> <$PROGREV>",
       "<WRAP>/opt/k/braskgui.dir/doc/braskman.pdf braskgui.pdf 7.1 64-bit</WRAP>\n"},
      {"manual link", "<LINKMAN>", "<WRAP><A HREF=\"manual.smhtml\">Kelvane manual</A></WRAP>\n"},
      {"rule", "a<HR>b",
       "<WRAP>a</WRAP>\n<PRE>----------------------------------------------------------------------------------------------------</PRE>\n<WRAP>b</WRAP>\n"},
      {"flowing and preformatted", "one\ntwo\n\n\n\nthree<PRE>\n\n  x = 1\n  y = 2  \n</PRE>\nfour",
       "<WRAP>one two\n\nthree</WRAP>\n<PRE>  x = 1\n  y = 2</PRE>\n<WRAP>four</WRAP>\n"},
      {"bold preformatted spellings", "<B><PRE>a</PRE></B><BP>b</BP>",
       "<PREBOLD>a</PREBOLD>\n<PREBOLD>b</PREBOLD>\n"},
      {"unclosed block runs to the end", "<PRE>a\nb", "<PRE>a\nb\n"},
      {"attributes quoted", "<a href = x.smhtml>x</a> <font color=#112233>c</font>",
       "<WRAP><A HREF=\"x.smhtml\">x</a> <FONT COLOR=\"#112233\">c</font></WRAP>\n"},
      {"anchor before white space attaches", "<PRE>a</PRE>\n\n<A NAME=\"n\">\n\nTitle",
       "<PRE>a</PRE>\n\n<WRAP><A NAME=\"n\">Title</WRAP>\n"},
      {"empty page", "", "\n"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's name
  // tells which one failed.
  for (const auto& c : cases) EXPECT_EQ(Prepare(c.page), c.prepared) << c.name;
}

// A last component main is replaced by doc, while an earlier main or Main stays; a path ending in
// anything else gets doc appended. The separator is an argument, so the Windows form can be tested
// on any system.
TEST(HelpDocDirGet, MainOnlyAsTheLastComponent) {
  EXPECT_EQ(HelpDocDirGet("/opt/main/k/braskgui.dir/main", '/'), "/opt/main/k/braskgui.dir/doc");
  EXPECT_EQ(HelpDocDirGet("C:\\Main\\main", '\\'), "C:\\Main\\doc");
  EXPECT_EQ(HelpDocDirGet("/opt/k/prog", '/'), "/opt/k/prog/doc");
}

TEST(HelpPageBuild, TopicsPreviousNextAndNames) {
  HelpPage page = Build(
      "<A TOPIC=\"previous => 02_setup.smhtml\"><A TOPIC=\"next => 04_run.smhtml\">\n"
      "<PRE>first line\n"
      "<A TOPIC=\"Installing the GUI\">Install\n"
      "<A TOPIC=\"separator\">\n"
      "<A TOPIC=\"Copy-Line\">  Running <B>it</B> ...  \n"
      "<A NAME=\"Options\">Options\n"
      "<A TOPIC=\"Elsewhere => 05_x.smhtml#TOP\">\n"
      "<A NAME=\"!!!\">skipped name\n"
      "<A NAME=\"options\">later wins</PRE>");
  EXPECT_EQ(page.previous, "02_setup.smhtml");
  EXPECT_EQ(page.next, "04_run.smhtml");
  // The list starts with an empty entry, and the separator adds another. Copy-Line takes the text
  // of its own line, without the tags, the trailing dots and the spaces around it. The previous
  // and next anchors add no topic here.
  EXPECT_EQ(page.topics, (std::vector<std::string>{"", "Installing the GUI", "", "Running it", "Elsewhere"}));
  EXPECT_EQ(page.names.at("INSTALLINGTHEGUI"), (HelpDestination{3, ""}));
  // An anchor followed by white space attaches to the next line's text.
  EXPECT_EQ(page.names.at("RUNNINGIT"), (HelpDestination{4, ""}));
  EXPECT_EQ(page.names.at("OPTIONS"), (HelpDestination{7, ""}));
  EXPECT_EQ(page.names.at("ELSEWHERE"), (HelpDestination{0, "05_x.smhtml#TOP"}));
  // The name !!! has no word characters, so its key would be empty and it gets no entry; the
  // separator and the previous and next anchors add none either.
  EXPECT_EQ(page.names.size(), 4u);
  EXPECT_EQ(page.lines[2], "Install");
  EXPECT_EQ(page.lines[3], "Running it ...  ");
}

TEST(HelpPageBuild, PreviousAndNextAreTopicsWithoutPrevNext) {
  HelpPage page = Build("<A TOPIC=\"Next => 04_run.smhtml\">x", false);
  EXPECT_FALSE(page.next);
  EXPECT_EQ(page.topics, (std::vector<std::string>{"", "Next"}));
  HelpPage empty = Build("<A TOPIC=\"Topic =>\">x");
  EXPECT_EQ(empty.names.at("TOPIC"), (HelpDestination{0, ""}));
}

// Lines count from 1 and columns from 0, and the end position lies just past the last character:
// cd in abcdefg runs from 1.2 to 1.4. Spans are listed in the order they close, so the enclosing
// pre comes last although it starts first.
TEST(HelpPageBuild, SpansCoverTheCharactersBetweenTheirTags) {
  HelpPage page = Build("<PRE>ab<B>cd</B>e<IMG SRC=\"x.gif\">f<U>g\nh</U></B>i</EM><I>j</PRE>");
  ASSERT_EQ(page.lines, (std::vector<std::string>{"abcdefg", "hij"}));
  std::vector<std::tuple<std::string, HelpPosition, HelpPosition>> spans;
  for (const auto& s : page.spans) spans.emplace_back(s.tag, s.from, s.to);
  // B closes once (a second end has no effect), the unclosed I has none; the image at
  // column 5 does not move the underline that starts after it.
  EXPECT_EQ(spans, (std::vector<std::tuple<std::string, HelpPosition, HelpPosition>>{
                       {"bold", {1, 2}, {1, 4}}, {"underline", {1, 6}, {2, 1}}, {"pre", {1, 0}, {2, 3}}}));
  ASSERT_EQ(page.images.size(), 1u);
  EXPECT_EQ(page.images[0].at, (HelpPosition{1, 5}));
  EXPECT_EQ(page.images[0].source, "x.gif");
}

// Links get numbered tags in page order. The unknown TABLE tag stays as text while the BLINK tags
// disappear, and a FONT without a colour makes no span.
TEST(HelpPageBuild, LinksColoursAndUnknownTags) {
  HelpPage page = Build(
      "<A HREF=\"a.smhtml\">one</A> <A HREF=#12>two</A> <FONT COLOR=\"#00ff00\">g</FONT> "
      "<FONT SIZE=\"2\">s</FONT> <TABLE BORDER=1>t <BLINK>u</BLINK> <B><B>v</B>");
  EXPECT_EQ(page.lines[0], "one two g s <TABLE BORDER=1>t u v");
  ASSERT_EQ(page.spans.size(), 5u);
  EXPECT_EQ(page.spans[0].tag, "link1");
  EXPECT_EQ(page.spans[0].value, "a.smhtml");
  EXPECT_EQ(page.spans[1].tag, "link2");
  EXPECT_EQ(page.spans[1].value, "#12");
  EXPECT_EQ(page.spans[1].from, (HelpPosition{1, 4}));
  EXPECT_EQ(page.spans[2].kind, HelpSpanKind::Colour);
  EXPECT_EQ(page.spans[2].value, "#00ff00");
  EXPECT_EQ(page.spans[3].tag, "bold");  // the second start replaced the first
  // The text before v is "one two g s " with 12 characters, the TABLE tag kept as text with 16,
  // and "t u " with 4, which puts v at column 32.
  EXPECT_EQ(page.spans[3].from.column, 32);
  EXPECT_EQ(page.spans[4].tag, "wrap");
}

TEST(HelpPageBuild, ColumnsCountCharactersNotBytes) {
  // Each accented letter takes two bytes, so x stands at byte 6 but at character column 4.
  HelpPage page = Build("\xC3\xA9t\xC3\xA9 <B>x</B>");
  ASSERT_FALSE(page.spans.empty());
  EXPECT_EQ(page.spans[0].from, (HelpPosition{1, 4}));
}

// Letters are raised to upper case, digits and underscores are kept, and everything else is
// dropped, which can leave an empty name.
TEST(AppBrowserLinkNameAdjust, UpperCaseWordCharacters) {
  EXPECT_EQ(AppBrowserLinkNameAdjust("Getting started!"), "GETTINGSTARTED");
  EXPECT_EQ(AppBrowserLinkNameAdjust("copy_line 7a"), "COPY_LINE7A");
  EXPECT_EQ(AppBrowserLinkNameAdjust("--"), "");
}

// The number comes from the file name without its leading zero, and the title from the first line
// that is not empty, with its own number removed: 03_install and "3. Installation" give "Section
// 3: Installation". The heading 12a. loses its letter too, while 7A. loses just the digit. A
// heading of nothing but numbers leaves no title, and names that do not fit the pattern give one
// space, not an empty string.
TEST(HelpLocationLineGet, SectionRule) {
  const std::vector<std::string> install{"", "3. Installation"};
  EXPECT_EQ(HelpLocationLineGet("/h/03_install.smhtml", install), "Section 3: Installation");
  EXPECT_EQ(HelpLocationLineGet("12A_tips.smhtml", {"", "", "12a. Tips --"}), "Section 12A: Tips");
  EXPECT_EQ(HelpLocationLineGet("07A_faq.smhtml", {"", "7A. Frequently asked questions"}),
            "Section 7A: A. Frequently asked questions");
  EXPECT_EQ(HelpLocationLineGet("00_x.smhtml", {"", "1.2"}), "Section 0");
  EXPECT_EQ(HelpLocationLineGet("index.smhtml", install), " ");
  EXPECT_EQ(HelpLocationLineGet("3install.smhtml", install), " ");
  EXPECT_EQ(HelpLocationLineGet("3a_x.smhtml", install), " ");
}

// Without a usable size the viewer takes 64 percent of the screen width and half its height: 1280
// gives 819 and 1024 gives 512. A width of 99 is replaced by this default, 500 is kept.
TEST(HelpSizes, ViewerAndImageShrink) {
  EXPECT_EQ(HelpViewerSizeGet(0, 0, 1280, 1024).width, 819);
  EXPECT_EQ(HelpViewerSizeGet(0, 0, 1280, 1024).height, 512);
  EXPECT_EQ(HelpViewerSizeGet(99, 700, 1000, 800).width, 640);
  EXPECT_EQ(HelpViewerSizeGet(500, 400, 1000, 800).width, 500);
  // The expected factors agree with one plus the image size divided by a third of the viewer: 900
  // / 273 is 3, giving 4, and 273 is exactly one third of 819, giving 2. For a viewer of size 0
  // the divisor acts as 1, so 5000 gives 5001.
  EXPECT_EQ(HelpImageShrinkFactor(900, 600, 819, 512), 4);
  EXPECT_EQ(HelpImageShrinkFactor(100, 100, 819, 512), 1);
  EXPECT_EQ(HelpImageShrinkFactor(273, 10, 819, 512), 2);
  EXPECT_EQ(HelpImageShrinkFactor(5000, 5000, 0, 0), 5001);
  EXPECT_EQ(HelpImageFormatGet("a.GIF"), "gif");
  EXPECT_EQ(HelpImageFormatGet("a.Jpeg"), "jpeg");
  EXPECT_EQ(HelpImageFormatGet("a.png"), "png");
  EXPECT_EQ(HelpImageFormatGet("a.bmp"), "");
}

// A link splits at its last #, so a#b#7 keeps a#b as the file, and without any # the rest is
// absent, not empty. A relative link resolves against the folder of the current document, or
// against the base folder when that document has no folder of its own.
TEST(HelpLinks, SplitResolveAndPush) {
  HelpLinkParts parts = HelpLinkSplit("04_run.smhtml#OPTIONS");
  EXPECT_EQ(parts.file, "04_run.smhtml");
  EXPECT_FALSE(parts.IsLineNumber());
  EXPECT_TRUE(HelpLinkSplit("#120").IsLineNumber());
  EXPECT_FALSE(HelpLinkSplit("#-1").IsLineNumber());
  EXPECT_FALSE(HelpLinkSplit("a.smhtml").rest);
  EXPECT_EQ(HelpLinkSplit("a#b#7").file, "a#b");

  EXPECT_EQ(HelpPathResolve("x//y.smhtml", "/h"), "/h/x/y.smhtml");
  // A path with a drive letter counts as absolute on every system, so the base folder is not put
  // in front.
  EXPECT_EQ(HelpPathResolve("c:\\d\\\\e", "/h"), "c:/d/e");
  EXPECT_EQ(HelpLinkFileResolve("b.smhtml", "/h/sub/a.smhtml", "/h"), "/h/sub/b.smhtml");
  EXPECT_EQ(HelpLinkFileResolve("b.smhtml", "a.smhtml", "/h"), "/h/b.smhtml");

  std::vector<HelpLocation> stack;
  PushLocation(stack, {"/h//a.smhtml", 1, false});
  PushLocation(stack, {"/h/a.smhtml", 0, true});  // same place: "#1" and the mark ignored
  EXPECT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0].document, "/h/a.smhtml");
  PushLocation(stack, {"/h/a.smhtml", 5, true});
  EXPECT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[1].Target(), "/h/a.smhtml#5");
}

// The process number in the folder name keeps test processes that run at the same time apart, and
// TearDown removes the folder even after a failed assertion.
class HelpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("helpfile" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are on file
    // before the path is returned. Binary mode keeps them unchanged.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  }
  std::filesystem::path dir;
};

TEST_F(HelpFileTest, WhatCountsAsATextPage) {
  std::string missing = (dir / "missing.smhtml").string();
  std::string fifo = (dir / "fifo").string();
  // Opening a pipe that has no writer blocks, so the queries must refuse it by its file type;
  // otherwise the test would hang instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Of 100 bytes, 9 control bytes still pass and 11 do not, which puts the limit near a tenth. A
  // NUL among the first bytes rejects the file, but one at offset 5000 goes unnoticed. Strings
  // holding a NUL are given with their length, since a plain literal would end there.
  struct Case {
    std::string path;
    bool text;
  } cases[] = {
      {Write("ok.smhtml", "Hello <B>world</B>\n\xC3\xA9\n"), true},
      {Write("empty.smhtml", ""), true},
      {Write("nul.smhtml", std::string("ab\0cd", 5)), false},
      {Write("binary.smhtml", std::string(100, '\x03')), false},
      {Write("late_nul.smhtml", std::string(5000, 'a') + std::string(1, '\0')), true},
      {Write("mostly.smhtml", std::string(91, 'a') + std::string(9, '\x04')), true},
      {Write("barely_not.smhtml", std::string(89, 'a') + std::string(11, '\x04')), false},
      {missing, false},
      {dir.string(), false},
      {fifo, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HelpTextFileQuery(c.path), c.text) << c.path;
    EXPECT_EQ(HelpPageRead(c.path).has_value(), c.text) << c.path;
  }
  EXPECT_FALSE(HelpImageFileQuery(Write("zero.gif", "")));
  EXPECT_FALSE(HelpImageFileQuery(fifo));
  EXPECT_FALSE(HelpImageFileQuery(dir.string()));
  // One byte that is no image is enough: this query looks for a regular file that is not empty and
  // leaves the format unchecked.
  EXPECT_TRUE(HelpImageFileQuery(Write("one.gif", "G")));
}

// Pages that are too large, odd or broken still give lines, and nothing runs away.
TEST(HelpPageBuild, BadPagesStillBuild) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big += "line <B>" + std::to_string(i) + "</B> of a long page\n";
  EXPECT_GT(Build("<PRE>" + big + "</PRE>").lines.size(), 199999u);
  EXPECT_EQ(Build(std::string(1 << 20, 'x')).lines.size(), 1u);
  // None of these characters begins a complete tag, so all 1048576 must survive as text on one
  // line.
  EXPECT_EQ(Build(std::string(1 << 20, '<')).lines[0].size(), 1u << 20);
  std::string lessA;
  // A single > after 100000 tag starts makes any search that begins afresh at each < very slow,
  // which would show as a long run.
  for (int i = 0; i < 100000; ++i) lessA += "<A ";
  EXPECT_EQ(Build(lessA + ">").lines.size(), 1u);
  std::string anchors;
  for (int i = 0; i < 10000; ++i) anchors += "<A NAME=\"same\">x\n";
  HelpPage many = Build("<PRE>" + anchors + "</PRE>");
  EXPECT_EQ(many.names.at("SAME"), (HelpDestination{10000, ""}));
  HelpPage broken = Build("<B><I>x</B></I></U><A HREF=\"y\"><PRE><A HREF=\"z\">");
  EXPECT_FALSE(broken.lines.empty());
}

}  // namespace
