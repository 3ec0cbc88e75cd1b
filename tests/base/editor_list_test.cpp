/*
 * Checks that a definition line splits into fields and joins back unchanged, and where the
 * personal list lies on Unix and Windows.
 */
#include <gtest/gtest.h>

#include "base/editor_list.h"

TEST(EditorList, DefinitionLinesSplitAtTheFirstFourSeparators) {
  const auto d = EditorDefinitionParse("A___/a___/d___N___x ___ y");
  ASSERT_TRUE(d);
  // Separators after the fourth belong to the command.
  EXPECT_EQ(d->cmd, "x ___ y");
  EXPECT_EQ(EditorDefinitionLine(*d), "A___/a___/d___N___x ___ y");
  EXPECT_FALSE(EditorDefinitionParse("A___/a___/d___N"));
  EXPECT_FALSE(EditorDefinitionParse("___/a___/d___N___x"));
  EXPECT_EQ(PersonalEditorListPath(Platform::Unix, "/home/u", "/opt/k/bin"), "/home/u/.myeditor.lst");
  EXPECT_EQ(PersonalEditorListPath(Platform::Windows, "", "C:\\K\\bin"), "C:\\K\\bin\\myeditor.lst");
}
