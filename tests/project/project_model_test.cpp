/*
 * Checks the project record in memory: how its keys map to checkboxes, what the defaults are, when
 * it counts as changed and how it holds the file list. Being changed is a comparison of Project
 * with SavedProj, so the tests copy the first into the second to mark a saved state. The file list
 * can live in the record or in a connected list reached through slots, and the last test covers
 * the second arrangement.
 */
#include <gtest/gtest.h>

#include "project/project_model.h"
#include "project/project_file.h"
#include "test_support.h"

// The key is what follows the last _BOX_, so A_BOX_B_BOX_C1 gives C1 and not B_BOX_C1.
TEST(ProjectModel, CheckboxKeyOfProjectKey) {
  EXPECT_EQ(AppProjectKeyToCheckboxKey("OPT_BOX_XREF"), "XREF");
  EXPECT_EQ(AppProjectKeyToCheckboxKey("OPT_BOX_XREF_TABULAR"), "XREF_TABULAR");
  EXPECT_EQ(AppProjectKeyToCheckboxKey("A_BOX_B_BOX_C1"), "C1");
  // Error 1 means that _BOX_ does not occur. Error 2 means that the rest is empty or holds
  // something other than capitals, digits and underscores.
  struct Bad {
    const char* key;
    const char* text;
  } bad[] = {
      {"OPT_RADIO_XREF_FORMAT", "Internal error:\nAppProjectKeyToCheckboxKey-1"},
      {"OPT_BOX_", "Internal error:\nAppProjectKeyToCheckboxKey-2"},
      {"OPT_BOX_lower", "Internal error:\nAppProjectKeyToCheckboxKey-2"},
      {"OPT_BOX_A-B", "Internal error:\nAppProjectKeyToCheckboxKey-2"},
  };
  for (const auto& b : bad)
    EXPECT_EQ(FatalText([&] { AppProjectKeyToCheckboxKey(b.key); }), b.text) << b.key;
}

TEST(ProjectModel, InitBuildsMapsAndCopiesUnchanged) {
  ProjectFixture f;
  const ProjectStore& p = f.project;
  EXPECT_EQ(p.ProjectKeyToCheckboxKey.at("OPT_BOX_XREF_TABULAR"), "XREF_TABULAR");
  EXPECT_EQ(p.CheckboxKeyToProjectKey.at("COMP_TEST"), "OPT_BOX_COMP_TEST");
  // A radio key has no checkbox of its own, so it stays out of the map instead of causing the
  // error tested above.
  EXPECT_EQ(p.ProjectKeyToCheckboxKey.count("OPT_RADIO_XREF_FORMAT"), 0u);
  EXPECT_EQ(p.DefaultSettings, p.Project);
  EXPECT_EQ(p.SavedProj, p.Project);
  EXPECT_FALSE(AppProjectChangedQuery(p));
}

TEST(ProjectModel, ChangedWhenValueDiffersOrKeyMissingFromSaved) {
  ProjectFixture f;
  f.project.Project["OPT_BOX_USE"] = "1";
  EXPECT_TRUE(AppProjectChangedQuery(f.project));
  f.project.SavedProj = f.project.Project;
  // The value is empty on purpose: a key that SavedProj lacks counts as a change even when there
  // is no text to differ.
  f.project.Project["DATA_ENTRY_EXTRA"] = "";
  EXPECT_TRUE(AppProjectChangedQuery(f.project));
  f.project.SavedProj = f.project.Project;
  // The flag is an entry of the record, so setting it is enough to make the two copies differ, and
  // clearing it makes them equal again.
  AppProjectExternalChangeSet(f.project);
  EXPECT_EQ(f.project.Project["EXTERNAL_CHANGE"], "1");
  EXPECT_TRUE(AppProjectChangedQuery(f.project));
  AppProjectExternalChangeClear(f.project);
  EXPECT_FALSE(AppProjectChangedQuery(f.project));
}

TEST(ProjectModel, DefaultLoadResetsDefaultsKeepsRecordOnlyKeysAndEmptiesTargets) {
  ProjectFixture f;
  int updates = 0;
  f.project.slots.checkboxSpecialUpdateAll = [&] { ++updates; };
  f.project.Project["OPT_BOX_PORTABILITY"] = "1";
  f.project.Project["SWITCH_LIST_DEFINES"] = "A=1";
  // The defaults do not know this key. Loading them overwrites the keys they have and does not
  // empty the record first, so the value stays.
  f.project.Project["DATA_ENTRY_ONLY_HERE"] = "kept";
  ProjectFileListAdd(f.project, {"/src/b.f90", "/src/a.f90"});
  // The list shows no selection while it is off, so it is switched on before a target is selected.
  f.project.targets->SetEnabled(true);
  f.project.targets->Select("SUN");

  AppProjectDefaultLoad(f.project);

  EXPECT_EQ(f.project.Project["OPT_BOX_PORTABILITY"], "0");
  EXPECT_EQ(f.project.Project["SWITCH_LIST_DEFINES"], "");
  EXPECT_EQ(f.project.Project["DATA_ENTRY_ONLY_HERE"], "kept");
  EXPECT_EQ(f.project.Project["FILE_LIST"], "");
  EXPECT_TRUE(ProjectFileListPaths(f.project).empty());
  EXPECT_TRUE(f.project.targets->SelectedNames().empty());
  EXPECT_EQ(updates, 1);
}

TEST(ProjectModel, PlatformDefaultsOfPrinterCommand) {
  ProjectFixture unix(Platform::Unix), windows(Platform::Windows);
  EXPECT_EQ(unix.project.DefaultSettings.at("DATA_ENTRY_PRINTER_CMD"), "|lpr");
  EXPECT_EQ(windows.project.DefaultSettings.at("DATA_ENTRY_PRINTER_CMD"), "");
}

TEST(ProjectModel, FileListMirrorIsSortedAndJoinedBySeparator) {
  ProjectFixture f;
  // The duplicate is dropped and the rest sorted. The joining character is \x01 because a path may
  // contain blanks, as "/a b.f90" does.
  ProjectFileListAdd(f.project, {"/z.f90", "/a b.f90", "/z.f90"});
  EXPECT_EQ(f.project.Project["FILE_LIST"], std::string("/a b.f90\x01/z.f90"));
  EXPECT_EQ(ProjectFileListPaths(f.project), (std::vector<std::string>{"/a b.f90", "/z.f90"}));
}

// With a file list connected, the list is the one copy: the record's FILE_LIST is not kept in
// step with it, yet the unsaved-changes check sees every change of the list, and the write
// and the saved copy take FILE_LIST from the list.
TEST(ProjectModel, FileListOfTheConnectedListIsComparedAndTakenWhenWritten) {
  ProjectFixture f;
  std::vector<std::string> list;
  f.project.slots.fileListAdd = [&list](const std::vector<std::string>& paths) {
    list.insert(list.end(), paths.begin(), paths.end());
  };
  f.project.slots.fileListClear = [&list] { list.clear(); };
  f.project.slots.fileListPaths = [&list] { return list; };
  // Runs again now that the slots are connected, so that the saved state is taken with the empty
  // list in place.
  AppProjectInit(f.project);
  EXPECT_FALSE(AppProjectChangedQuery(f.project));

  ProjectFileListAdd(f.project, {"/src/b.f90", "/src/a.f90"});
  EXPECT_EQ(f.project.Project["FILE_LIST"], "");  // not re-synced on the change
  EXPECT_TRUE(AppProjectChangedQuery(f.project));
  list.clear();
  EXPECT_FALSE(AppProjectChangedQuery(f.project));  // back as saved

  // Changes the list directly, out of order and without ProjectFileListAdd, so the write must
  // fetch the paths itself and sort them for the record.
  list = {"/src/b.f90", "/src/a.f90"};
  const std::string path = f.scratch.path("p.zpk");
  ASSERT_TRUE(AppProjectWrite(f.project, f.diag, path));
  EXPECT_EQ(f.project.Project["FILE_LIST"], std::string("/src/a.f90\x01/src/b.f90"));
  EXPECT_TRUE(AppProjectChangedQuery(f.project));  // written, but the saved copy not yet taken
  // Writing does not mark the project as saved. The caller has to take this copy after a
  // successful write, or the project goes on counting as changed.
  f.project.SavedProj = f.project.Project;
  EXPECT_FALSE(AppProjectChangedQuery(f.project));
  list.pop_back();
  EXPECT_TRUE(AppProjectChangedQuery(f.project));
}
