// The setup screen and the project commands in the running window (under xvfb-run -a).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "analysis/file_list/file_list_view.h"
#include "analysis/main_window.h"
#include "app.h"
#include "project/session_routines.h"
#include "fake_install.h"
#include "gui_test_support.h"
#include "project/setup/project_commands.h"
#include "project/project_settings.h"
#include "project/settings_file.h"
#include "bind/bind.h"
#include "project/setup/setup_context.h"
#include "project/setup/setup_screen.h"
#include "util/startup.h"
#include "util/sys.h"
#include "widgets/menu.h"
#include "widgets/notebook.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"
#include "setup_session.h"
#include "bind/bind_file_list.h"

namespace fs = std::filesystem;

namespace {

using setup_test::Install;
using setup_test::Session;

TEST(SetupWindow, WalkthroughKeepsEverySettingAcrossSaveReopenAndRestart) {
  Install in;
  std::string saved = (in.root / "wave.zpk").string();
  std::string odd = in.Source("[exec rm x] $HOME {a}.f90");
  {
    Session r(in, {"-blank"});
    EXPECT_EQ(r.app.setup.session.ProjectName, "project1");
    EXPECT_EQ(r.Status(), "Ready");
    r.chosen = {in.Source("main.f90"), odd, in.Source("solver.f90")};
    AppFileListHighLevelAdd(AppFileListContext(r.app));
    EXPECT_EQ(r.Status(), "Added 3 files");
    EXPECT_EQ(r.requests.back().filetypes.front().first, "Fortran sources");
    TkRun(r.app.kit, {r.app.mainWindow.fileList, "selection", "clear", "0", "end"});
    TkRun(r.app.kit, {r.app.mainWindow.fileList, "selection", "set", "1"});  // main.f90
    DialogSeen seen;
    DialogAnswerSchedule(r.app.kit, "OK", &seen);
    AppFileListHighLevelRemove(AppFileListContext(r.app));
    EXPECT_EQ(seen.message, "Remove selected file(s) from project?");
    EXPECT_EQ(r.Status(), "project1 - one file removed");

    // Lint Options: the dependency chain from Global Mode down to the cross-reference boxes.
    r.Invoke("GLOBAL_MODE");
    for (const char* key : {"XREF", "XREF_FREEFORM", "XREF_TABULAR", "XREF_LOWERCASE"})
      EXPECT_FALSE(r.Enabled(r.Widget(key))) << key;
    EXPECT_EQ(r.app.project.Project["OPT_BOX_XREF"], "1");
    r.Invoke("GLOBAL_MODE");
    EXPECT_TRUE(r.Enabled(r.Widget("XREF_LOWERCASE")));
    r.Invoke("XREF_TABULAR");
    EXPECT_EQ(r.app.project.Project["OPT_RADIO_XREF_FORMAT"], "XREF_TABULAR");
    r.Invoke("PORTABILITY");
    TkRun(r.app.kit, {r.app.setup.screen.portSystems, "selection", "set", "1"});
    TkRun(r.app.kit, {r.app.setup.screen.portSystems, "selection", "set", "10"});
    // Report Options and Source Config.
    r.Invoke("USE");
    EXPECT_TRUE(r.Enabled(r.Widget("USE_SORT")));
    r.Invoke("USE_SORT");
    r.Invoke("CTREE");
    EXPECT_FALSE(r.Enabled(r.Widget("CTREE_TRIM")));
    r.Invoke("C_PREPROCESSOR");
    EXPECT_TRUE(r.Enabled(r.app.setup.controls.CPPButton));
    r.Invoke("DIRECTIVES_OPENMP");  // permanently disabled: nothing changes
    EXPECT_EQ(r.app.project.Project["OPT_BOX_DIRECTIVES_OPENMP"], "0");
    r.Type("DATA_ENTRY_LANGUAGE", "Fortran 90/95");
    // Misc Options.
    r.Type("SWITCH_LIST_DEFINES", "DEBUG=1 USE_MPI");
    r.Invoke("DATA_FLOW");

    r.saveAs = saved;
    AppProjectHighLevelSaveAs(AppSetupContext(r.app));
    EXPECT_EQ(r.Status(), "wave - Saved");
    AppProjectHighLevelClose(AppSetupContext(r.app));
    EXPECT_EQ(r.Status(), "wave - Closed");
    EXPECT_TRUE(r.Rows().empty());
    EXPECT_EQ(r.Shown("SWITCH_LIST_DEFINES"), "");

    GuiMenuItemInvoke(r.app.kit, r.app.mainWindow.recentMenu, saved);
    EXPECT_EQ(r.app.setup.session.ProjectName, "wave");
    EXPECT_EQ(r.Rows().size(), 2u);
    EXPECT_EQ(r.app.files.entries.count(odd), 1u);
    EXPECT_EQ(r.Shown("SWITCH_LIST_DEFINES"), "DEBUG=1 USE_MPI");
    EXPECT_EQ(r.Shown("DATA_ENTRY_LANGUAGE"), "Fortran 90/95");
    EXPECT_EQ(r.Shown("OPT_RADIO_XREF_FORMAT"), "XREF_TABULAR");
    EXPECT_EQ(r.Shown("OPT_BOX_USE_SORT"), "1");
    EXPECT_EQ(r.Shown("OPT_BOX_DATA_FLOW"), "1");
    EXPECT_FALSE(r.Enabled(r.Widget("CTREE_TRIM")));
    EXPECT_FALSE(r.Enabled(r.Widget("DIRECTIVES_OPENMP")));
    EXPECT_EQ(r.app.project.targets->SelectedNames(),
              (std::vector<std::string>{"ANSI90", "SUN"}));
    EXPECT_FALSE(AppProjectUnsavedQuery(AppSetupContext(r.app)));

    DialogAnswerSchedule(r.app.kit, "OK", &seen);
    AppProjectHighLevelExit(AppSetupContext(r.app), false);
    EXPECT_EQ(seen.message, "Close project and exit?");
    EXPECT_EQ(r.exitStatus, 0);
  }
  {
    Session r(in, {});  // the template carries the settings into the next run
    EXPECT_EQ(TkGet(r.app.kit, r.app.mainWindow.projectLabel, "-text"), "Project - (new)");
    EXPECT_EQ(r.Shown("SWITCH_LIST_DEFINES"), "DEBUG=1 USE_MPI");
    EXPECT_EQ(r.Shown("OPT_RADIO_XREF_FORMAT"), "XREF_TABULAR");
    EXPECT_TRUE(r.Rows().empty());
    EXPECT_EQ(r.app.settings.RecentProjects, (std::vector<std::string>{saved}));
  }
}

// Open of a project file that names its sources relative to its own folder: the file list
// shows them as the absolute paths they lead to (a long one clipped at its front), with no
// dialog about a relative name, and the record holds the absolute paths.
TEST(SetupWindow, OpenShowsRelativeSourcesAsAbsolutePaths) {
  Install in;
  const std::string main = in.Source("main.f90");
  fs::create_directories(in.root / "src" / "sub dir");
  const std::string spaced = in.Source("sub dir/b c.f90");
  fs::create_directories(in.root / "ci");
  const std::string zpk = (in.root / "ci" / "rel.zpk").string();
  std::ofstream(zpk) << "[master]\nFormat = BRASK_020301\n[project files]\n../src/main.f90\n./../src/sub dir/b c.f90\n";
  Session r(in, {"-blank"});
  std::vector<std::string> dialogs;
  r.app.diag.ui.dialog = [&dialogs](DialogKind, const std::string& title, const std::string& text) {
    dialogs.push_back(title + ": " + text);
    return std::string("OK");
  };
  ASSERT_TRUE(AppProjectOpen(AppSetupContext(r.app), zpk));
  EXPECT_EQ(dialogs, std::vector<std::string>{});
  const std::vector<std::string> rows = r.Rows();
  const std::vector<std::string> paths = {main, spaced};
  ASSERT_EQ(rows.size(), 2u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    const bool whole = rows[i] == paths[i];
    const bool clipped = rows[i].starts_with("...") && paths[i].ends_with(rows[i].substr(3)) &&
                         rows[i].size() > std::string("/src/main.f90").size() + 3;
    EXPECT_TRUE(whole || clipped) << rows[i];
  }
  EXPECT_EQ(ProjectFileListPaths(r.app.project), paths);
}

// A cancelled Add File says nothing of files added, and a notice of files added or removed
// gives way to the plain status line once it has been read.
TEST(SetupWindow, FileNoticesPassAndACancelledAddSaysNothing) {
  Install in;
  Session r(in, {"-blank"});
  r.app.layout.StatusNoticeMs = 50;
  r.chosen = {in.Source("main.f90")};
  AppFileListHighLevelAdd(AppFileListContext(r.app));
  EXPECT_EQ(r.Status(), "Added 1 file");
  r.chosen.clear();  // the chooser cancelled
  AppFileListHighLevelAdd(AppFileListContext(r.app));
  EXPECT_EQ(r.Status(), "Ready");
  r.chosen = {in.Source("solver.f90")};
  AppFileListHighLevelAdd(AppFileListContext(r.app));
  EXPECT_EQ(r.Status(), "Added 1 file");
  for (int i = 0; i < 100 && r.Status() != "Ready"; ++i) {
    usleep(10000);
    TkRun(r.app.kit, {"update"});
  }
  EXPECT_EQ(r.Status(), "Ready");
  // A text that replaced the notice stays.
  AppFileListHighLevelAdd(AppFileListContext(r.app));
  StatusShow(r.app.ports.status, "project1 - Saved");
  usleep(100000);
  TkRun(r.app.kit, {"update"});
  EXPECT_EQ(r.Status(), "project1 - Saved");
}

// After "-blank", New or Open the Reports menu stays off, also when the setup tabs and report
// checkboxes update the report window; it goes on once reports are loaded.
TEST(SetupWindow, ReportsMenuStaysOffUntilReportsAreLoaded) {
  Install in;
  Session r(in, {"-blank"});
  auto& mw = r.app.mainWindow;
  auto reportsMenu = [&] {
    std::vector<bool> on;
    for (const char* entry : {"Save", "Save As", "Print"})
      on.push_back(GuiMenuItemEnabledQuery(r.app.kit, mw.menus.at("Report"), entry));
    return on;
  };
  const std::vector<bool> off(3, false), on(3, true);
  EXPECT_EQ(reportsMenu(), off) << "-blank";
  r.Invoke("XREF");
  EXPECT_EQ(reportsMenu(), off) << "a report checkbox changed";
  r.app.ports.states.reportsLoaded();
  EXPECT_EQ(reportsMenu(), on) << "reports loaded";
  EXPECT_EQ(GuiMenuItemEnabledQuery(r.app.kit, mw.reportMenus.at("Save"), "3 Cross Reference"),
            r.app.project.Project["OPT_BOX_XREF"] == "1");
  DialogSeen seen;
  DialogAnswerSchedule(r.app.kit, "No", &seen);  // the changed checkbox is not kept
  AppProjectHighLevelNew(AppSetupContext(r.app));
  EXPECT_EQ(seen.message, "Save current project before proceeding?");
  EXPECT_EQ(reportsMenu(), off) << "New";
  // Opened without "Auto-load reports", the project shows no reports: the menu stays off.
  r.Invoke("LOAD_REPORTS");
  std::string saved = (in.root / "kept.zpk").string();
  r.saveAs = saved;
  AppProjectHighLevelSaveAs(AppSetupContext(r.app));
  r.app.ports.states.reportsLoaded();
  r.chosen = {saved};
  AppProjectHighLevelOpen(AppSetupContext(r.app));
  EXPECT_EQ(r.app.setup.session.ProjFilePath, saved);
  EXPECT_EQ(reportsMenu(), off) << "Open";
  // With it, opening loads the reports saved beside the project, and the menu goes on.
  r.Invoke("LOAD_REPORTS");
  AppProjectHighLevelSave(AppSetupContext(r.app));
  AppProjectHighLevelOpen(AppSetupContext(r.app));
  EXPECT_EQ(reportsMenu(), on) << "Open with auto-load";
}

// With no project open the setup area shows its first tab, shaded, and the report pane its
// first report from the start, instead of empty notebooks.
TEST(SetupWindow, DisabledNotebooksKeepTheirFirstPageInFront) {
  Install in;
  Session r(in, {"-blank"});
  KitState& kit = r.app.kit;
  const OptionControls& oc = r.app.setup.controls;
  auto front = [&](const std::string& notebook, const std::string& page) {
    TkSettle(kit);
    EXPECT_EQ(TkRun(kit, {notebook, "select"}), page);
    EXPECT_EQ(TkRun(kit, {"winfo", "ismapped", page}), "1");
  };
  front(oc.SetupTabNotebook, oc.SetupTabPages.at(oc.SetupTabNames.front()));
  EXPECT_EQ(GuiTabDataCurrent(kit), "REPORT_ANALYSIS");
  front(kit.reportNotebook, TkRun(kit, {kit.reportNotebook, "select"}));
  AppProjectClose(AppSetupContext(r.app));
  front(oc.SetupTabNotebook, oc.SetupTabPages.at(oc.SetupTabNames.front()));
  EXPECT_EQ(TkRun(kit, {oc.SetupTabNotebook, "instate", "disabled"}), "1");
  AppProjectHighLevelNew(AppSetupContext(r.app));
  EXPECT_EQ(TkRun(kit, {oc.SetupTabNotebook, "instate", "disabled"}), "0");
  for (const auto& name : oc.SetupTabNames)
    EXPECT_TRUE(GuiNotebookPageEnabledQuery(kit, oc.SetupTabNotebook, oc.SetupTabPages.at(name))) << name;
}

// Alt+x and the window's close button ask as Project > Exit does: Yes, No or Cancel for a
// changed project, Escape cancels and the program goes on with the changes kept.
TEST(SetupWindow, AltXAndTheCloseButtonAskYesNoCancelAndEscapeKeepsWorking) {
  Install in;
  Session r(in, {"-blank"});
  KitState& kit = r.app.kit;
  r.Invoke("FYIS");
  ASSERT_TRUE(AppProjectUnsavedQuery(AppSetupContext(r.app)));
  const std::string close = TkRun(kit, {"wm", "protocol", ".", "WM_DELETE_WINDOW"});
  const struct {
    const char* way;
    std::function<void()> press;
  } ways[] = {
      {"Alt+x", [&] {
         TkRun(kit, {"focus", "-force", "."});
         TkRun(kit, {"event", "generate", ".", "<Alt-Key-x>"});
       }},
      {"close button", [&] { TkRun(kit, {"uplevel", "#0", close}); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    DialogSeen seen;
    DialogAnswerSchedule(kit, "<Escape>", &seen);
    w.press();
    EXPECT_EQ(seen.title, "Question");
    EXPECT_EQ(seen.message, "Save current project before closing?");
    EXPECT_EQ(seen.labels, (std::vector<std::string>{"Yes", "No", "Cancel"}));
    EXPECT_EQ(r.exitStatus, -1);
    EXPECT_TRUE(r.app.setup.session.ProjIsOpen);
    EXPECT_EQ(r.Shown("OPT_BOX_FYIS"), "1");
  }
  DialogAnswerSchedule(kit, "No");
  TkRun(kit, {"uplevel", "#0", close});
  EXPECT_EQ(r.exitStatus, 0);
}

// A change of a setting made through the project's settings shows in its control at once,
// with no refresh of the screen: an entry, a check box, a drop-down and the note beside the
// editor, each read back from Tk.
TEST(SetupWindow, SettingsChangedAnywhereShowWithoutARefresh) {
  Install in;
  Session r(in, {"-blank"});
  KitState& kit = r.app.kit;
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"SWITCH_LIST_DEFINES", "FAST=1 USE_MPI"},
      {"OPT_BOX_WARNINGS", "0"},
      {"OPT_BOX_WARNINGS", "1"},
      {"SWITCH_LIST_PREPROC", "/usr/bin/cpp"},
  };
  for (const Case& c : cases) {
    ProjectSettingSet(r.app.project, c.key, c.value);
    EXPECT_EQ(r.Shown(c.key), c.value) << c.key;
  }

  ProjectRecord corrected = r.app.project.Project;
  corrected["DATA_ENTRY_SOURCE_FORMAT"] = "Fixed";
  corrected["DATA_ENTRY_EDITOR"] = "Vim";
  ProjectSettingsApply(r.app.project, corrected);
  EXPECT_EQ(TkRun(kit, {r.app.setup.screen.dropdowns.at("DATA_ENTRY_SOURCE_FORMAT"), "get"}), "Fixed");
  EXPECT_EQ(TkGet(kit, r.app.setup.screen.editorShown, "-text"), "");  // a chosen editor: no note
  ProjectSettingSet(r.app.project, "DATA_ENTRY_EDITOR", "None");
  EXPECT_NE(TkGet(kit, r.app.setup.screen.editorShown, "-text"), "");
}

// The editor-location errors carry their own titles on screen.
TEST(SetupWindow, EditorLocationErrorsShowTheirOwnTitles) {
  Install in;
  Session r(in, {"-blank"});
  r.app.settings.editors.EditorName["Vim"] = "/vim";
  r.app.project.Project["DATA_ENTRY_EDITOR"] = "Vim";
  struct Case {
    std::string chosen, title, message;
  };
  const std::string empty = (in.root / "src").string();
  const std::string gone = (in.root / "gone").string();
  const Case cases[] = {
      {empty, "Editor not found", "Could not find: " + empty + "/vim"},
      {gone, "Directory not found", "Could not find: " + gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    r.app.project.Project["DATA_ENTRY_EDITOR"] = "Vim";
    r.app.project.Project["SWITCH_LIST_EDITOR"] = "";
    r.app.window.chooseDir = [&](const std::string&, const std::string&) { return c.chosen; };
    DialogSeen seen;
    DialogAnswerSchedule(r.app.kit, "OK", &seen);
    AppEditorLocate(AppSetupContext(r.app));
    EXPECT_EQ(seen.title, c.title);
    EXPECT_EQ(seen.message, c.message);
  }
}

TEST(SetupWindow, EditorAndPortabilityControlsFollowTheirRules) {
  Install in;
  Session r(in, {"-blank"});
  const std::string location = "SWITCH_LIST_EDITOR";
  auto choose = [&](const std::string& editor) {
    r.Type("DATA_ENTRY_EDITOR", editor);
    AppEditorChoiceHandler(AppSetupContext(r.app));
  };
  choose("Vim");
  EXPECT_EQ(r.Shown(location), "/usr/bin");
  EXPECT_TRUE(r.Enabled(r.app.setup.controls.EditButton));
  r.Type(location, "/opt/vim/bin");
  choose("Emacs");
  EXPECT_EQ(r.Shown(location), "/opt/vim/bin");
  choose("None");
  EXPECT_EQ(r.Shown(location), "");
  EXPECT_FALSE(r.Enabled(r.app.setup.controls.EditButton));

  // Portability off shows no targets; on again brings the same ones back.
  r.Invoke("PORTABILITY");
  TkRun(r.app.kit, {r.app.setup.screen.portSystems, "selection", "set", "0"});
  r.Invoke("PORTABILITY");
  EXPECT_EQ(TkRun(r.app.kit, {r.app.setup.screen.portSystems, "curselection"}), "");
  r.Invoke("PORTABILITY");
  EXPECT_EQ(TkRun(r.app.kit, {r.app.setup.screen.portSystems, "curselection"}), "0");
  EXPECT_EQ(TkGet(r.app.kit, r.app.setup.screen.portSystems, "-selectmode"), "multiple");

  // A value that is not among the choices is shown as it is.
  ProjectSettingSet(r.app.project, "DATA_ENTRY_DIALECT", "CRAY-XMP");
  AppProjectSettingsSave(AppSetupContext(r.app));
  EXPECT_EQ(TkRun(r.app.kit, {r.app.setup.screen.dropdowns.at("DATA_ENTRY_DIALECT"), "get"}),
            "CRAY-XMP");

  // The file list's balloon shows the full path of the row under the pointer, none below it.
  std::string longPath = in.Source(std::string(60, 'n') + ".f90");
  r.chosen = {longPath};
  AppFileListHighLevelAdd(AppFileListContext(r.app));
  EXPECT_EQ(r.Rows(), (std::vector<std::string>{"..." + longPath.substr(longPath.size() - 49)}));
  // Other test programs may share the display: the window is raised, and a balloon that a
  // foreign window hid is looked for again.
  auto balloonAt = [&](int y) {
    const std::string& list = r.app.mainWindow.fileList;
    std::string text;
    for (int attempt = 0; attempt < 3 && text.empty(); ++attempt) {
      TkRun(r.app.kit, {"raise", "."});
      TkRun(r.app.kit, {"::tooltip::hide"});  // no balloon left from an earlier position
      TkRun(r.app.kit, {"event", "generate", list, "<Enter>", "-x", "5", "-y", std::to_string(y)});
      TkRun(r.app.kit, {"event", "generate", list, "<Motion>", "-warp", "1", "-x", "5", "-y",
                        std::to_string(y)});
      TkRun(r.app.kit, {"update"});
      TkRun(r.app.kit, {"after", "900"});
      TkRun(r.app.kit, {"update"});
      std::string tip = TkRun(r.app.kit, {"set", "::tooltip::G(TOPLEVEL)"});
      if (TkRun(r.app.kit, {"winfo", "ismapped", tip}) == "1")
        text = TkGet(r.app.kit, tip + ".label", "-text");
    }
    return text;
  };
  EXPECT_EQ(balloonAt(5), longPath);
  EXPECT_EQ(balloonAt(60), "");

  // Closing disables every tab and box; opening enables them, never "OpenMP directives".
  AppProjectClose(AppSetupContext(r.app));
  EXPECT_FALSE(r.Enabled(r.Widget("GLOBAL_MODE")));
  AppProjectHighLevelNew(AppSetupContext(r.app));
  EXPECT_TRUE(r.Enabled(r.Widget("GLOBAL_MODE")));
  EXPECT_FALSE(r.Enabled(r.Widget("DIRECTIVES_OPENMP")));
}

}  // namespace
