/*
 * Tests how the editor table is built and how a new editor location gets into it. BRASK_Init fills
 * an EditorCatalogue from built-in entries and the text of saved definitions; SetEditor takes a
 * directory from the chooser, checks it, updates project and catalogue, and may append a
 * definition that BRASK_Init can read back. LocateFixture supplies the chooser and the files;
 * replies holds the answers and must be set before Locate runs, and dialogs records what was
 * shown.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "project/editor_catalogue.h"
#include "project/set_editor.h"
#include "test_support.h"

TEST(EditorCatalogue, BuiltinTablesOfBothPlatforms) {
  EditorCatalogue unix, windows;
  BRASK_Init(unix, Platform::Unix, "", "");
  BRASK_Init(windows, Platform::Windows, "c:\\progra~1", "");
  // None stays in front; the others follow in byte order, where capitals precede small letters, so
  // NEdit comes before Nano.
  EXPECT_EQ(unix.EditorList, (std::vector<std::string>{"None", "Elvis", "Emacs", "Jed", "Joe",
                                                       "NEdit", "Nano", "Pico", "Vi", "Vim",
                                                       "XEmacs"}));
  EXPECT_EQ(windows.EditorList,
            (std::vector<std::string>{"None", "Borland CodeWright", "Crimson Editor", "Emacs",
                                      "Epsilon Programmer's Editor", "GVim", "GWD Text Editor",
                                      "MultiEdit", "Starbase CodeWright", "TextPad", "UltraEdit",
                                      "Visual SlickEdit", "Visual Studio 2005", "Visual Studio 6",
                                      "Visual Studio.NET 2003"}));
  EXPECT_EQ(unix.EditorPath["NEdit"], "/usr/bin");
  // The name carries its leading separator, so path and name join directly to /usr/bin/nc.
  EXPECT_EQ(unix.EditorName["NEdit"], "/nc");
  EXPECT_EQ(unix.EditorCmd["Vim"], "xterm -e PROGRAM +LINENO PATH");
  EXPECT_EQ(unix.EditorTitle["Vim"], "Vim");
  EXPECT_EQ(windows.EditorPath["TextPad"], "c:\\progra~1\\textpad");
  EXPECT_EQ(windows.EditorPath["GWD Text Editor"], "C:\\GTEdit");
  EXPECT_EQ(windows.EditorCmd["GVim"], "--remote-silent \"+LINENO<CR>\" PATH");
  EXPECT_EQ(windows.EditorTitle["Epsilon Programmer's Editor"], "Epsilon");
  EXPECT_EQ(windows.EditorTitle["TextPad"], "TextPad");
}

TEST(EditorCatalogue, SavedDefinitionsMergeAtTheirSortedPlaces) {
  // The first three lines are complete; the others lack fields, have an empty name or are blank,
  // and must be dropped without stopping the merge. The second ends in a carriage return, which
  // must not stay in the command.
  const std::string output =
      "MyEd___/myed___/opt/my\\bin___Y___+LINENO PATH\n"
      "Vim___/vim___/usr/local/bin___Y___xterm -e PROGRAM +LINENO PATH\r\n"
      "Visual Studio Code___/code___/usr/share/code___N___-g PATH:LINENO\n"
      "garbage without separators\n"
      "Half___/half___/dir\n"
      "___/noname___/dir___N___x\n"
      "\n";
  EditorCatalogue c;
  BRASK_Init(c, Platform::Unix, "", output);
  EXPECT_EQ(c.EditorList, (std::vector<std::string>{"None", "Elvis", "Emacs", "Jed", "Joe",
                                                    "MyEd", "NEdit", "Nano", "Pico", "Vi", "Vim",
                                                    "Visual Studio Code", "XEmacs"}));
  // Flag Y puts xterm -e PROGRAM before the saved command; Vim's line already has that prefix and
  // keeps a single one.
  EXPECT_EQ(c.EditorCmd["MyEd"], "xterm -e PROGRAM +LINENO PATH");
  EXPECT_EQ(c.EditorPath["MyEd"], "/opt/my/bin");
  EXPECT_EQ(c.EditorCmd["Vim"], "xterm -e PROGRAM +LINENO PATH") << "prefix not doubled";
  EXPECT_EQ(c.EditorPath["Vim"], "/usr/local/bin");
  EXPECT_EQ(c.EditorCmd["Visual Studio Code"], "-g PATH:LINENO");
  EXPECT_EQ(c.EditorTitle["Visual Studio Code"], "Visual Studio Code");

  EditorCatalogue w;
  // On Windows slashes turn to backslashes and the name gains a leading one. Flag X adds no
  // console prefix.
  BRASK_Init(w, Platform::Windows, "c:\\pf", "Notepad++___/notepad++.exe___c:/tools/npp___X___-nLINENO PATH\n");
  EXPECT_EQ(w.EditorName["Notepad++"], "\\notepad++.exe");
  EXPECT_EQ(w.EditorPath["Notepad++"], "c:\\tools\\npp");
  EXPECT_EQ(w.EditorCmd["Notepad++"], "-nLINENO PATH");
}

namespace {

// A project with editor Vim selected, a catalogue, and a directory holding an executable vim.
struct LocateFixture : ProjectFixture {
  std::string editorDir = scratch.path("ed itors");
  std::string listPath = scratch.path("myeditor.lst");
  std::string chosen;  // what the directory chooser picks; empty for nothing
  SetEditorSlots slots;

  explicit LocateFixture(Platform p = Platform::Unix) : ProjectFixture(p) {
    // The Unix table is loaded for both platforms, because the Windows table has no entry named
    // Vim.
    BRASK_Init(settings.editors, Platform::Unix, "", "");
    settings.editors.EditorName["Vim"] = "/vim";
    mkdir(editorDir.c_str(), 0700);
    FileWrite(editorDir + "/vim", "#!/bin/sh\n");
    chmod((editorDir + "/vim").c_str(), 0755);
    project.Project["DATA_ENTRY_EDITOR"] = "Vim";
    project.Project["SWITCH_LIST_EDITOR"] = "/old/dir";
    // The function holds this, so the fixture must not be copied or moved; chosen is read at the
    // call and can be set after construction.
    slots.dirSelect = [this](ProjectStore& p, const std::string& key, const std::string& title) {
      EXPECT_EQ(title, "Set Editor Location");
      if (chosen.empty()) return;
      p.Project[key] = chosen.find(' ') == std::string::npos ? chosen : "\"" + chosen + "\"";
    };
  }
  void Locate() { SetEditor(project, settings, diag, slots, listPath); }
};

}  // namespace

TEST(SetEditor, NothingChosenRestoresBoth) {
  LocateFixture f;
  // A chooser that leaves the key alone counts as cancelled, so the values from before the call
  // must come back without a message.
  f.Locate();
  EXPECT_EQ(f.project.Project["SWITCH_LIST_EDITOR"], "/old/dir");
  EXPECT_EQ(f.project.Project["DATA_ENTRY_EDITOR"], "Vim");
  EXPECT_TRUE(f.dialogs.empty());
}

TEST(SetEditor, MissingDirectoryOrEditorIsReported) {
  LocateFixture f;
  f.chosen = f.scratch.path("nowhere");
  f.Locate();
  EXPECT_EQ(f.project.Project["SWITCH_LIST_EDITOR"], "/old/dir");
  EXPECT_EQ(f.project.Project["DATA_ENTRY_EDITOR"], "Vim");

  f.chosen = f.scratch.dir();
  f.Locate();
  // A directory that exists but lacks the editor clears the choice, unlike the missing directory
  // above, which keeps it. Vim was therefore still selected when this second call looked for /vim.
  EXPECT_EQ(f.project.Project["SWITCH_LIST_EDITOR"], "");
  EXPECT_EQ(f.project.Project["DATA_ENTRY_EDITOR"], "None");
  ASSERT_EQ(f.dialogs.size(), 2u);
  EXPECT_EQ(f.dialogs[0].title, "Directory not found");
  EXPECT_EQ(f.dialogs[0].text, "Could not find: " + f.scratch.path("nowhere"));
  EXPECT_EQ(f.dialogs[1].title, "Editor not found");
  EXPECT_EQ(f.dialogs[1].text, "Could not find: " + f.scratch.dir() + "/vim");
}

TEST(SetEditor, SavedDefinitionIsAppendedWithTheConsoleFlag) {
  LocateFixture f;
  // Without a final line end the new definition would run on into the old line, so the append must
  // first end it.
  FileWrite(f.listPath, "Old___/old___/o___N___PATH");  // no final line end
  f.chosen = f.editorDir;
  f.replies = {"Yes", "Yes"};
  f.Locate();
  ASSERT_EQ(f.dialogs.size(), 2u);
  EXPECT_EQ(f.dialogs[0].text, "Do you wish to save the new path to\nVim for future GUI sessions?");
  EXPECT_EQ(f.dialogs[1].text, "Is this a text-based editor intended\nto run inside a console window?");
  EXPECT_EQ(FileRead(f.listPath), "Old___/old___/o___N___PATH\nVim___/vim___" + f.editorDir +
                                      "___Y___xterm -e PROGRAM +LINENO PATH\n");
  EXPECT_EQ(f.settings.editors.EditorPath["Vim"], f.editorDir);
  // The catalogue keeps the bare path, the project the quoted form that the chooser stored.
  EXPECT_EQ(f.project.Project["SWITCH_LIST_EDITOR"], "\"" + f.editorDir + "\"");

  // The saved line merges back without a doubled console prefix.
  EditorCatalogue again;
  BRASK_Init(again, Platform::Unix, "", FileRead(f.listPath));
  EXPECT_EQ(again.EditorCmd["Vim"], "xterm -e PROGRAM +LINENO PATH");
  EXPECT_EQ(again.EditorPath["Vim"], f.editorDir);
}

TEST(SetEditor, NotSavedStillSetsThePathForTheRun) {
  LocateFixture f;
  f.chosen = f.editorDir;
  f.replies = {"No"};
  f.Locate();
  EXPECT_FALSE(std::filesystem::exists(f.listPath));
  EXPECT_EQ(f.settings.editors.EditorPath["Vim"], f.editorDir);
}

TEST(SetEditor, FailedAppendGivesErrorDialog) {
  LocateFixture f;
  f.chosen = f.editorDir;
  f.replies = {"Yes", "No"};
  // The parent directory does not exist, so the append must fail after both questions, which makes
  // the error the third dialog.
  f.listPath = f.scratch.path("no-such-dir/myeditor.lst");
  f.Locate();
  ASSERT_EQ(f.dialogs.size(), 3u);
  EXPECT_EQ(f.dialogs[2].title, "Error");
  EXPECT_EQ(f.dialogs[2].text.rfind("Can't save the editor definition to\n\n" + f.listPath, 0), 0u)
      << f.dialogs[2].text;
  EXPECT_EQ(f.settings.editors.EditorPath["Vim"], f.editorDir);
}

TEST(SetEditor, WindowsUsesFlagXAndBackslashes) {
  LocateFixture f(Platform::Windows);
  f.chosen = f.editorDir;
  // Both checks are replaced, since the backslash form of the path names nothing on a Unix file
  // system.
  f.slots.dirExists = [](const std::string&) { return true; };
  f.slots.executable = [](const std::string&) { return true; };
  f.replies = {"Yes"};
  f.Locate();
  ASSERT_EQ(f.dialogs.size(), 1u);
  std::string dir = f.editorDir;
  std::replace(dir.begin(), dir.end(), '/', '\\');
  EXPECT_EQ(FileRead(f.listPath),
            "Vim___/vim___" + dir + "___X___xterm -e PROGRAM +LINENO PATH\r\n");
}
