// The help viewer in a running Tk (under xvfb-run): layout, loading, links and topics,
// history, previous/next, images, reuse of closed viewers, and bad pages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gui_test_support.h"
#include "help/help_viewer.h"
#include "kit_fixture.h"
#include "tcl_call.h"

namespace {

// Drives real viewer windows over small pages written to a temporary directory, and reads the
// results back from Tk and from the viewer's own fields. A test opens the home page, moves about
// by link, topic or button, then checks the document, location line and highlight. Positions are
// Tk text indices, "line.column" with lines from 1 and columns from 0, so they depend on the exact
// text of the pages; numbered filler lines make them easy to follow. Steps within a test build on
// each other, because the history carries over.
std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

class HelpViewerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the name, so each must remove the directory when it ends.
    dir = std::filesystem::temp_directory_path() / ("helpviewer" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "sub");
    env.helpDir = dir.string();
    Write("index.smhtml", "<A TOPIC=\"Installation => 03_install.smhtml\">\n"
                          "Start with <A HREF=\"03_install.smhtml\">installing</A>.\n");
    // COPY_LINE gives the topic the text of its own line, here "2. Setup", which the break ends.
    Write("02_setup.smhtml", "<A TOPIC=\"COPY_LINE\">2. Setup<BR>Setting up.\n");
    // 300 lines: the topic anchor on line 5, links on lines 2 to 4.
    Write("03_install.smhtml",
          "<PRE><A TOPIC=\"previous => 02_setup.smhtml\"><A TOPIC=\"next => 04_run.smhtml\"><A TOPIC=\"COPY_LINE\">3. Installation\n"
          "<A HREF=\"04_run.smhtml#OPTIONS\">options</A>\n"
          "<A HREF=\"#120\">line 120</A> and <A HREF=\"#9999\">far</A>\n"
          "<A HREF=\"sub/05_deep.smhtml#2\">deep</A> <A HREF=\"missing.smhtml\">gone</A>\n"
          "<A TOPIC=\"Installing the GUI\">Installing the GUI: " + std::string(80, 'x') + "\n" +
          Lines(6, 300) + "</PRE>");
    Write("04_run.smhtml", "<PRE>" + Lines(1, 9) + "<A NAME=\"Options\">Options here\n" + Lines(11, 40) + "</PRE>");
    Write("sub/05_deep.smhtml", "<PRE>one\ntwo\n<A HREF=\"06_next.smhtml\">relative</A></PRE>");
    Write("sub/06_next.smhtml", "next to deep");
    Write("07A_faq.smhtml", "<A TOPIC=\"COPY_LINE\">7A. Frequently asked questions<P>text");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the page is complete on disk
    // before a viewer loads it. Binary mode and the string's own length keep NUL bytes intact.
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string Path(const std::string& name) { return (dir / name).string(); }

  // HelpViewerNew alone gives a window without a page; going home loads the first one. A test that
  // needs the bare window calls HelpViewerNew itself.
  HelpViewer& Open(const HelpViewerSettings& settings = {.Title = "Kelvane Help", .HomePage = "index.smhtml"}) {
    HelpViewer& v = HelpViewerNew(kit, pool, env, settings);
    HelpViewerHome(kit, v);
    return v;
  }
  std::string State(HelpViewer& v, const char* label) { return TkGet(kit, v.buttons.at(label), "-state"); }
  std::string Location(HelpViewer& v) { return TkGet(kit, v.location, "-text"); }
  // Gives "start end" with the end exclusive, or an empty string when nothing is highlighted.
  std::string Highlight(HelpViewer& v) { return TkRun(kit, {v.text, "tag", "ranges", "highlight"}); }
  std::string TextLine(HelpViewer& v, int line) {
    return TkRun(kit, {v.text, "get", std::to_string(line) + ".0", std::to_string(line) + ".end"});
  }
  // Clicks the link whose text covers the position, through the binding Tk runs.
  void Click(HelpViewer& v, const std::string& index) {
    for (const auto& tag : KitListSplit(kit, TkRun(kit, {v.text, "tag", "names", index}))) {
      // A link's text carries the shared tag "link", which sets its look, and a tag of its own
      // beginning with "link", which holds the click script. Only the second can be run.
      if (tag.rfind("link", 0) != 0 || tag == "link") continue;
      // Running the bound script at global level needs no mouse position, but the link must
      // already have its own tag, which it gets when its line comes into view.
      TkRun(kit, {"uplevel", "#0", TkRun(kit, {v.text, "tag", "bind", tag, "<Button-1>"})});
      return;
    }
    ADD_FAILURE() << "no link at " << index;
  }
  // Tk's invoke does nothing on a disabled button, so a press proves something only through the
  // change it causes.
  void Press(HelpViewer& v, const char* label) { TkRun(kit, {v.buttons.at(label), "invoke"}); }
  void TopicClick(HelpViewer& v, int row) {
    // Tk does not send <<ListboxSelect>> when a script changes the selection, so the event is
    // generated by hand. Rows count from 0 and row 0 is blank, which makes the first topic row 1.
    TkRun(kit, {v.topicList, "selection", "set", std::to_string(row)});
    TkRun(kit, {"event", "generate", v.topicList, "<<ListboxSelect>>"});
  }

  std::filesystem::path dir;
  HelpEnvironment env;
  // The test framework builds a new fixture for each test, so the pool starts empty and the first
  // viewer is newly made.
  HelpPool pool;
};

TEST_F(HelpViewerTest, WindowLayoutAndMinimumSize) {
  HelpViewer& v = Open();
  // Tk computes the layout when idle; before that, the widths read below would not be the real
  // ones.
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {"wm", "title", v.window}), "Kelvane Help");
  EXPECT_EQ(TkRun(kit, {"wm", "minsize", v.window}), "819 512");
  EXPECT_GT(std::stoi(TkRun(kit, {"wm", "maxsize", v.window})), 819);
  // The window grows, and the text with it; it does not shrink below its first size.
  const int textWidth = std::stoi(TkRun(kit, {"winfo", "width", v.text}));
  TkRun(kit, {"wm", "geometry", v.window, "1100x700"});
  TkSettle(kit);
  // From 819 to 1100 the window gains 281 pixels, and more than 200 of them must go to the text.
  EXPECT_GT(std::stoi(TkRun(kit, {"winfo", "width", v.text})), textWidth + 200);
  TkRun(kit, {"wm", "geometry", v.window, "300x200"});
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {"winfo", "width", v.window}), "819");
  std::vector<std::string> labels;
  // The buttons are read in packing order from their parent, which checks the order on screen; the
  // button map could not show that.
  std::string bar = TkRun(kit, {"winfo", "parent", v.buttons.at(kHelpBack)});
  for (const auto& b : KitListSplit(kit, TkRun(kit, {"pack", "slaves", bar}))) labels.push_back(TkGet(kit, b, "-text"));
  EXPECT_EQ(labels, (std::vector<std::string>{"Back", "Forward", "Home", "Previous", "Next  ", "Exit"}));
  EXPECT_EQ(State(v, kHelpBack), "disabled");
  EXPECT_EQ(State(v, kHelpHome), "normal");
  EXPECT_EQ(State(v, kHelpExit), "normal");
  EXPECT_EQ(TkGet(kit, v.text, "-background"), "#FFFFFF");
  EXPECT_EQ(TkGet(kit, v.text, "-takefocus"), "0");
  EXPECT_EQ(TkRun(kit, {v.text, "tag", "cget", "link", "-foreground"}), "#0000FF");
  EXPECT_EQ(TkRun(kit, {"font", "configure", v.fontIndex, "-family"}), "times");
  EXPECT_EQ(Location(v), " ");
  EXPECT_EQ(TkRun(kit, {v.topicList, "get", "0", "end"}), "{} Installation");
}

TEST_F(HelpViewerTest, TopicsLinksAndHistory) {
  HelpViewer& v = Open();
  TopicClick(v, 1);  // "Installation => 03_install.smhtml": followed as a link
  EXPECT_EQ(v.document, Path("03_install.smhtml"));
  EXPECT_EQ(Location(v), "Section 3: Installation");
  EXPECT_EQ(State(v, kHelpPrevious), "normal");
  EXPECT_EQ(State(v, kHelpNext), "normal");
  EXPECT_EQ(State(v, kHelpBack), "normal");
  EXPECT_EQ(TkRun(kit, {v.topicList, "get", "0", "end"}), "{} {3. Installation} {Installing the GUI}");

  Click(v, "3.2");  // #120, highlighted (Tk ends the range at the line's end)
  EXPECT_EQ(Highlight(v), "120.0 120.8");
  std::size_t depth = v.backStack.size();
  Click(v, "3.2");  // the same link again pushes nothing more
  EXPECT_EQ(v.backStack.size(), depth);

  // The line is 100 characters long, 20 of title and 80 of filler, so the limit of 70 really cuts
  // it.
  TopicClick(v, 2);  // a line of this page: its first 70 characters highlighted
  EXPECT_EQ(Highlight(v), "5.0 5.70");
  EXPECT_EQ(TkRun(kit, {v.topicList, "curselection"}), "");
  Press(v, kHelpBack);  // the previously highlighted line
  EXPECT_EQ(Highlight(v), "120.0 120.8");
  EXPECT_EQ(State(v, kHelpForward), "normal");
  Press(v, kHelpBack);  // the clicked link's line, not highlighted
  EXPECT_EQ(Highlight(v), "");

  // The two steps back leave only the index behind this page. The new jump adds this page to the
  // back history and drops the forward entries, so two more steps back reach the index.
  Click(v, "2.2");  // 04_run.smhtml#OPTIONS: the NAME anchor "Options" on line 10
  EXPECT_EQ(v.document, Path("04_run.smhtml"));
  EXPECT_EQ(Highlight(v), "10.0 10.12");
  EXPECT_TRUE(v.forwardStack.empty());
  EXPECT_EQ(State(v, kHelpForward), "disabled");
  Press(v, kHelpBack);
  EXPECT_EQ(v.document, Path("03_install.smhtml"));
  Press(v, kHelpBack);
  EXPECT_EQ(v.document, Path("index.smhtml"));
  EXPECT_EQ(State(v, kHelpBack), "disabled");
  Press(v, kHelpForward);
  EXPECT_EQ(v.document, Path("03_install.smhtml"));
  EXPECT_EQ(State(v, kHelpBack), "normal");
}

TEST_F(HelpViewerTest, LineNumbersPastTheEndAndRelativeFiles) {
  HelpViewer& v = Open();
  JumpLink(kit, v, "03_install.smhtml");
  Click(v, "3.15");  // #9999 on a 300-line page: the last line, highlighted and shown
  EXPECT_EQ(Highlight(v), "300.0 300.8");
  // Tk scrolls to the line when it next redraws: read what it shows after that.
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {v.text, "bbox", "300.0"}).empty(), false) << TkRun(kit, {v.text, "yview"});
  JumpLink(kit, v, "#5");
  JumpLink(kit, v, "#12345678901");  // longer than nine digits: still past the end
  EXPECT_EQ(Highlight(v), "300.0 300.8");
  JumpLink(kit, v, "#99999999999999999999999999");
  EXPECT_EQ(Highlight(v), "300.0 300.8");
  JumpLink(kit, v, "#0");
  EXPECT_EQ(Highlight(v), "1.0 1.15");
  Click(v, "4.0");  // sub/05_deep.smhtml#2
  EXPECT_EQ(v.document, Path("sub/05_deep.smhtml"));
  EXPECT_EQ(Highlight(v), "2.0 2.3");
  Click(v, "3.0");  // a relative link replaces the last component: sub/06_next.smhtml
  EXPECT_EQ(v.document, Path("sub/06_next.smhtml"));
  EXPECT_EQ(TextLine(v, 1), "next to deep");
  for (const char* target : {"#0", "#-1", "#", "", "#NOSUCHNAME", "#99999999"}) JumpLink(kit, v, target);
  EXPECT_EQ(v.document, Path("sub/06_next.smhtml"));
  JumpLink(kit, v, "missing.smhtml");
  EXPECT_EQ(TextLine(v, 1), "Error 404:");
  EXPECT_EQ(TextLine(v, 2), "Couldn't read " + Path("sub/missing.smhtml"));
  Press(v, kHelpBack);  // the viewer stays usable
  EXPECT_EQ(v.document, Path("sub/06_next.smhtml"));
}

TEST_F(HelpViewerTest, PreviousNextAndLocationLines) {
  HelpViewer& v = Open();
  JumpLink(kit, v, "03_install.smhtml");
  // 04_run.smhtml names no neighbours, so both buttons must go grey there and not keep the targets
  // of the page before.
  Press(v, kHelpNext);
  EXPECT_EQ(v.document, Path("04_run.smhtml"));
  EXPECT_EQ(State(v, kHelpNext), "disabled");
  EXPECT_EQ(State(v, kHelpPrevious), "disabled");
  Press(v, kHelpBack);
  Press(v, kHelpPrevious);
  EXPECT_EQ(v.document, Path("02_setup.smhtml"));
  EXPECT_EQ(Location(v), "Section 2: Setup");
  JumpLink(kit, v, "07A_faq.smhtml");
  // Only the leading 7 is taken off the topic text "7A. Frequently asked questions", which leaves
  // "A." in the title.
  EXPECT_EQ(Location(v), "Section 7A: A. Frequently asked questions");
  Press(v, kHelpHome);
  // Home keeps the name as the settings give it, whereas a step back to the same page yields its
  // full path. It also empties the back history.
  EXPECT_EQ(v.document, "index.smhtml");
  EXPECT_EQ(Location(v), " ");
  EXPECT_EQ(State(v, kHelpBack), "disabled");
}

TEST_F(HelpViewerTest, ImagesShrinkAndBadImagesAreLeftOut) {
  TkRun(kit, {"image", "create", "photo", "big", "-width", "900", "-height", "600"});
  TkRun(kit, {"big", "put", "#336699", "-to", "0", "0", "900", "600"});
  TkRun(kit, {"big", "write", Path("big.gif"), "-format", "gif"});
  Write("empty.gif", "");
  Write("notes.txt", "x");
  std::filesystem::create_directories(dir / "dir.gif");
  // Opening a pipe that has no writer blocks, so the viewer must turn this picture away before
  // opening it or the test would hang.
  ASSERT_EQ(mkfifo(Path("fifo.gif").c_str(), 0600), 0);
  Write("img.smhtml", "<PRE>a<IMG SRC=\"big.gif\">b<B>cd</B>\n<IMG SRC=\"empty.gif\"><IMG SRC=\"dir.gif\">"
                      "<IMG SRC=\"fifo.gif\"><IMG SRC=\"notes.txt\"><IMG SRC=\"none.gif\">e</PRE>");
  HelpViewer& v = Open();
  JumpLink(kit, v, "img.smhtml");
  std::string images = TkRun(kit, {v.text, "image", "names"});
  // Of the six pictures only big.gif is embedded, so the list of names is one name and can be used
  // directly below.
  ASSERT_EQ(KitListSplit(kit, images).size(), 1u);
  std::string image = TkRun(kit, {v.text, "image", "cget", images, "-image"});
  // 900 by 600 becomes 225 by 150, a quarter in both directions, so the shape is kept.
  EXPECT_EQ(TkRun(kit, {"image", "width", image}), "225");
  EXPECT_EQ(TkRun(kit, {"image", "height", image}), "150");
  // An embedded picture takes up one index: "a" is at 1.0, the picture at 1.1, "b" at 1.2 and "cd"
  // from 1.3 to 1.5. The bold range must be shifted to match.
  EXPECT_EQ(TkRun(kit, {v.text, "index", images}), "1.1");
  EXPECT_EQ(TkRun(kit, {v.text, "tag", "ranges", "bold"}), "1.3 1.5");  // still over "cd"
  EXPECT_EQ(TextLine(v, 2), "e");
}

TEST_F(HelpViewerTest, ClosedViewersAreReusedEmptyAndReset) {
  HelpViewer& first = Open({.Title = "One", .HomePage = "index.smhtml", .ColorBackground = "#EEEEEE"});
  JumpLink(kit, first, "03_install.smhtml");
  // Runs the script that the window's close button would trigger, so no window manager is needed.
  TkRun(kit, {"uplevel", "#0", TkRun(kit, {"wm", "protocol", first.window, "WM_DELETE_WINDOW"})});
  EXPECT_FALSE(HelpViewerIsOpen(first));
  EXPECT_EQ(TkRun(kit, {"wm", "state", first.window}), "withdrawn");
  // "end-1c" leaves out the newline that a Tk text widget keeps at its end even when empty.
  EXPECT_EQ(TkRun(kit, {first.text, "get", "1.0", "end-1c"}), "");
  ASSERT_EQ(pool.FreeBrowsers.size(), 1u);

  // These settings name no home page and no background, so both must return to their defaults and
  // not linger from the first use: Home is disabled and #EEEEEE gives way to #FFFFFF.
  HelpViewer& second = HelpViewerNew(kit, pool, env, {.Title = "Two", .MainWidth = 500, .MainHeight = 400});
  EXPECT_EQ(&second, &first);
  EXPECT_TRUE(pool.FreeBrowsers.empty());
  EXPECT_EQ(pool.AllBrowsers.size(), 1u);
  EXPECT_EQ(TkRun(kit, {"wm", "title", second.window}), "Two");
  EXPECT_EQ(TkRun(kit, {"wm", "minsize", second.window}), "500 400");
  EXPECT_EQ(TkGet(kit, second.text, "-background"), "#FFFFFF");
  EXPECT_EQ(State(second, kHelpHome), "disabled");
  EXPECT_EQ(State(second, kHelpBack), "disabled");
  EXPECT_TRUE(second.backStack.empty());
  EXPECT_NE(TkRun(kit, {"wm", "state", second.window}), "withdrawn");

  // The only closed viewer has been taken again, so the pool has to make a new one.
  HelpViewer& third = HelpViewerNew(kit, pool, env, {.UseTopBottom = true});
  EXPECT_NE(&third, &first);
  EXPECT_EQ(TkGet(kit, third.buttons.at(kHelpTop), "-text"), "  Top  ");
  JumpLink(kit, third, "03_install.smhtml");
  TkRun(kit, {third.buttons.at(kHelpBottom), "invoke"});
  EXPECT_EQ(Highlight(third), "300.0 300.8");
  HelpViewerCleanup(kit, pool);
  // "winfo exists" answers 0 for a destroyed window, where other queries would raise an error.
  EXPECT_EQ(TkRun(kit, {"winfo", "exists", third.window}), "0");
}

TEST_F(HelpViewerTest, BadPagesShowWhatTheyCan) {
  std::string many;
  for (int i = 0; i < 10000; ++i) many += "<A NAME=\"same\">x\n";
  // The binary page passes its length of 10 because a plain literal would stop at the first NUL.
  // Its literal is split after \x7f since "E" is a hex digit and would join the escape. The big
  // page holds 10 << 20 characters, 10 MiB, on a single line.
  struct Case {
    std::string name, bytes;
  } cases[] = {
      {"binary.smhtml", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
      {"empty.smhtml", ""},
      {"big.smhtml", "<PRE>" + std::string(10 << 20, 'y') + "</PRE>"},
      {"one_line.smhtml", std::string(1 << 20, 'z')},
      {"unclosed.smhtml", "<B><I><U><PRE><A HREF=\"x\">text"},
      {"nested.smhtml", "<B><I>a</B>b</I><A HREF=\"#1\"><B>c</A></B>"},
      {"anchors.smhtml", "<PRE>" + many + "</PRE>"},
      {"self.smhtml", "<A NAME=\"Me\"><A HREF=\"self.smhtml#ME\">me</A> <A HREF=\"#ME\">me</A>"},
      {"empty_target.smhtml", "<A TOPIC=\"Nowhere =>\">x <A TOPIC=\"!!!\">y <A NAME=\"--\">z"},
  };
  for (const auto& c : cases) Write(c.name, c.bytes);
  HelpViewer& v = Open();
  // One viewer takes all the pages in turn, so damage done by one would show on the next.
  for (const auto& c : cases) {
    JumpLink(kit, v, c.name);
    EXPECT_EQ(v.document, Path(c.name)) << c.name;
    EXPECT_EQ(State(v, kHelpHome), "normal") << c.name;
  }
  // The last case is still on screen: its topics are kept although one has an empty target and the
  // other is only punctuation. Clicking them must not raise an error.
  EXPECT_EQ(TkRun(kit, {v.topicList, "get", "0", "end"}), "{} Nowhere !!!");
  TopicClick(v, 1);
  TopicClick(v, 2);
  JumpLink(kit, v, "anchors.smhtml#SAME");
  // When a name is repeated, the last anchor wins: all 10,000 lines carry "same", and the jump
  // ends on the last.
  EXPECT_EQ(Highlight(v), "10000.0 10000.1");
  JumpLink(kit, v, "self.smhtml");
  // The text is "me me", so 1.0 is the link that names its own file and 1.3 the one with only a
  // label.
  Click(v, "1.0");
  Click(v, "1.3");
  EXPECT_EQ(v.document, Path("self.smhtml"));
  JumpLink(kit, v, "binary.smhtml");
  EXPECT_EQ(TextLine(v, 1), "Error 404:");
  EXPECT_EQ(TextLine(v, 2), "Couldn't read " + Path("binary.smhtml"));
}

// Wide preformatted lines get a horizontal scroll bar while flowing text still wraps to the
// view; a page without wide lines has none.
TEST_F(HelpViewerTest, WidePreformattedLinesScrollAndFlowingTextWraps) {
  std::string words;
  for (int i = 0; i < 100; ++i) words += "word ";
  Write("wide.smhtml", words + "\n<PRE>" + std::string(300, 'w') + "|</PRE>\nafter");
  HelpViewer& v = Open();
  std::string bar;
  for (const auto& child : KitListSplit(kit, TkRun(kit, {"winfo", "children", TkRun(kit, {"winfo", "parent", v.text})})))
    if (TkRun(kit, {"winfo", "class", child}) == "Scrollbar" && TkGet(kit, child, "-orient") == "horizontal") bar = child;
  ASSERT_FALSE(bar.empty());
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {"winfo", "ismapped", bar}), "0");
  JumpLink(kit, v, "wide.smhtml");
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {"winfo", "ismapped", bar}), "1");
  // The count between the two ends of a line is 0 when it fits one display line, so more than 1
  // means the words wrapped at least twice.
  EXPECT_GT(std::stoi(TkRun(kit, {v.text, "count", "-displaylines", "1.0", "1.end"})), 1);
  EXPECT_EQ(TkRun(kit, {v.text, "count", "-displaylines", "2.0", "2.end"}), "0");
  TkRun(kit, {v.text, "xview", "moveto", "1.0"});
  TkSettle(kit);
  // "bbox" is empty for a character out of view. Column 300 is the "|" after the 300 filler
  // characters, so a result means the scrolling reaches the very end.
  EXPECT_FALSE(TkRun(kit, {v.text, "bbox", "2.300"}).empty());  // the line's end can be shown
  JumpLink(kit, v, "02_setup.smhtml");
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {"winfo", "ismapped", bar}), "0");
}

// A page of 20,000 links opens with tags for the lines in view only; a link far down gets
// its tag and its click once it is shown.
TEST_F(HelpViewerTest, ManyLinksAreTaggedAsTheyComeIntoView) {
  std::string page = "<PRE>";
  for (int i = 1; i <= 20000; ++i) page += "<A HREF=\"#" + std::to_string(i) + "\">to " + std::to_string(i) + "</A>\n";
  Write("links.smhtml", page + "</PRE>");
  HelpViewer& v = Open();
  JumpLink(kit, v, "links.smhtml");
  TkSettle(kit);
  // With 20,000 links, a count under 1000 is possible only if most of them have no tag of their
  // own yet.
  EXPECT_LT(KitListSplit(kit, TkRun(kit, {v.text, "tag", "names"})).size(), 1000u);
  EXPECT_EQ(TkRun(kit, {v.text, "tag", "names", "19990.0"}).find("link"), std::string::npos);
  JumpLink(kit, v, "#19990");
  TkSettle(kit);
  EXPECT_NE(TkRun(kit, {v.text, "tag", "names", "19990.0"}).find("link"), std::string::npos);
  EXPECT_EQ(TkRun(kit, {v.text, "tag", "cget", "link", "-foreground"}), "#0000FF");
  Click(v, "19990.1");  // "#19990": its own line, highlighted
  EXPECT_EQ(Highlight(v), "19990.0 19990.8");
  Click(v, "19985.1");
  EXPECT_EQ(Highlight(v), "19985.0 19985.8");
}

}  // namespace
