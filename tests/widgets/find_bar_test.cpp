// The find bar of a marked text view, read back from Tk: a line with more matches than the
// bar marks keeps the first ones marked and the status line says so.
#include <gtest/gtest.h>

#include "find_bar.h"
#include "gui_test_support.h"
#include "kit_fixture.h"
#include "marked_text.h"
#include "marked_text_state.h"
#include "tcl_call.h"

namespace {

class FindBarTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    frame = GuiFrameCreateForTest();
    text = frame + ".text";
    TkRun(kit, {"text", text, "-state", "disabled", "-wrap", "none"});
    TkRun(kit, {"grid", text, "-row", "0", "-column", "0", "-sticky", "nsew"});
    GuiMarkedTextAttach(kit, text, {});
    GuiFindBarAttach(kit, text, frame, [this](const std::string& s) { status = s; });
  }
  void Find(const std::string& query) {
    TkSettle(kit);
    TkRun(kit, {"focus", "-force", text});
    TkRun(kit, {"event", "generate", text, "<Control-Key-f>"});
    TkSettle(kit);
    std::string entry = GuiFindBarEntry(kit, text);
    ASSERT_EQ(TkRun(kit, {"winfo", "ismapped", entry}), "1");
    TkRun(kit, {entry, "delete", "0", "end"});
    TkRun(kit, {entry, "insert", "0", query});
    TkRun(kit, {"event", "generate", entry, "<Return>"});
    TkSettle(kit);
  }
  std::vector<std::string> Marked() { return KitListSplit(kit, TkRun(kit, {text, "tag", "ranges", "findMatch"})); }

  std::string frame, text, status;
};

TEST_F(FindBarTest, ALongLineMarksItsFirstMatchesAndSaysSo) {
  // Line 2: a two-byte character, then 2500 matches; line 3 one more.
  std::string many;
  for (int i = 0; i < 2500; ++i) many += "ab";
  GuiMarkedTextSet(kit, text, "x\n\xC3\xA9" + many + "\na\n", {});
  Find("a");
  EXPECT_EQ(status, "2501 matches; only the first " + std::to_string(kFindMarksPerLine) + " of a line are marked");
  std::vector<std::string> marked = Marked();
  ASSERT_EQ(marked.size(), 2 * (kFindMarksPerLine + 1));
  EXPECT_EQ(marked[0], "2.1");  // the character before counts once
  EXPECT_EQ(marked[1], "2.2");
  const std::string lastOfLine = "2." + std::to_string(2 * kFindMarksPerLine - 1);
  EXPECT_EQ(marked[2 * kFindMarksPerLine - 2], lastOfLine);
  EXPECT_EQ(marked[2 * kFindMarksPerLine], "3.0");
  EXPECT_EQ(TkRun(kit, {text, "tag", "ranges", "findCurrent"}), "2.1 2.2");

  // A short query over lines within the limit: every match marked, the plain count.
  Find("x");
  EXPECT_EQ(status, "1 matches");
  EXPECT_EQ(Marked(), (std::vector<std::string>{"1.0", "1.1"}));
}

// The matches found have a cap in total (each takes a record, and a letter over tens of
// megabytes made hundreds of millions): the first ones are found and stepped through, and
// the status says that the others are not.
TEST_F(FindBarTest, AQueryWithMoreMatchesThanTheCapFindsTheFirstAndSaysSo) {
  const std::string line = std::string(999, 'a') + "\n";
  std::string text;
  for (size_t i = 0; i < kFindMatchesMax / 999 + 2; ++i) text += line;
  GuiMarkedTextSet(kit, this->text, text, {});
  Find("A");
  EXPECT_EQ(status, "Not found");  // a capital letter: exact case
  Find("a");
  EXPECT_EQ(status, std::to_string(kFindMatchesMax) + " matches or more; only the first " +
                        std::to_string(kFindMatchesMax) + " are found");
  EXPECT_EQ(TkRun(kit, {this->text, "tag", "ranges", "findCurrent"}), "1.0 1.1");
  EXPECT_EQ(GuiFindMatchesGet(text, "a").size(), kFindMatchesMax);
  EXPECT_EQ(GuiFindMatchesGet(text, "a").back().line, static_cast<int>(kFindMatchesMax / 999 + 1));
  EXPECT_EQ(GuiFindMatchesGet("aXa\nxA", "x", 10).size(), 2u);
}

}  // namespace
