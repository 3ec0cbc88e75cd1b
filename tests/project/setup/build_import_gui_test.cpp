// Add Folder, Import Build and Paste compiler flags in the running window: the dialogs as Tk
// shows them, what Apply and Cancel change, the choosers' file types and start folders
// (under xvfb-run -a).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analysis/file_list/file_list_folder.h"
#include "bind/bind.h"
#include "project/setup/setup_context.h"
#include "analysis/file_list/file_list_view.h"
#include "project/setup/build_import_commands.h"
#include "project/setup/project_commands.h"
#include "setup_session.h"
#include "bind/bind_file_list.h"

namespace fs = std::filesystem;

namespace {

using setup_test::Install;
using setup_test::Session;

// Creates missing parent folders first. The unnamed stream is closed at the end of its statement,
// so the file is complete when Write returns.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// The text box or entry of the open dialog, and its text.
std::string Field(KitState& kit) {
  for (const auto& child : KitListSplit(kit, TkRun(kit, {"winfo", "children", kit.dialogWindow + ".message"}))) {
    const std::string cls = TkRun(kit, {"winfo", "class", child});
    if (cls == "Text" || cls == "Entry") return child;
  }
  ADD_FAILURE() << "no text field in the dialog";
  return "";
}

// A Tk text widget always ends in a newline of its own; end-1c leaves it out, so the result is
// just what was typed. An entry takes no range.
std::string FieldText(KitState& kit) {
  const std::string f = Field(kit);
  return TkRun(kit, TkRun(kit, {"winfo", "class", f}) == "Text" ? std::vector<std::string>{f, "get", "1.0", "end-1c"}
                                                               : std::vector<std::string>{f, "get"});
}

void FieldType(KitState& kit, const std::string& text) {
  const std::string f = Field(kit);
  if (TkRun(kit, {"winfo", "class", f}) == "Text") {
    TkRun(kit, {f, "delete", "1.0", "end"});
  } else {
    TkRun(kit, {f, "delete", "0", "end"});
  }
  TkRun(kit, {f, "insert", "end", text});
}

std::vector<std::string> Paths(Session& r) {
  std::vector<std::string> out;
  for (const auto& [path, name] : r.app.files.entries) out.push_back(path);
  return out;
}

// The folder is offered twice, once cancelled and once with edited patterns, to a list that
// already holds src/a.f90, so that added, skipped and left-out files can be told apart.
TEST(AddFolder, DialogShowsTheCountsAndAddsTheSourcesSelected) {
  Install in;
  const fs::path tree = in.root / "tree";
  for (const char* f : {"src/a.f90", "src/b.F", "src/odd name \"q\".f08", "old/y.f", "build/x.f90", ".git/z.f90",
                        "src/readme.txt"})
    Write(tree / f, "      end\n");
  Session r(in, {"-blank"});
  AppFileListAddSelected(AppFileListContext(r.app), {(tree / "src/a.f90").string()});
  std::string chooserTitle, chooserStart;
  r.app.window.chooseDir = [&](const std::string& title, const std::string& dir) {
    chooserTitle = title;
    chooserStart = dir;
    return tree.string();
  };
  // Cancel: nothing is added.
  DialogAnswerSchedule(r.app.kit, "Cancel");
  AppFileListHighLevelAddFolder(AppFileListContext(r.app));
  EXPECT_EQ(r.Rows().size(), 1u);
  EXPECT_EQ(r.Status(), "Ready");

  DialogSeen seen;
  std::string shownPatterns;
  // Scheduled before the command, which comes back only when its dialog is closed. The action
  // reads the proposed patterns, then drops CMakeFiles and adds old.
  DialogActSchedule(
      r.app.kit,
      [&] {
        shownPatterns = FieldText(r.app.kit);
        FieldType(r.app.kit, "build*\n.git\nold\n");
      },
      "Add", &seen);
  AppFileListHighLevelAddFolder(AppFileListContext(r.app));
  EXPECT_EQ(chooserTitle, "Add Folder");
  EXPECT_EQ(seen.title, "Add Folder");
  // The count uses the patterns first proposed: build and .git are left out and readme.txt is no
  // source, which leaves a.f90, b.F, the .f08 and old/y.f, four in all.
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"Folder: " + tree.string(),
                                                  "4 Fortran sources: 1 .f, 1 .F, 1 .f90, 1 .f08 (with the patterns below)",
                                                  "Leave out (one pattern a line, matched below the folder):"}));
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"Add", "Cancel"}));
  EXPECT_EQ(shownPatterns, "build*\n.git\nCMakeFiles");
  // The edited pattern old now leaves out old/y.f, so three sources match; a.f90 was there
  // already, hence 2 added and 1 skipped.
  EXPECT_EQ(Paths(r), (std::vector<std::string>{(tree / "src/a.f90").string(), (tree / "src/b.F").string(),
                                                (tree / "src/odd name \"q\".f08").string()}));
  EXPECT_EQ(r.Status(), "Added 2 files, skipped 1 already in the project");
  EXPECT_EQ(AppFileListSelectionGet(AppFileListContext(r.app)).size(), 3u);  // the earlier row stays selected beside the new
  // The next Add File starts in the folder added.
  AppFileListHighLevelAdd(AppFileListContext(r.app));
  EXPECT_EQ(r.requests.back().initialdir, tree.string());
}

// Add File's chooser as Tk shows it: the Fortran types first, filtering by every extension;
// Open and Save As start in the project's folder.
TEST(FileChoosers, AddFileOffersTheFortranTypesAndStartsInTheProjectFolder) {
  Install in;
  Session r(in, {"-blank"});
  const fs::path folder = in.root / "proj dir";
  fs::create_directories(folder);
  // Saving under this name gives the project a folder, which the choosers below have to start in.
  r.saveAs = (folder / "p.zpk").string();
  ASSERT_TRUE(AppProjectHighLevelSaveAs(AppSetupContext(r.app)));
  AppProjectHighLevelOpen(AppSetupContext(r.app));  // cancelled: nothing chosen
  EXPECT_EQ(r.requests.back().title, "Open Project");
  EXPECT_EQ(r.requests.back().initialdir, folder.string());
  AppMainWindowBind(r.app);  // the toolkit's own choosers
  ChooserSeen seen;
  // The answers for both windows are scheduled up front, since one call of Add File opens the
  // chooser and then, with nothing chosen, the warning.
  ChooserCancelSchedule(r.app.kit, &seen);
  DialogSeen warning;  // nothing chosen, and the list is empty
  DialogAnswerSchedule(r.app.kit, "OK", &warning);
  AppFileListHighLevelAdd(AppFileListContext(r.app));
  EXPECT_EQ(warning.message, "No files are selected");
  EXPECT_EQ(seen.title, "Add File");
  ASSERT_EQ(seen.types.size(), 4u);
  // Tk shortens a long list of patterns in the menu; the filter below holds them all.
  EXPECT_EQ(seen.types[0], "Fortran sources (*.f,*.for,*.ftn,*.f77,*.F,...)");
  EXPECT_EQ(seen.types[1], "Free form (*.f90,*.F90,*.f95,*.F95,*.f03,*.F03,...)");
  EXPECT_EQ(seen.types[2], "Fixed form (*.f,*.for,*.ftn,*.f77,*.F,*.FOR,...)");
  EXPECT_EQ(seen.types[3], "All Files (*)");
  EXPECT_EQ(seen.shownType, seen.types[0]);
  // The full list of nineteen patterns, letter case included; the menu text above shows only the
  // first five.
  EXPECT_EQ(seen.filter, "*.f *.for *.ftn *.f77 *.F *.FOR *.FTN *.fpp *.FPP *.f90 *.F90 *.f95 *.F95 *.f03 *.F03 "
                         "*.f08 *.F08 *.f18 *.F18");
  EXPECT_EQ(seen.dir, folder.string());
  // Add Folder's directory chooser starts there too.
  ChooserSeen dirSeen;
  DirectoryChooserCancelSchedule(r.app.kit, &dirSeen);
  AppFileListHighLevelAddFolder(AppFileListContext(r.app));
  EXPECT_EQ(dirSeen.title, "Add Folder");
  EXPECT_EQ(dirSeen.dir, folder.string());
  EXPECT_TRUE(dirSeen.types.empty());
  EXPECT_EQ(r.Status(), "Ready");  // cancelled: nothing added
}

// A compile database with @S for the source folder and @B for the build folder, filled in by
// Replace. The entries use both forms, a command string with a quoted blank and an argument array.
// In b.f USE_X is defined twice and the last one, 1, counts, so the value 1 has two entries and 2
// has one.
const char* kDatabase = R"([
 {"directory": "@B", "command": "/usr/bin/f95 -DUSE_X=1 -I@S/inc -I'@S/my inc' -c @S/a.f90", "file": "@S/a.f90"},
 {"directory": "@B", "arguments": ["/usr/bin/f95", "-DUSE_X=2", "-DUSE_X=1", "-cpp", "-c", "@S/b.f"], "file": "@S/b.f"},
 {"directory": "@B", "arguments": ["/usr/bin/f95", "-DUSE_X=2", "-c", "@S/c.f"], "file": "@S/c.f"}
])";

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again.
std::string Replace(std::string t, const std::string& from, const std::string& to) {
  for (auto at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size())) t.replace(at, from.size(), to);
  return t;
}

// Cancel and Apply run on the same database, so the first run shows that the summary alone changes
// nothing.
TEST(ImportBuild, SummaryBeforeAnyChangeThenApplyMergesIntoTheProject) {
  Install in;
  const std::string src = (in.root / "src").string(), bld = (in.root / "bld").string();
  const std::string db = (in.root / "compile_commands.json").string();
  Write(db, Replace(Replace(kDatabase, "@S", src), "@B", bld));
  for (const char* f : {"a.f90", "b.f"}) Write(in.root / "src" / f, "      end\n");  // c.f is missing
  Session r(in, {"-blank"});
  const ProjectRecord before = r.app.project.Project;

  DialogSeen seen;
  DialogAnswerSchedule(r.app.kit, "Cancel", &seen);
  AppProjectHighLevelImportBuild(AppSetupContext(r.app), db);
  EXPECT_EQ(seen.title, "Import Build");
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"Apply", "Cancel"}));
  // c.f is left out of the files, but its USE_X=2 still counts among the symbols, which is why the
  // entries disagree 2 to 1. Only b.f has -cpp, hence one preprocessed file.
  EXPECT_EQ(seen.message, "From " + db + "\nInto the project project1\n\nEntries: 3, of them Fortran sources: 3\n"
                          "Files to add: 2\nInclude folders: 2\n    " + src + "/inc\n    " + src + "/my inc\n"
                          "Symbols: 1\n    USE_X=1   (entries disagree: \"1\" in 2, \"2\" in 1; used \"1\")\n"
                          "Preprocessor: on (1 preprocessed files)\n"
                          "Files that do not exist, left out: 1\n    " + src + "/c.f");
  EXPECT_EQ(r.app.project.Project, before);
  EXPECT_TRUE(r.Rows().empty());

  DialogAnswerSchedule(r.app.kit, "Apply");
  AppProjectHighLevelImportBuild(AppSetupContext(r.app), db);
  EXPECT_EQ(r.Rows().size(), 2u);
  EXPECT_EQ(AppFileListSelectionGet(AppFileListContext(r.app)).size(), 2u);
  // The list is separated by blanks, so the folder with a blank in its name is put in quotes.
  EXPECT_EQ(r.Shown("SWITCH_LIST_INCLDIRS"), src + "/inc \"" + src + "/my inc\"");
  EXPECT_EQ(r.Shown("SWITCH_LIST_DEFINES"), "USE_X=1");
  EXPECT_EQ(r.Shown("OPT_BOX_C_PREPROCESSOR"), "1");
  EXPECT_TRUE(AppProjectUnsavedQuery(AppSetupContext(r.app)));
  EXPECT_EQ(r.Status(), "Imported 2 files, 2 include folders, 1 symbols");

  // A bad database: the error names the problem and the entry; nothing changes.
  const ProjectRecord applied = r.app.project.Project;
  // The quote before x is never closed, so the command can't be split into arguments.
  Write(db, "[{\"directory\": \"/b\", \"file\": \"a.f90\", \"command\": \"f95 -I'x\"}]");
  DialogSeen error;
  DialogAnswerSchedule(r.app.kit, "OK", &error);
  AppProjectHighLevelImportBuild(AppSetupContext(r.app), db);
  EXPECT_EQ(error.title, "Error");
  EXPECT_EQ(error.message, "The compile database\n\"" + db + "\"\ncannot be imported:\n"
                           "Entry 1 (\"a.f90\"): in its command a single quote is not closed.");
  EXPECT_EQ(r.app.project.Project, applied);
}

// All three sources exist here, so three rows appear; with no project open, Apply first has to
// make one to take them.
TEST(ImportBuild, WithoutAnOpenProjectApplyMakesANewOne) {
  Install in;
  const std::string db = (in.root / "compile_commands.json").string();
  Write(db, Replace(Replace(kDatabase, "@S", (in.root / "src").string()), "@B", "/b"));
  for (const char* f : {"a.f90", "b.f", "c.f"}) Write(in.root / "src" / f, "      end\n");
  Session r(in, {"-blank"});
  AppProjectHighLevelClose(AppSetupContext(r.app));
  ASSERT_FALSE(r.app.setup.session.ProjIsOpen);
  DialogSeen seen;
  DialogAnswerSchedule(r.app.kit, "Apply", &seen);
  AppProjectHighLevelImportBuild(AppSetupContext(r.app), db);
  EXPECT_NE(seen.message.find("\nInto a new project\n"), std::string::npos) << seen.message;
  EXPECT_TRUE(r.app.setup.session.ProjIsOpen);
  EXPECT_EQ(r.Rows().size(), 3u);
  EXPECT_TRUE(AppProjectUnsavedQuery(AppSetupContext(r.app)));
}

// A pasted command line goes through the same kind of summary as a database, in two dialogs one
// after the other: first the entry, then the summary.
TEST(PasteCompilerFlags, TakesOneCommandLineWithTheSameSummary) {
  Install in;
  Session r(in, {"-blank"});
  EXPECT_EQ(TkGet(r.app.kit, r.app.setup.screen.pasteFlags, "-text"), "Paste compiler flags...");
  DialogSeen ask, summary;
  std::string focused;
  DialogActSchedule(
      r.app.kit,
      [&] {
        // focus -lastfor names the widget in this window that had the focus last, whether or not
        // the window itself is active now.
        focused = TkRun(r.app.kit, {"focus", "-lastfor", r.app.kit.dialogWindow}) == Field(r.app.kit) ? "field" : "";
        FieldType(r.app.kit, "gfortran -cpp -I/opt/ünï/inc -I'/with blank' -DN=\"a b\" -c x.F90");
        // The summary opens during the same button press, after OK, so its answer has to be
        // scheduled from inside the first dialog.
        DialogAnswerSchedule(r.app.kit, "Apply", &summary);
      },
      "OK", &ask);
  TkRun(r.app.kit, {r.app.setup.screen.pasteFlags, "invoke"});
  EXPECT_EQ(ask.title, "Paste Compiler Flags");
  EXPECT_EQ(ask.labels, (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_EQ(ask.lines.back(), "Compiler command line:");
  EXPECT_EQ(focused, "field");
  EXPECT_EQ(summary.title, "Paste Compiler Flags");
  EXPECT_NE(summary.message.find("Include folders: 2\n"), std::string::npos) << summary.message;
  EXPECT_EQ(r.Shown("SWITCH_LIST_INCLDIRS"), "/opt/ünï/inc \"/with blank\"");
  // The shell quotes are removed in splitting, which gives N=a b; the whole definition is then
  // quoted, because a blank parts the entries of the list.
  EXPECT_EQ(r.Shown("SWITCH_LIST_DEFINES"), "\"N=a b\"");
  EXPECT_EQ(r.Shown("OPT_BOX_C_PREPROCESSOR"), "1");
}

}  // namespace
