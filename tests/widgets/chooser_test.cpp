// The toolkit's file choosers as the user sees them (under xvfb-run -a).
#include "chooser.h"

#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "kit_fixture.h"

class ChooserTest : public KitTest {};

// Each (description, pattern) pair is one entry of the "Files of type" menu, labelled with
// the description and its pattern, and the first one is shown.
TEST_F(ChooserTest, FileTypesAreOfferedOnePerEntry) {
  const GuiChooserOptions options{
      .title = "Open Project",
      .initialdir = "/",
      .filetypes = {{"Tarrowin Project Files", ".zpk"}, {"All Files", "*.*"}}};
  const std::vector<std::string> expected = {"Tarrowin Project Files (*.zpk)", "All Files (*.*)"};
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"open", [&] { EXPECT_TRUE(GuiChooserFileOpen(kit, options).empty()); }},
      {"open several", [&] {
         GuiChooserOptions several = options;
         several.multiple = true;
         EXPECT_TRUE(GuiChooserFileOpen(kit, several).empty());
       }},
      {"save", [&] { EXPECT_EQ(GuiChooserFileSave(kit, options), ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChooserSeen seen;
    ChooserCancelSchedule(kit, &seen);
    c.open();
    EXPECT_EQ(seen.title, "Open Project");
    EXPECT_EQ(seen.types, expected);
    EXPECT_EQ(seen.shownType, expected.front());
  }
}

// The Add File chooser: the user's filter setting as description and pattern, then all files.
TEST_F(ChooserTest, AddFileTypesAreTheFilterAndAllFiles) {
  ChooserSeen seen;
  ChooserCancelSchedule(kit, &seen);
  GuiChooserFileOpen(kit, {.title = "Add File", .initialdir = "/",
                           .filetypes = {{"*.f90", "*.f90"}, {"All Files", "*"}}});
  EXPECT_EQ(seen.types, (std::vector<std::string>{"*.f90 (*.f90)", "All Files (*)"}));
}
