// A marked text view filled when shown, read back from Tk: on a hidden notebook page its
// widget stays empty while the view keeps the text, its markup, its hidden lines and its line
// tags; once the page is shown the widget holds the shown lines with every tag in place and
// its line heights are soon all known, and a view cleared before it was shown never fills.
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "kit_fixture.h"
#include "marked_text.h"
#include "tcl_call.h"

namespace {

class MarkedTextFillTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    const std::string frame = GuiFrameCreateForTest();
    book = frame + ".book";
    TkRun(kit, {"ttk::notebook", book});
    TkRun(kit, {"pack", book, "-fill", "both", "-expand", "1"});
    for (const char* page : {"front", "back"}) {
      const std::string f = book + "." + page;
      TkRun(kit, {"frame", f});
      TkRun(kit, {book, "add", f, "-text", page});
    }
    text = book + ".back.text";
    TkRun(kit, {"text", text, "-state", "disabled", "-wrap", "none", "-height", "20"});
    TkRun(kit, {"pack", text, "-fill", "both", "-expand", "1"});
    GuiMarkedTextAttach(kit, text, [this](size_t link) { clicked.push_back(static_cast<int>(link)); });
    GuiMarkedTextFillWhenShown(kit, text);
    TkSettle(kit);
  }
  // 30,000 lines (more than one slice of the fill), each with a clickable link over its
  // first word.
  void Fill() {
    MarkedMarkup markup;
    for (int line = 1; line <= kLines; ++line) {
      content += "word " + std::to_string(line) + "\n";
      markup.links.push_back({.line = line, .from = 0, .to = 4, .id = line - 1, .clickable = true});
    }
    GuiMarkedTextSet(kit, text, content, std::move(markup));
    GuiMarkedTextHide(kit, text, {{2, 3}});
    GuiMarkedTextLinesTag(kit, text, "mark", {{5, 6}, {kLines, kLines}});
    TkSettle(kit);
  }
  void Show() {
    TkRun(kit, {book, "select", book + ".back"});
    TkSettleUntil(kit, [this] { return GuiMarkedTextFilled(kit, text); });
  }
  std::string Shown() { return TkRun(kit, {text, "get", "1.0", "end-1c"}); }
  static constexpr int kLines = 30000;
  std::string book, text, content;
  std::vector<int> clicked;
};

TEST_F(MarkedTextFillTest, AHiddenPageFillsWhenShownWithItsTagsAndLinks) {
  Fill();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "mark"}), "");
  EXPECT_EQ(TkRun(kit, {text, "tag", "names"}).find("link"), std::string::npos);
  EXPECT_FALSE(GuiMarkedTextFilled(kit, text));
  // What the view keeps is there without the widget.
  EXPECT_EQ(GuiMarkedTextContent(kit, text), content);
  EXPECT_EQ(GuiMarkedTextLineCount(kit, text), kLines);

  Show();
  EXPECT_TRUE(GuiMarkedTextFilled(kit, text));
  // The widget holds the shown lines only: lines 2 and 3 hidden, the widget's lines below
  // them two fewer.
  EXPECT_EQ(Shown(), "word 1\n" + content.substr(content.find("word 4\n")));
  EXPECT_EQ(GuiMarkedTextHidden(kit, text), (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "mark"}), "3.0 5.0 29998.0 29999.0");
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "link1"}), "1.0 1.4");
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "link2"}), "");  // hidden: no tag
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "link30000"}), "");  // far below the screen
  // The tags follow the view as before.
  TkRun(kit, {text, "yview", "moveto", "1.0"});
  TkSettle(kit);
  EXPECT_EQ(GuiMarkedTextIndex(kit, text, kLines, 0), "29998.0");
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "link30000"}), "29998.0 29998.4");
  EXPECT_EQ(GuiMarkedTextLinkAt(kit, text, 2, std::stoi(KitListSplit(kit, TkRun(kit, {text, "bbox", "29998.1"}))[1]) + 2),
            kLines - 1);
}

// Showing the hidden lines again puts the whole text back as a fill does, in slices with
// turns of the event loop between them, and the line at the top stays there.
TEST_F(MarkedTextFillTest, ShowingHiddenLinesAgainRefillsInStepsAndKeepsTheTopLine) {
  Fill();
  Show();
  TkRun(kit, {text, "yview", std::to_string(20000 - 2 - 1)});  // line 20000: two hidden above it
  TkSettle(kit);
  ASSERT_EQ(GuiMarkedTextVisibleLines(kit, text).first, 20000);
  GuiMarkedTextHide(kit, text, {});
  EXPECT_FALSE(GuiMarkedTextFilled(kit, text));  // the rest waits for the next turns
  TkSettleUntil(kit, [this] { return GuiMarkedTextFilled(kit, text); });
  TkSettle(kit);
  EXPECT_EQ(Shown(), content);
  EXPECT_EQ(TkRun(kit, {text, "index", "@0,0"}), "20000.0");
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "mark"}), "5.0 7.0 30000.0 30001.0");
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "link20000"}), "20000.0 20000.4");
  // Hiding again: the shown lines go in at once, the top line kept.
  GuiMarkedTextHide(kit, text, {{1, 19999}});
  EXPECT_TRUE(GuiMarkedTextFilled(kit, text));
  EXPECT_EQ(TkRun(kit, {text, "get", "1.0", "1.end"}), "word 20000");
  EXPECT_EQ(GuiMarkedTextVisibleLines(kit, text).first, 20000);
}

// Once the text is in, the view has Tk measure every line's height in a few steps (Tk alone
// measures a few hundred lines a turn, which for 30,000 lines takes a hundred turns and more).
TEST_F(MarkedTextFillTest, TheLineHeightsAreKnownAFewTurnsAfterTheTextWentIn) {
  Fill();
  GuiMarkedTextHide(kit, text, {});
  Show();
  int turns = 0;
  for (; turns < 40 && TkRun(kit, {text, "pendingsync"}) == "1"; ++turns) {
    TkRun(kit, {"after", "2", "set ::fillTestTick 1"});
    TkRun(kit, {"vwait", "::fillTestTick"});
    TkSettle(kit);
  }
  EXPECT_EQ(TkRun(kit, {text, "pendingsync"}), "0") << turns;
}

TEST_F(MarkedTextFillTest, AViewClearedOrRefilledBeforeItIsShownShowsOnlyItsLastText) {
  Fill();
  GuiMarkedTextClear(kit, text);
  Show();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "mark"}), "");

  TkRun(kit, {book, "select", book + ".front"});
  TkSettle(kit);
  GuiMarkedTextSet(kit, text, std::string("one\ntwo\n"), {});
  EXPECT_EQ(Shown(), "");
  Show();
  EXPECT_EQ(Shown(), "one\ntwo\n");
}

}  // namespace
