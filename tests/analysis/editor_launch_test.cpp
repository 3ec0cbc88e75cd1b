// The editor launch on its own context: the file as one argument, the refused names, the
// warnings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "process_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(Process, EditorLaunchPassesTheFileAsOneArgument) {
  ProcessFixture t;
  const std::string out = (t.dir / "editor.args").string();
  t.Script("bin/fakeed", "for a in \"$@\"; do echo \"[$a]\"; done > \"" + out + "\"\n");
  t.settings.editors.EditorCmd["Fake"] = "-l LINENO PATH";
  t.settings.editors.EditorPath["Fake"] = (t.dir / "bin").string();
  t.settings.editors.EditorName["Fake"] = "/fakeed";
  t.project.Project["DATA_ENTRY_EDITOR"] = "Fake";
  const std::string source = (t.dir / "a b $HOME.f").string();
  std::ofstream(source) << "end\n";
  UtilProcessEditorLineOpen(t.Editor(), source, "42");
  EXPECT_EQ(ProcessFixture::AwaitFile(out), "[-l]\n[42]\n[" + source + "]\n");
  EXPECT_TRUE(t.dialogs.empty());
}

// Only an existing file named by its absolute path reaches the editor: never a word that the
// editor would read as an option or a command.
TEST(Process, EditorTakesOnlyAbsolutePathsOfExistingFiles) {
  ProcessFixture t;
  const std::string out = (t.dir / "editor.args").string();
  t.Script("bin/fakeed", "echo \"$@\" > \"" + out + "\"\n");
  t.diag.ui.started = [] { return true; };
  t.settings.editors.EditorCmd["Fake"] = "+LINENO PATH";
  t.settings.editors.EditorPath["Fake"] = (t.dir / "bin").string();
  t.settings.editors.EditorName["Fake"] = "/fakeed";
  t.project.Project["DATA_ENTRY_EDITOR"] = "Fake";
  const fs::path cwd = fs::current_path();
  fs::current_path(t.dir);
  std::ofstream("+!touch PWNED") << "x\n";
  std::ofstream("-c") << "x\n";
  const std::vector<std::string> refused{"+!touch PWNED", "-c", "", (t.dir / "gone.f").string(), t.dir.string()};
  for (const std::string& file : refused)
    UtilProcessEditorLineOpen(t.Editor(), file, "2");
  fs::current_path(cwd);
  usleep(200000);
  EXPECT_FALSE(fs::exists(out));
  ASSERT_EQ(t.dialogs.size(), 5u);
  EXPECT_EQ(t.dialogs[0], "Warning: Can't open file in the editor:\n+!touch PWNED");
}

TEST(Process, EditorProblemsGiveWarnings) {
  ProcessFixture t;
  t.diag.ui.started = [] { return true; };
  UtilProcessEditorLineOpen(t.Editor(), "/a.f");
  t.settings.editors.EditorName["Gone"] = "/gone";
  t.settings.editors.EditorPath["Gone"] = "/no/dir";
  t.project.Project["DATA_ENTRY_EDITOR"] = "Gone";
  UtilProcessEditorLineOpen(t.Editor(), "/a.f");
  EXPECT_EQ(t.dialogs, (std::vector<std::string>{"Warning: No external editor is selected",
                                                 "Warning: 1 Can't execute editor:\n/no/dir/gone"}));
}

}  // namespace
