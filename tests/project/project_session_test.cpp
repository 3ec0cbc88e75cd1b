/*
 * Checks the small naming and path rules around an open project: new names, titles, the recent
 * list, the proposed save name and the starting folder for project files. The functions work on
 * the values passed in, so no project is read or written. The folder choice even receives its disk
 * checks and its warning output as functions, which lets the test decide what exists.
 */
#include "project/project_session.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectNames, CountOverTheWholeRun) {
  ProjectSession s;
  EXPECT_EQ(AppProjectNewNameGet(s), "project1");
  EXPECT_EQ(AppProjectNewNameGet(s), "project2");
  s.ProjIsOpen = false;  // a close does not reset the counter
  EXPECT_EQ(AppProjectNewNameGet(s), "project3");
}

// Both zpk and lst are removed, whatever their case, while other endings stay. Only the last part
// counts, so v1.2.zpk keeps its version dot, and a name that is nothing but .zpk is kept whole
// rather than becoming empty.
TEST(ProjectNames, OnlyTheProjectExtensionGoes) {
  struct Case {
    const char* path;
    Platform p;
    const char* name;
  } cases[] = {
      {"/w/v1.2.zpk", Platform::Unix, "v1.2"},  {"/w/v1.3.ZPK", Platform::Unix, "v1.3"},
      {"/w/demo.lst", Platform::Unix, "demo"},  {"/w/plain", Platform::Unix, "plain"},
      {"/w/a.b.txt", Platform::Unix, "a.b.txt"}, {"/w/.zpk", Platform::Unix, ".zpk"},
      {"C:\\w\\v2.0.zpk", Platform::Windows, "v2.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProjectNameFromPath(c.path, c.p), c.name) << c.path;
}

TEST(ProjectNames, TheTemplateIsShownAsANewProject) {
  ProjectSession s;
  s.ProjIsOpen = true;
  s.ProjFilePath = "/home/u/.btemplate.zpk";
  s.ProjectName = ".btemplate";
  EXPECT_EQ(ProjectTitleName(s, "/home/u/.btemplate.zpk"), "(new)");
  // The whole path is compared, so a file of the same name in another home folder is shown as an
  // ordinary project.
  EXPECT_EQ(ProjectTitleName(s, "/home/v/.btemplate.zpk"), ".btemplate");
  s.ProjFilePath = "/w/heat.zpk";
  s.ProjectName = "heat";
  EXPECT_EQ(ProjectTitleName(s, "/home/u/.btemplate.zpk"), "heat");
}

TEST(RecentProjects, FrontWithoutDuplicatesAndRemoval) {
  std::vector<std::string> recent;
  // Adding /a.zpk a second time moves it to the front instead of repeating it, which gives /a, /b.
  for (const char* p : {"/a.zpk", "/b.zpk", "/a.zpk"}) RecentProjectsFront(recent, p);
  EXPECT_EQ(recent, (std::vector<std::string>{"/a.zpk", "/b.zpk"}));
  EXPECT_TRUE(RecentProjectsRemove(recent, "/b.zpk"));
  EXPECT_FALSE(RecentProjectsRemove(recent, "/b.zpk"));
  EXPECT_EQ(recent, (std::vector<std::string>{"/a.zpk"}));
}

// A name containing "template" in any case is replaced by an empty one. Unix still adds the
// extension and Windows does not, hence ".zpk" against "".
TEST(SaveAsName, TemplateProjectsProposeNoName) {
  struct Case {
    const char* name;
    Platform p;
    const char* expected;
  } cases[] = {
      {"wave", Platform::Unix, "wave.zpk"},   {"wave", Platform::Windows, "wave"},
      {".btemplate", Platform::Unix, ".zpk"}, {"MyTemplate", Platform::Windows, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProjectSaveAsInitialName(c.name, c.p), c.expected);
  EXPECT_EQ(ProjectDialogDirGet("/home/u/p.zpk"), "/home/u");
  EXPECT_EQ(ProjectDialogDirGet("C:\\w\\p.zpk"), "C:\\w");
  // The root keeps its slash, since cutting it off would leave an empty folder.
  EXPECT_EQ(ProjectDialogDirGet("/p.zpk"), "/");
}

TEST(ZpkDirInitial, SettingIsCheckedThenDialogDirectoryThenBrowseDirectory) {
  // The first function answers whether a folder exists and the second whether it may be used. /ro
  // passes the first and fails the second, which is what leads to the privileges warning.
  ZpkDirChecks checks{
      [](const std::string& d) { return d == "/good" || d == "/good/" || d == "/ro" || d == "/last"; },
      [](const std::string& d) { return d != "/ro"; }};
  struct Case {
    // No value means that the setting is absent, which is no reason to warn. A last folder that is
    // gone is also skipped silently; warnings concern the setting alone.
    std::optional<std::string> setting;
    std::string lastDir;
    std::string expected;
    const char* reason;  // nullptr: no warning
  } cases[] = {
      {"/good/", "", "/good", nullptr},
      {std::nullopt, "/last", "/last", nullptr},
      {std::nullopt, "/gone", "/defdir", nullptr},
      {"rel/dir", "/last", "/last", "Not an absolute path"},
      {"/missing", "", "/defdir", "Not a valid directory"},
      {"/ro", "", "/defdir", "Insufficient privileges"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> warnings;
    EXPECT_EQ(ZpkDirInitialChoose(c.setting, c.lastDir, "/defdir", "/home/u/.brask.ini",
                                  Platform::Unix, checks,
                                  [&](const std::string& w) { warnings.push_back(w); }),
              c.expected);
    // Rows with a reason all have a setting, so reading it further down is valid. Leaving here
    // keeps the rows without one away from that.
    if (!c.reason) {
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Ignoring \"default ZPK-file directory\"\nsetting (" + *c.setting +
                               ") inside INI file\n" + c.reason +
                               "\nTo eliminate this message, edit the file:\n"
                               "/home/u/.brask.ini");
  }
}

}  // namespace
