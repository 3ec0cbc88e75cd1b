// Printing on its own context: the pipe and template forms, the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "process_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(Process, PrintingThroughAPipeAndATemplate) {
  ProcessFixture t;
  const std::string out = (t.dir / "printed").string();
  t.Script("printer", "cat > \"" + out + "\"\n");
  t.project.Project["DATA_ENTRY_PRINTER_CMD"] = "| " + (t.dir / "printer").string();
  UtilPrintFile(t.Print(), "one\ntwo\r\n");
  EXPECT_EQ(ProcessFixture::Slurp(out), "one\r\ntwo\r\n");
  fs::remove(out);
  t.project.Project["DATA_ENTRY_PRINTER_CMD"] = "cp %s " + out;
  UtilPrintFile(t.Print(), "three\n");
  EXPECT_EQ(ProcessFixture::Slurp(out), "three\r\n");
  // The temporary print file is gone again.
  for (const auto& e : fs::directory_iterator(t.dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  t.diag.ui.started = [] { return true; };
  t.project.Project["DATA_ENTRY_PRINTER_CMD"] = "|/no/such/printer";
  UtilPrintFile(t.Print(), "x");
  EXPECT_EQ(t.dialogs, std::vector<std::string>{"Warning: Invalid printer command: Pipe failed:\n|/no/such/printer"});
}

// The pipe form is the user's shell command, redirections included; a command that fails
// says so with what it wrote, and only a command that ended well counts as printed.
TEST(Process, PrintingThroughTheShellSaysWhenItFailed) {
  ProcessFixture t;
  t.diag.ui.started = [] { return true; };
  const std::string out = (t.dir / "printed.txt").string();
  t.project.Project["DATA_ENTRY_PRINTER_CMD"] = "|cat > '" + out + "'";
  EXPECT_TRUE(UtilPrintFile(t.Print(), "page\n"));
  EXPECT_EQ(ProcessFixture::Slurp(out), "page\r\n");
  EXPECT_TRUE(t.dialogs.empty());
  struct Case {
    std::string command, dialog;
  } cases[] = {
      {"|cat >/dev/null; echo jammed >&2; exit 4", "Warning: Printing failed: the printer command ended with "
                                                   "status 4:\n|cat >/dev/null; echo jammed >&2; exit 4\n\njammed"},
      {"lpr-missing-here %s", "Warning: Printing failed: the printer command ended with status 127:\n"
                              "lpr-missing-here %s\n\n"},
      {"|sh -c 'kill -9 $$'", "Warning: Printing failed: the printer command ended with status 137:\n"
                              "|sh -c 'kill -9 $$'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    t.dialogs.clear();
    t.project.Project["DATA_ENTRY_PRINTER_CMD"] = c.command;
    EXPECT_FALSE(UtilPrintFile(t.Print(), "page\n"));
    ASSERT_EQ(t.dialogs.size(), 1u);
    // The shell's own complaint follows the command.
    EXPECT_EQ(t.dialogs[0].substr(0, c.dialog.size()), c.dialog);
  }
  for (const auto& e : fs::directory_iterator(t.dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

}  // namespace
