/*
 * Runs the project commands, such as New, Open, Save, Close and Exit, against a real App object
 * without a window. The fixture replaces the dialogs, choosers, status line and program exit with
 * functions that answer from scripted members and record what they were asked. A test sets replies
 * or saveAnswer, calls a command, and then checks the asked texts, the status, the project record
 * or the files on disk. Those files lie in a directory of the test's own, which outlives the App,
 * so a second Start can act as the next run of the program.
 */
#include "project/setup/project_commands.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "analysis/file_list/file_list_view.h"
#include "app.h"
#include "bind/bind.h"
#include "project/setup/setup_context.h"
#include "project/project_file.h"
#include "project/project_model.h"
#include "project/set_editor.h"
#include "project/settings_file.h"
#include "util/sys.h"
#include "project/setup/setup_screen.h"
#include "project/setup/setup_tabs.h"
#include "bind/bind_file_list.h"

namespace fs = std::filesystem;

namespace {

// A program without a window: dialogs and choosers answer from scripts, and what they were
// asked is recorded.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run side by side apart; what an aborted run
    // left under the same name is removed first.
    dir = fs::temp_directory_path() /
          ("kelvane_cmd_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Start();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Builds a fresh App and wires it to the fixture's members. The functions set here capture this,
  // and replies, asked and exitStatus are not reset, so a test that calls Start again still has
  // its earlier records.
  void Start() {
    app = std::make_unique<App>();
    App& a = *app;
    a.layout.platform = Platform::Unix;
    a.layout.TemplateFile = (dir / ".btemplate.zpk").string();
    a.layout.SysTempPrefix = "/tmp/";
    a.layout.SysProgDir = dir.string();
    a.layout.defdir = dir.string();
    a.settings.iniPath = (dir / ".brask.ini").string();
    a.recent = AppRecentSlots(a.settings);
    a.diag.ui.dialog = [this](DialogKind kind, const std::string& title,
                              const std::string& text) {
      asked.push_back(title + ": " + text);
      // Without a scripted reply the dialog is answered with the first label of its kind;
      // otherwise each dialog uses up the reply at the front.
      std::string reply = DialogKindFirstLabel(kind);
      if (!replies.empty()) {
        reply = replies.front();
        replies.pop_front();
      }
      return reply;
    };
    a.diag.ui.started = [] { return true; };
    a.ports.status.show = [this](const std::string& t) { status = t; };
    // An empty saveAnswer stands for a cancelled dialog; the request is kept either way.
    a.window.saveFile = [this](const FileDialogRequest& r) {
      saveRequests.push_back(r);
      std::string answer = saveAnswer;
      return answer;
    };
    // Records the status instead of ending the process, so control returns to the command after an
    // exit. exitStatus stays -1 as long as no exit was called.
    a.window.programExit = [this](int s) { exitStatus = s; };
    AppFileListBind(a, sys);
    AppFileListConnect(a);
    SetupControlsConnect(AppSetupContext(a));
    AppProjectInit(a.project);
    for (const auto& [box, key] : a.project.CheckboxKeyToProjectKey)
      CheckboxRegister(a.setup.controls, box, "");
    AppProjectSettingsSave(AppSetupContext(a));
  }

  std::string Make(const std::string& name, const std::string& text = "      end\n") {
    std::string p = (dir / name).string();
    std::ofstream(p) << text;
    return p;
  }
  // A file that can't be opened gives an empty text, the same as an empty file.
  std::string Slurp(const std::string& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir;
  std::unique_ptr<App> app;
  SysUnix sys;
  std::deque<std::string> replies;
  std::vector<std::string> asked;
  std::vector<FileDialogRequest> saveRequests;
  std::string saveAnswer;
  std::string status;
  int exitStatus = -1;
};

// The number in the name goes up with each New, also after a Close: project2 is closed and the
// next is project3. The changed OPT_BOX_FYIS makes the second New ask, and after No the new record
// starts at 0 again.
TEST_F(Commands, NewProjectsCountUpAndStartFromTheDefaults) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  EXPECT_EQ(app->setup.session.ProjectName, "project1");
  app->project.Project["OPT_BOX_FYIS"] = "1";
  replies = {"No"};
  AppProjectHighLevelNew(AppSetupContext(*app));
  EXPECT_EQ(asked, (std::vector<std::string>{"Question: Save current project before proceeding?"}));
  EXPECT_EQ(app->setup.session.ProjectName, "project2");
  EXPECT_EQ(app->project.Project["OPT_BOX_FYIS"], "0");
  AppProjectHighLevelClose(AppSetupContext(*app));
  EXPECT_EQ(status, "project2 - Closed");
  AppProjectHighLevelNew(AppSetupContext(*app));
  EXPECT_EQ(app->setup.session.ProjectName, "project3");
}

TEST_F(Commands, CloseAsksOnlyWhenChangedAndCancelKeepsTheProject) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  AppProjectHighLevelClose(AppSetupContext(*app));
  EXPECT_TRUE(asked.empty());
  AppProjectHighLevelNew(AppSetupContext(*app));
  AppFileListAdd(AppFileListContext(*app), {Make("a.f90")});
  replies = {"Cancel"};
  AppProjectHighLevelClose(AppSetupContext(*app));
  EXPECT_TRUE(app->setup.session.ProjIsOpen);
  EXPECT_EQ(AppFileListLengthGet(app->files), 1u);
  replies = {"No"};
  AppProjectHighLevelClose(AppSetupContext(*app));
  EXPECT_FALSE(app->setup.session.ProjIsOpen);
  EXPECT_EQ(app->project.Project["FILE_LIST"], "");
}

TEST_F(Commands, SaveOfANewProjectRunsSaveAsAndThenSavesOnlyChanges) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  AppProjectHighLevelSave(AppSetupContext(*app));  // the dialog is cancelled
  EXPECT_EQ(asked.back(), "Warning: Project file not saved");
  ASSERT_EQ(saveRequests.size(), 1u);
  EXPECT_EQ(saveRequests[0].initialfile, "project1.zpk");
  EXPECT_EQ(saveRequests[0].defaultextension, ".zpk");
  // From here the dialog returns a name. The project takes its own name from the file, wave, and
  // the path becomes entry 0 of the recent list.
  saveAnswer = (dir / "wave.zpk").string();
  EXPECT_TRUE(AppProjectHighLevelSave(AppSetupContext(*app)));
  EXPECT_EQ(status, "wave - Saved");
  EXPECT_EQ(app->setup.session.ProjectName, "wave");
  EXPECT_NE(Slurp(app->settings.iniPath).find("0 = " + saveAnswer), std::string::npos);
  AppProjectHighLevelSave(AppSetupContext(*app));
  EXPECT_EQ(status, "wave - Unchanged");
  // The portability target selection is part of what Save saves.
  app->project.Project["OPT_BOX_PORTABILITY"] = "1";
  AppProjectHighLevelSave(AppSetupContext(*app));
  app->project.targets->SetEnabled(true);
  app->project.targets->Select("SUN");
  EXPECT_TRUE(AppProjectUnsavedQuery(AppSetupContext(*app)));
  AppProjectHighLevelSave(AppSetupContext(*app));
  EXPECT_EQ(status, "wave - Saved");
  EXPECT_NE(Slurp(saveAnswer).find("[portability target systems]\nSUN\n"), std::string::npos);
  // A project whose file was deleted is saved through Save As.
  fs::remove(saveAnswer);
  AppProjectHighLevelSave(AppSetupContext(*app));
  // Three requests by now: the cancelled one, the one that chose wave.zpk and the one for the
  // deleted file. The saves in between used the known path.
  EXPECT_EQ(saveRequests.size(), 3u);
}

// The kind of failure decides what becomes of the open project. With a missing file it stays open,
// and the dead path goes from the recent list and the ini file. With a file that exists but holds
// no project, no project is open afterwards.
TEST_F(Commands, OpenFailuresKeepOrCloseTheOpenProject) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  std::string gone = (dir / "gone.zpk").string();
  app->settings.RecentProjects = {gone};
  AppProjectHighLevelOpen(AppSetupContext(*app), gone);
  EXPECT_EQ(asked.back(), "Error: File is missing or inaccessible");
  EXPECT_TRUE(app->setup.session.ProjIsOpen);
  EXPECT_TRUE(app->settings.RecentProjects.empty());
  EXPECT_EQ(Slurp(app->settings.iniPath).find("gone.zpk"), std::string::npos);
  AppProjectHighLevelOpen(AppSetupContext(*app), Make("notes.zpk", "just some words\n"));
  EXPECT_FALSE(app->setup.session.ProjIsOpen);
  EXPECT_EQ(status, "");
}

TEST_F(Commands, RecentListPutsTheLastOpenedFirst) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  std::string a = (dir / "a.zpk").string(), b = (dir / "b.zpk").string();
  for (const std::string& p : {a, b}) {
    saveAnswer = p;
    AppProjectHighLevelSaveAs(AppSetupContext(*app));
  }
  // The second opening of a moves its entry to the front in place of adding another: b, a becomes
  // a, b.
  for (const std::string& p : {a, b, a}) AppProjectHighLevelOpen(AppSetupContext(*app), p);
  EXPECT_EQ(app->settings.RecentProjects, (std::vector<std::string>{a, b}));
  EXPECT_EQ(app->setup.session.ProjectName, "a");
  EXPECT_EQ(app->layout.DefaultZPK_Dir, dir.string());
}

TEST_F(Commands, ExitWritesTheTemplateThatTheNextStartOpens) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  AppFileListAdd(AppFileListContext(*app), {Make("main.f90")});
  app->project.Project["OPT_BOX_USE"] = "1";
  replies = {"Cancel"};
  AppProjectHighLevelExit(AppSetupContext(*app), false);
  EXPECT_EQ(exitStatus, -1);
  // No declines the save, yet the template is written: it carries the settings, here OPT_BOX_USE,
  // and leaves the project's files out.
  replies = {"No"};
  AppProjectHighLevelExit(AppSetupContext(*app), false);
  EXPECT_EQ(exitStatus, 0);
  std::string tmpl = Slurp(app->layout.TemplateFile);
  EXPECT_EQ(tmpl.find("main.f90"), std::string::npos);

  // A new App on the same directory takes the part of the next start; it opens the template the
  // last one left.
  Start();
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(*app), app->layout.TemplateFile));
  EXPECT_EQ(app->project.Project["OPT_BOX_USE"], "1");
  EXPECT_EQ(AppFileListLengthGet(app->files), 0u);
  saveAnswer = "";
  AppProjectHighLevelSave(AppSetupContext(*app));  // a template project is saved through Save As
  // A project opened from the template has no file name to propose, so the suggestion is just the
  // extension.
  EXPECT_EQ(saveRequests.back().initialfile, ".zpk");
}

// Three states, three dialogs: no project gives a warning and ends, an unchanged project asks
// whether to exit, a changed one asks about saving.
TEST_F(Commands, ExitAsksAccordingToStateAndAlwaysEndsWhenRequired) {
  AppProjectHighLevelExit(AppSetupContext(*app), false);  // no project: warning, then the end
  EXPECT_EQ(asked, (std::vector<std::string>{"Warning: No project is open"}));
  EXPECT_EQ(exitStatus, 0);
  exitStatus = -1;
  AppProjectHighLevelNew(AppSetupContext(*app));
  replies = {"Cancel"};
  AppProjectHighLevelExit(AppSetupContext(*app), false);
  EXPECT_EQ(asked.back(), "Question: Close project and exit?");
  EXPECT_EQ(exitStatus, -1);
  app->project.Project["OPT_BOX_FYIS"] = "1";
  replies = {"No"};
  AppProjectHighLevelExit(AppSetupContext(*app), true);
  EXPECT_EQ(asked.back(), "Question: Save current project before closing?");
  EXPECT_EQ(exitStatus, 0);
}

// A save that fails stops the menu Exit, as it stops New, Open and Close; the required exit
// (the end of the desktop session) still ends the program.
TEST_F(Commands, FailedSaveStopsTheMenuExitButNotTheRequiredOne) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  std::string unwritable = (dir / "locked.zpk").string();
  // A directory that is not empty can't be replaced by renaming a file over it, whoever runs the
  // test, so the save fails for root as well.
  fs::create_directories(fs::path(unwritable) / "inside");  // a rename over it fails
  app->setup.session.ProjFilePath = unwritable;
  app->project.Project["OPT_BOX_FYIS"] = "1";
  replies = {"Yes"};
  AppProjectHighLevelExit(AppSetupContext(*app), false);
  EXPECT_EQ(asked.front(), "Question: Save current project before closing?");
  EXPECT_GE(asked.size(), 2u);  // the save's error
  EXPECT_EQ(exitStatus, -1);
  EXPECT_FALSE(fs::exists(app->layout.TemplateFile));
  EXPECT_TRUE(app->setup.session.ProjIsOpen);
  replies = {"Yes"};
  AppProjectHighLevelExit(AppSetupContext(*app), true);
  EXPECT_EQ(exitStatus, 0);
}

TEST_F(Commands, FileCommandsWithoutAProjectWarnAndChangeNothing) {
  AppFileListHighLevelAdd(AppFileListContext(*app));
  AppFileListHighLevelRemove(AppFileListContext(*app));
  AppFileListHighLevelSelectAll(AppFileListContext(*app));
  EXPECT_EQ(asked, std::vector<std::string>(3, "Warning: No project is open"));
  EXPECT_TRUE(AppFileListSelectedGet(AppFileListContext(*app)).empty());
}

// A fatal error or panic inside the chooser is never taken for "no choice": it reaches the
// caller (and so main() or the callback dispatcher); an ordinary failure is not caught either.
TEST_F(Commands, FailuresInsideTheAddFileChooserAreNotSwallowed) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  app->window.openFile = [](const FileDialogRequest&) -> std::vector<std::string> {
    UtilPanic("chooser broke");
  };
  try {
    AppFileListHighLevelAdd(AppFileListContext(*app));
    ADD_FAILURE() << "the panic was swallowed";
  } catch (const UtilFatal& fatal) {
    EXPECT_EQ(fatal.text(), "Internal error: chooser broke");
  }
  // Starts as true and only the outer handler clears it. UtilFatal must not derive from
  // std::exception: otherwise the inner handler would take it and the flag would stay true.
  bool swallowed = true;
  try {
    try {
      UtilFatalError("disk gone");
    } catch (const std::exception&) {
    }
  } catch (const UtilFatal&) {
    swallowed = false;
  }
  EXPECT_FALSE(swallowed) << "a handler for ordinary failures caught a fatal error";
}

TEST_F(Commands, ChosenDirectoriesAreAppendedOnceAndQuotedWithBlanks) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  fs::create_directories(dir / "shared incs");
  std::string chosen = (dir / "shared incs").string();
  app->window.chooseDir = [&](const std::string& title, const std::string&) {
    asked.push_back("chooser: " + title);
    return chosen;
  };
  AppDirSelect(AppSetupContext(*app), "SWITCH_LIST_INCLDIRS");
  // The same folder again: it is found in the list although it is stored there in quotes, so the
  // list stays as it was and a warning is given.
  AppDirSelect(AppSetupContext(*app), "SWITCH_LIST_INCLDIRS");
  EXPECT_EQ(app->project.Project["SWITCH_LIST_INCLDIRS"], "\"" + chosen + "\"");
  EXPECT_EQ(asked, (std::vector<std::string>{"chooser: Get Directory", "chooser: Get Directory",
                                             "Warning: Path is already in list"}));
}

TEST_F(Commands, EditorLocationMustHoldTheEditor) {
  AppProjectHighLevelNew(AppSetupContext(*app));
  // The stored name is put behind the chosen folder, so /vim in dir gives the path looked for. No
  // such file is made, and the editor is set back to None, with its location empty and the edit
  // button off.
  app->settings.editors.EditorName["Vim"] = "/vim";
  app->project.Project["DATA_ENTRY_EDITOR"] = "Vim";
  app->window.chooseDir = [&](const std::string&, const std::string&) { return dir.string(); };
  AppEditorLocate(AppSetupContext(*app));
  EXPECT_EQ(asked.back(), "Editor not found: Could not find: " + dir.string() + "/vim");
  EXPECT_EQ(app->project.Project["DATA_ENTRY_EDITOR"], "None");
  EXPECT_EQ(app->project.Project["SWITCH_LIST_EDITOR"], "");
  EXPECT_FALSE(app->setup.controls.editButtonEnabled);
}

// A name holding a line break would start new lines (even a whole section) in the project,
// settings or editor list file: it is refused where it enters, and no file gets it.
TEST_F(Commands, NamesWithLineBreaksAreRefusedAndNeverWritten) {
  // File names on Unix may hold line breaks, so this file can really be created, and Add File has
  // to refuse it for its name and not as missing.
  const std::string evil = (dir / "x\n[other settings]\nPrinter command = |touch P\ny.f90").string();
  std::ofstream(evil) << "      end\n";
  const std::string refused = "contains a line break, which can't be stored";
  AppProjectHighLevelNew(AppSetupContext(*app));
  saveAnswer = (dir / "team.zpk").string();
  ASSERT_TRUE(AppProjectHighLevelSave(AppSetupContext(*app)));

  app->window.openFile = [&](const FileDialogRequest&) { return std::vector<std::string>{evil}; };
  AppFileListHighLevelAdd(AppFileListContext(*app));  // Add File
  EXPECT_NE(asked.back().find(refused), std::string::npos) << asked.back();
  EXPECT_TRUE(app->files.entries.empty());

  app->files.entries[evil] = "y.f90";  // however it got there, the writer refuses it
  EXPECT_FALSE(AppProjectWrite(app->project, app->diag, saveAnswer));
  EXPECT_NE(asked.back().find(refused), std::string::npos) << asked.back();
  EXPECT_EQ(Slurp(saveAnswer).find("touch P"), std::string::npos);

  const std::string evilProject = (dir / "p\n[general]\nx.zpk").string();
  AppProjectHighLevelOpen(AppSetupContext(*app), evilProject);  // the recent list or the command line
  EXPECT_NE(asked.back().find(refused), std::string::npos) << asked.back();
  saveAnswer = evilProject;
  EXPECT_FALSE(AppProjectHighLevelSaveAs(AppSetupContext(*app)));
  EXPECT_FALSE(fs::exists(evilProject));
  AppRecentProjectsFront(AppSetupContext(*app), evilProject);
  EXPECT_EQ(Slurp(app->settings.iniPath).find("[general]\nx.zpk"), std::string::npos);

  app->settings.editors.EditorName["Vim"] = "/vim";
  app->project.Project["DATA_ENTRY_EDITOR"] = "Vim";
  app->window.chooseDir = [&](const std::string&, const std::string&) { return dir.string() + "\n[x]"; };
  AppEditorLocate(AppSetupContext(*app));  // Locate...
  EXPECT_NE(asked.back().find(refused), std::string::npos) << asked.back();
  // A non-empty result is the error text; the list file must not even be created.
  EXPECT_NE(EditorListAppend((dir / "editors.lst").string(), "Vim\n[x]", Platform::Unix), "");
  EXPECT_FALSE(fs::exists(dir / "editors.lst"));
}

// A source whose name holds a run of blanks opens with its project, as a project or as a
// file list, is not taken for a missing file, and is saved under its exact name.
TEST_F(Commands, SourceNameWithTwoBlanksSurvivesOpenAndSave) {
  const std::string source = Make("two  blanks.f90");
  for (const std::string name : {"blanks.zpk", "blanks.lst"}) {
    // A .lst file is a plain list of paths, one to a line; the .zpk has a master section and a
    // project files section around the same path.
    const std::string text = name.ends_with(".lst")
                                 ? source + "\n"
                                 : "[master]\nFormat = BRASK_020301\n[project files]\n" + source + "\n";
    const std::string project = Make(name, text);
    asked.clear();
    AppProjectHighLevelOpen(AppSetupContext(*app), project);
    // No dialog at all: with its two blanks squeezed into one, the path would name a file that
    // does not exist. The second round asks nothing about saving either, as the first ended with
    // Save As.
    EXPECT_EQ(asked, std::vector<std::string>{}) << name;
    EXPECT_EQ(ProjectFileListPaths(app->project), std::vector<std::string>{source}) << name;
    saveAnswer = (dir / "saved.zpk").string();
    ASSERT_TRUE(AppProjectHighLevelSaveAs(AppSetupContext(*app))) << name;
    EXPECT_NE(Slurp(saveAnswer).find("[project files]\n" + source + "\n"), std::string::npos)
        << name;
  }
}

TEST(SelectedFiles, ProblemsAreOfferedForSkippingOneByOne) {
  std::vector<std::string> questions;
  auto check = [](const std::string& p) {
    return p == "/gone.f" ? std::string("File is missing or inaccessible") : std::string();
  };
  // Builds an answer function that records the question and gives a fixed reply. questions is
  // captured by reference, so both checks below add to the same list.
  auto answer = [&](const char* reply) {
    return [&questions, reply](const std::string& q) {
      questions.push_back(q);
      return std::string(reply);
    };
  };
  // OK skips the bad file and goes on; the rest come back sorted, /a.f before /b.f.
  EXPECT_EQ(FileListSelectedCheck({"/b.f", "/gone.f", "/a.f"}, check, answer("OK")),
            (std::vector<std::string>{"/a.f", "/b.f"}));
  EXPECT_EQ(questions.back(), "Skipping File:\n/gone.f\nis missing or inaccessible.\nContinue?");
  // Cancel gives up the whole selection, /b.f included, and is told to the caller by the single
  // entry quit.
  EXPECT_EQ(FileListSelectedCheck({"/b.f", "/gone.f"}, check, answer("Cancel")),
            (std::vector<std::string>{"quit"}));
}

}  // namespace
