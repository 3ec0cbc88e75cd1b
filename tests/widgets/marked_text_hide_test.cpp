// Hiding lines of a marked text view, read back from Tk: the widget holds exactly the lines
// left shown after each change, the view tags the shown lines that fill the screen, links and
// the find bar work on the lines of the text as set, and showing every line brings the whole
// text back.
#include <gtest/gtest.h>

#include <algorithm>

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
    GuiMarkedTextAttach(kit, text, [this](size_t link) { clicked.push_back(static_cast<int>(link)); });
    // 3000 lines, each with a clickable link over its first word and a styled last word.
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
  // What the widget holds.
  std::string Shown() { return TkRun(kit, {text, "get", "1.0", "end-1c"}); }
  // The lines of the text as set outside `hidden`, joined.
  std::string ShownExpected(const Lines& hidden) {
    std::string out;
    size_t at = 0;
    for (int line = 1; at < content.size(); ++line) {
      const size_t end = content.find('\n', at) + 1;
      const bool hide = std::any_of(hidden.begin(), hidden.end(), [line](auto r) { return r.first <= line && line <= r.second; });
      if (!hide) out += content.substr(at, end - at);
      at = end;
    }
    return out;
  }
  // The tags at the second character of a line of the text as set.
  std::string TagsAt(int line) { return TkRun(kit, {text, "tag", "names", GuiMarkedTextIndex(kit, text, line, 1)}); }
  bool Linked(int line) { return TagsAt(line).find("link") != std::string::npos; }
  std::string frame, text, content;
  std::vector<int> clicked;
};

TEST_F(MarkedTextHideTest, TheWidgetHoldsExactlyTheShownLinesThroughEveryChange) {
  const std::vector<Lines> cases = {
      {{2, 4}, {10, 10}},
      {{3, 12}},                      // grows over a gap, and shrinks at the front
      {{1, 2}, {5, 6}, {11, 20}},     // split in the middle
      {{1, 2999}},
      {{2999, 3000}},                 // the last line too
      {{1, 3000}},                    // everything
      {},
  };
  for (const Lines& hidden : cases) {
    GuiMarkedTextHide(kit, text, hidden);
    EXPECT_EQ(Shown(), ShownExpected(hidden)) << hidden.size();
    EXPECT_EQ(GuiMarkedTextHidden(kit, text), hidden);
  }
  EXPECT_EQ(Shown(), content);
}

// The line numbers the view takes and gives are those of the text as set: the line under the
// pointer, a link's click, the index of a line, the lines on screen.
TEST_F(MarkedTextHideTest, LinesAndLinksKeepTheirNumbersWhileOthersAreHidden) {
  GuiMarkedTextHide(kit, text, {{1, 9}, {11, 19}});
  TkSettle(kit);
  EXPECT_EQ(GuiMarkedTextIndex(kit, text, 20, 2), "2.2");
  EXPECT_EQ(GuiMarkedTextVisibleLines(kit, text).first, 10);
  const std::vector<std::string> box = KitListSplit(kit, TkRun(kit, {text, "bbox", GuiMarkedTextIndex(kit, text, 20, 1)}));
  const int x = std::stoi(box[0]) + 1, y = std::stoi(box[1]) + 1;
  EXPECT_EQ(TkRun(kit, {text, "get", GuiMarkedTextIndex(kit, text, 20, 0), GuiMarkedTextIndex(kit, text, 20, 99)}), "word 20 end");
  EXPECT_EQ(GuiMarkedTextLineAt(kit, text, x, y), 20);
  EXPECT_EQ(GuiMarkedTextLinkAt(kit, text, x, y), 19);
  TkRun(kit, {"event", "generate", text, "<Motion>", "-x", std::to_string(x), "-y", std::to_string(y)});
  TkSettle(kit);
  TkRun(kit, {"event", "generate", text, "<Button-1>", "-x", std::to_string(x), "-y", std::to_string(y)});
  TkSettle(kit);
  EXPECT_EQ(clicked, std::vector<int>{19});  // the link of line 20
  // Line tags follow the lines they were given for, hidden or shown.
  GuiMarkedTextLinesTag(kit, text, "mark", {{5, 12}, {20, 21}});
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "mark"}), "1.0 4.0");  // lines 10, 20 and 21
  GuiMarkedTextHide(kit, text, {});
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "mark"}), "5.0 13.0 20.0 22.0");
  EXPECT_EQ(GuiMarkedTextIndex(kit, text, 20, 2), "20.2");
}

TEST_F(MarkedTextHideTest, ShownLinesOnScreenGetTheirTagsAndHiddenOnesDoNot) {
  // Every line hidden but each hundredth: the screen shows lines 100, 200, ... 2000.
  Lines hidden;
  for (int from = 1; from < 3000; from += 100) hidden.emplace_back(from, from + 98);
  GuiMarkedTextHide(kit, text, hidden);
  TkSettle(kit);
  EXPECT_EQ(TkRun(kit, {text, "get", "1.0", "1.end"}), "word 100 end");  // the first shown line on top
  EXPECT_EQ(GuiMarkedTextVisibleLines(kit, text).first, 100);
  for (int line : {100, 1000, 2000}) {
    EXPECT_TRUE(Linked(line)) << line;
    EXPECT_NE(TagsAt(line).find("markedLinkColour0"), std::string::npos) << line;
  }
  // Shown again, lines come into view and get theirs.
  GuiMarkedTextHide(kit, text, {});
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
  GuiMarkedTextHide(kit, text, {{1, 25}, {27, 2500}});
  GuiFindBarSearch(kit, text, false);
  EXPECT_EQ(status, "1111 matches, 611 in hidden lines");
  // Line 26 is the widget's first, line 2501 its second.
  auto current = [this] {
    const std::vector<std::string> r = KitListSplit(kit, TkRun(kit, {text, "tag", "ranges", "findCurrent"}));
    return r.size() == 2 ? TkRun(kit, {text, "get", r[0], r[1]}) + "@" + r[0] : std::string("none");
  };
  EXPECT_EQ(current(), "word 2@1.0");
  GuiFindBarSearch(kit, text, false);
  EXPECT_EQ(current(), "word 2@2.0");
  GuiFindBarSearch(kit, text, true);
  EXPECT_EQ(current(), "word 2@1.0");
  // Everything shown again: the current match keeps its mark, at its line.
  GuiMarkedTextHide(kit, text, {});
  EXPECT_EQ(current(), "word 2@26.0");
  GuiFindBarSearch(kit, text, false);
  EXPECT_EQ(current(), "word 2@27.0");
  GuiMarkedTextHide(kit, text, {{1, 3000}});
  GuiFindBarSearch(kit, text, false);
  EXPECT_EQ(status, "1111 matches, 1111 in hidden lines");
}

}  // namespace
