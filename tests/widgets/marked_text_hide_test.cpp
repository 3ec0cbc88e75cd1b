// Hiding lines of a marked text view, read back from Tk: the eliding tag covers exactly the
// lines asked for after each change, and the view tags the shown lines that fill the screen
// but not the hidden ones between them.
#include <gtest/gtest.h>

#include "find_bar.h"
#include "gui_test_support.h"
#include "kit_fixture.h"
#include "marked_text.h"
#include "tcl_call.h"

namespace {

using Lines = std::vector<std::pair<int, int>>;

class MarkedTextHideTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    frame = GuiFrameCreateForTest();
    text = frame + ".text";
    TkRun(kit, {"text", text, "-state", "disabled", "-wrap", "none", "-height", "20"});
    TkRun(kit, {"grid", text, "-row", "0", "-column", "0", "-sticky", "nsew"});  // the find bar goes under it
    TkRun(kit, {"grid", "rowconfigure", frame, "0", "-weight", "1"});
    TkRun(kit, {"grid", "columnconfigure", frame, "0", "-weight", "1"});
    GuiMarkedTextAttach(kit, text, {});
    TkRun(kit, {text, "tag", "configure", "hid", "-elide", "1"});
    // 3000 lines, each with a clickable link over its first word and a styled last word.
    std::string content;
    MarkedMarkup markup;
    markup.styles = {{"word", {{"-foreground", "blue"}}}};
    for (int line = 1; line <= 3000; ++line) {
      content += "word " + std::to_string(line) + " end\n";
      markup.links.push_back({.line = line, .from = 0, .to = 4, .id = line - 1, .clickable = true});
      markup.ranges.push_back({.line = line, .from = 6 + static_cast<int>(std::to_string(line).size()), .to = 99});
    }
    GuiMarkedTextSet(kit, text, content, std::move(markup));
    TkSettle(kit);
  }
  std::string Hidden() { return TkRun(kit, {text, "tag", "ranges", "hid"}); }
  bool Linked(int line) {
    return TkRun(kit, {text, "tag", "names", std::to_string(line) + ".1"}).find("link") != std::string::npos;
  }
  std::string frame, text;
};

TEST_F(MarkedTextHideTest, TheTagCoversExactlyTheHiddenLinesThroughEveryChange) {
  struct Case {
    Lines lines;
    std::string ranges;
  };
  const std::vector<Case> cases = {
      {{{2, 4}, {10, 10}}, "2.0 5.0 10.0 11.0"},
      {{{3, 12}}, "3.0 13.0"},                           // grows over a gap, and shrinks at the front
      {{{1, 2}, {5, 6}, {11, 20}}, "1.0 3.0 5.0 7.0 11.0 21.0"},  // split in the middle
      {{{1, 2999}}, "1.0 3000.0"},
      {{{2999, 3000}}, "2999.0 3001.0"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    GuiMarkedTextHide(kit, text, "hid", c.lines);
    EXPECT_EQ(Hidden(), c.ranges);
  }
}

TEST_F(MarkedTextHideTest, ShownLinesOnScreenGetTheirTagsAndHiddenOnesDoNot) {
  // Every line hidden but each hundredth: the screen shows lines 100, 200, ... 2000.
  Lines hidden;
  for (int from = 1; from < 3000; from += 100) hidden.emplace_back(from, from + 98);
  GuiMarkedTextHide(kit, text, "hid", hidden);
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {text, "index", "@0,0"}), "100.0");  // the top lines hidden: the first shown one
  for (int line : {100, 1000, 2000}) {
    EXPECT_TRUE(Linked(line)) << line;
    EXPECT_NE(TkRun(kit, {text, "tag", "names", std::to_string(line) + ".1"}).find("markedLinkColour0"),
              std::string::npos)
        << line;
  }
  for (int line : {150, 1050, 1999}) EXPECT_FALSE(Linked(line)) << line;
  // Shown again, lines come into view and get theirs.
  GuiMarkedTextHide(kit, text, "hid", {});
  TkRun(kit, {text, "see", "1050.0"});
  TkSettle(kit);
  EXPECT_TRUE(Linked(1050));
  EXPECT_NE(TkRun(kit, {text, "tag", "ranges", "word"}).find("1050.10 1050.13"), std::string::npos);
}

// The find bar passes over matches in hidden lines and says how many there are.
TEST_F(MarkedTextHideTest, FindPassesOverHiddenLines) {
  std::string status;
  GuiFindBarAttach(kit, text, frame, [&status](const std::string& s) { status = s; });
  TkRun(kit, {"focus", "-force", text});
  TkRun(kit, {"event", "generate", text, "<Control-Key-f>"});  // the bar is made as the user opens it
  TkSettle(kit);
  TkRun(kit, {GuiFindBarEntry(kit, text), "insert", "0", "word 2"});  // lines 2, 20-29, 200-299, 2000-2999
  GuiMarkedTextHide(kit, text, "hid", {{1, 25}, {27, 2500}});
  GuiFindBarSearch(kit, text, false);
  EXPECT_EQ(status, "1111 matches, 611 in hidden lines");
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "findCurrent"}), "26.0 26.6");
  GuiFindBarSearch(kit, text, false);
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "findCurrent"}), "2501.0 2501.6");
  GuiFindBarSearch(kit, text, true);
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "findCurrent"}), "26.0 26.6");
  GuiMarkedTextHide(kit, text, "hid", {{1, 3000}});
  GuiFindBarSearch(kit, text, false);
  EXPECT_EQ(status, "1111 matches, 1111 in hidden lines");
}

}  // namespace
