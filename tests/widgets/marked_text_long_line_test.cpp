// Long lines in a marked text view, read back from Tk: a line of many styled ranges gets the
// first ones at the right character positions, and a line of many links is tagged only
// around the part of it on screen, its clickable links under one shared tag, which follows
// the view as it scrolls, while every link there stays clickable.
#include <gtest/gtest.h>

#include <algorithm>

#include "gui_test_support.h"
#include "kit_fixture.h"
#include "marked_text.h"
#include "marked_text_state.h"
#include "tcl_call.h"

namespace {

class MarkedTextLongLineTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    frame = GuiFrameCreateForTest();
    text = frame + ".text";
    TkRun(kit, {"text", text, "-state", "disabled", "-wrap", "none", "-width", "60", "-height", "20"});
    TkRun(kit, {"pack", text, "-fill", "both", "-expand", "1"});
    GuiMarkedTextAttach(kit, text, [this](size_t link) { clicked.push_back(link); });
  }
  std::vector<std::string> Ranges(const std::string& tag) {
    return KitListSplit(kit, TkRun(kit, {text, "tag", "ranges", tag}));
  }
  // The link tags that exist in the widget.
  std::vector<int> LinkTags() {
    std::vector<int> ids;
    for (const std::string& tag : KitListSplit(kit, TkRun(kit, {text, "tag", "names"})))
      if (tag.rfind("link", 0) == 0) ids.push_back(std::stoi(tag.substr(4)) - 1);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The character columns of line `line` at the left and right edges of the view.
  std::pair<int, int> Edges(int line) {
    TkSettle(kit);
    const auto box = KitListSplit(kit, TkRun(kit, {text, "dlineinfo", std::to_string(line) + ".0"}));
    const std::string y = std::to_string(std::stoi(box.at(1)) + 1);
    auto column = [&](const std::string& x) {
      const std::string index = TkRun(kit, {text, "index", "@" + x + "," + y});
      return std::stoi(index.substr(index.find('.') + 1));
    };
    return {column("0"), column(TkRun(kit, {"winfo", "width", text}))};
  }
  std::string frame, text;
  std::vector<size_t> clicked;
};

TEST_F(MarkedTextLongLineTest, ALineOfManyRangesGetsItsFirstOnesAtTheirCharacters) {
  // Line 2: "é" (two bytes, one character) then 3000 words "ab", each a range; given last
  // first, so the view orders them itself.
  std::string content = "first\n\xC3\xA9";
  MarkedMarkup markup;
  markup.styles = {{"word", {{"-foreground", "blue"}}}};
  for (int i = 0; i < 3000; ++i) {
    const int from = static_cast<int>(content.size() - 6);
    content += " ab";
    markup.ranges.push_back({.line = 2, .from = from + 1, .to = from + 3, .style = 0});
  }
  std::reverse(markup.ranges.begin(), markup.ranges.end());
  content += "\nlast\n";
  GuiMarkedTextSet(kit, text, SharedText(content), std::move(markup));
  TkSettle(kit);
  const std::vector<std::string> ranges = Ranges("word");
  ASSERT_EQ(ranges.size(), 2 * kRangesPerLine);
  for (size_t k : {size_t{0}, size_t{1}, kRangesPerLine - 1}) {
    const size_t start = 2 + 3 * k;  // character columns: "é" is one
    EXPECT_EQ(ranges[2 * k], "2." + std::to_string(start)) << k;
    EXPECT_EQ(ranges[2 * k + 1], "2." + std::to_string(start + 2)) << k;
    EXPECT_EQ(TkRun(kit, {text, "get", ranges[2 * k], ranges[2 * k + 1]}), "ab");
  }
}

TEST_F(MarkedTextLongLineTest, ALineOfManyLinksIsTaggedAroundItsPartOnScreen) {
  // Line 3 holds 3000 clickable links "n-SET", one blank apart, as the cross reference
  // joins a name's references; the other lines one link each.
  std::string content;
  MarkedMarkup markup;
  int id = 0;
  for (int line = 1; line <= 10; ++line) {
    if (line != 3) {
      markup.links.push_back({.line = line, .from = 0, .to = 4, .id = id++, .clickable = true});
      content += "line " + std::to_string(line) + "\n";
      continue;
    }
    std::string refs = "  is";
    for (int n = 1; n <= 3000; ++n) {
      const std::string word = std::to_string(n) + "-SET";
      const int from = static_cast<int>(refs.size()) + 1;
      refs += " " + word;
      markup.links.push_back({.line = 3, .from = from, .to = from + static_cast<int>(word.size()), .id = id++,
                              .clickable = true});
    }
    content += refs + "\n";
  }
  std::vector<MarkedLink> links = markup.links;
  GuiMarkedTextSet(kit, text, SharedText(content), std::move(markup));

  // Each place on the line: the links on screen carry the shared tag and their colour over
  // their own text, the line holds few tagged links, and those far off screen have no tag.
  for (const std::string place : {"0", "0.5", "1"}) {
    SCOPED_TRACE(place);
    TkRun(kit, {text, "xview", "moveto", place});
    const auto [left, right] = Edges(3);
    const std::vector<std::string> shared = Ranges("markedLongLink");
    EXPECT_EQ(Ranges("markedLinkColour0").size(), shared.size() + 2 * 9);  // the other lines' links too
    EXPECT_LT(shared.size() / 2, 3 * static_cast<size_t>(right - left) / 5 + 2 * kLinkWindowPad + 4);
    EXPECT_EQ(LinkTags().size(), 9u);  // only the short lines' links have their own
    for (const MarkedLink& link : links) {
      if (link.line != 3) continue;
      const std::string from = "3." + std::to_string(link.from), to = "3." + std::to_string(link.to);
      const auto at = std::find(shared.begin(), shared.end(), from);
      if (link.from >= left && link.to <= right) {
        ASSERT_NE(at, shared.end()) << link.id;
        EXPECT_EQ((at - shared.begin()) % 2, 0) << link.id;
        EXPECT_EQ(*(at + 1), to) << link.id;
        EXPECT_NE(TkRun(kit, {text, "tag", "names", from}).find("markedLinkColour0"), std::string::npos) << link.id;
      }
      if (link.to < left - 3000 || link.from > right + 3000) {
        EXPECT_EQ(at, shared.end()) << link.id;
        EXPECT_EQ(TkRun(kit, {text, "tag", "names", from}), "") << link.id;
      }
    }
    // A click on a link in the middle of the screen reports that link.
    const auto middle = std::find_if(links.begin(), links.end(), [&, left = left, right = right](const MarkedLink& l) {
      return l.line == 3 && l.from >= (left + right) / 2;
    });
    ASSERT_NE(middle, links.end());
    const std::string index = "3." + std::to_string(middle->from + 1);
    const auto box = KitListSplit(kit, TkRun(kit, {text, "bbox", index}));
    ASSERT_EQ(box.size(), 4u);
    clicked.clear();
    for (const std::string event : {"<Motion>", "<Button-1>"}) {
      TkRun(kit, {"event", "generate", text, event, "-x", box[0], "-y", box[1]});
      TkSettle(kit);
    }
    EXPECT_EQ(clicked, std::vector<size_t>{static_cast<size_t>(middle->id)});
    EXPECT_EQ(GuiMarkedTextLinkAt(kit, text, std::stoi(box[0]), std::stoi(box[1])), middle->id);
  }
  // Clearing deletes every link tag it made and leaves no range of the shared one.
  GuiMarkedTextClear(kit, text);
  EXPECT_TRUE(LinkTags().empty());
  EXPECT_TRUE(Ranges("markedLongLink").empty());
}

TEST_F(MarkedTextLongLineTest, AWrappedLineOfManyLinksIsTaggedWhereItIsOnScreen) {
  // One line of 3000 links, wrapped by the view; the view scrolled to its middle, where the
  // line's first display line is far above the screen.
  TkRun(kit, {text, "configure", "-wrap", "char"});
  std::string content = "top\n";
  MarkedMarkup markup;
  for (int n = 0; n < 3000; ++n) {
    const int from = static_cast<int>(content.size()) - 4;
    content += "ref" + std::to_string(1000 + n) + " ";
    markup.links.push_back({.line = 2, .from = from, .to = from + 7, .id = n, .clickable = true});
  }
  content += "\nend\n";
  GuiMarkedTextSet(kit, text, SharedText(content), std::move(markup));
  TkRun(kit, {text, "yview", "2.12000"});
  TkSettle(kit);
  const std::string first = TkRun(kit, {text, "index", "@0,0"});
  ASSERT_EQ(first.substr(0, 2), "2.");
  const int top = std::stoi(first.substr(2));
  const std::string last = TkRun(kit, {text, "index", "@" + TkRun(kit, {"winfo", "width", text}) + "," +
                                                     TkRun(kit, {"winfo", "height", text})});
  const int bottom = std::stoi(last.substr(2));
  const std::vector<std::string> shared = Ranges("markedLongLink");
  EXPECT_LT(shared.size() / 2, 3 * static_cast<size_t>(bottom - top) / 8 + 2 * kLinkWindowPad + 4);
  for (int n = 0; n < 3000; ++n) {
    const int from = 8 * n;
    if (from < top || from + 7 > bottom) continue;
    EXPECT_NE(std::find(shared.begin(), shared.end(), "2." + std::to_string(from)), shared.end()) << n;
  }
  EXPECT_EQ(std::find(shared.begin(), shared.end(), "2.0"), shared.end());
  // A click on the screen's first whole link reports it.
  const int n = (top + 7) / 8;
  const auto box = KitListSplit(kit, TkRun(kit, {text, "bbox", "2." + std::to_string(8 * n + 1)}));
  ASSERT_EQ(box.size(), 4u);
  for (const std::string event : {"<Motion>", "<Button-1>"}) {
    TkRun(kit, {"event", "generate", text, event, "-x", box[0], "-y", box[1]});
    TkSettle(kit);
  }
  EXPECT_EQ(clicked, std::vector<size_t>{static_cast<size_t>(n)});
}

}  // namespace
