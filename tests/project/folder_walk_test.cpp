// The folder walk of Add Folder on a real tree: extensions as the compilers read them,
// excluded folders, a link loop, two links to one folder and to one file, odd names and a
// folder that cannot be read.
#include "project/folder_walk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "project/fortran_sources.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

TEST(FortranSources, KindsByExtensionWithCase) {
  struct Case {
    const char* name;
    bool source, fixed, pre;
  };
  const Case cases[] = {{"a.f", true, true, false},      {"a.F", true, true, true},
                        {"d.x/a.fpp", true, true, true},  {"a.f90", true, false, false},
                        {"a.F18", true, false, true},     {"a.F77", false, false, false},
                        {"a.f90.o", false, false, false}, {".f90", false, false, false},
                        {"a.c", false, false, false},     {"noext", false, false, false}};
  for (const Case& c : cases) {
    auto k = FortranSourceKindOf(c.name);
    ASSERT_EQ(k.has_value(), c.source) << c.name;
    if (!k) continue;
    EXPECT_EQ(k->fixedForm, c.fixed) << c.name;
    EXPECT_EQ(k->preprocessed, c.pre) << c.name;
  }
  EXPECT_EQ(FortranSourceExtensions().size(), 19u);
}

TEST(FolderWalk, ExcludePatternsMatchThePathOrAnyName) {
  const std::vector<std::string> p = FolderExcludePatterns("  build*\n\n.git \nsrc/old\r\n");
  EXPECT_EQ(p, (std::vector<std::string>{"build*", ".git", "src/old"}));
  struct Case {
    const char* relative;
    bool excluded;
  };
  const Case cases[] = {{"build", true},         {"a/build-debug/x.f90", true}, {"a/.git", true},
                        {"src/old", true},       {"lib/src/old", false},       {"rebuild/x.f90", false},
                        {"src/older/x.f", false}, {"src/x.f90", false}};
  for (const Case& c : cases) EXPECT_EQ(FolderExcludeQuery(c.relative, p), c.excluded) << c.relative;
  EXPECT_EQ(FolderExcludePatterns(FolderExcludeDefaultText()),
            (std::vector<std::string>{"build*", ".git", "CMakeFiles"}));
}

TEST(FolderWalk, FindsEverySourceOnceAndSkipsExcludedFolders) {
  ScratchDir s;
  const fs::path root = s.dir();
  for (const char* d : {"src/sub", "build/CMakeFiles", ".git", "inc", "locked"}) fs::create_directories(root / d);
  for (const char* f : {"src/a.f90", "src/b.F", "src/sub/c.FOR", "src/sub/d.f08", "src/notes.txt", "src/x.F77",
                        "build/gen.f90", "build/CMakeFiles/t.f90", ".git/h.f90", "inc/[exec rm x] $HOME.f",
                        "inc/two  blanks \"q\" -lead é.f90", "locked/hidden.f90"})
    FileWrite((root / f).string(), "end\n");
  fs::create_directory_symlink("..", root / "src/sub/loop");     // a loop back to src
  fs::create_directory_symlink(root / "src", root / "alias");    // a second way into src
  fs::create_symlink(root / "src/a.f90", root / "inc/link.f90");  // a second name of a.f90
  fs::create_symlink(root / "nowhere.f90", root / "inc/dangling.f90");
  fs::permissions(root / "locked", fs::perms::none);
  const bool root_user = geteuid() == 0;  // root reads every folder

  FolderWalkResult r = FolderWalk(s.dir() + "/", FolderExcludePatterns(FolderExcludeDefaultText()));
  EXPECT_EQ(r.error, "");
  std::vector<std::string> expected = {
      root.string() + "/alias/a.f90",  // "alias" sorts before "src": src is reached through it
      root.string() + "/alias/b.F",
      root.string() + "/alias/sub/c.FOR",
      root.string() + "/alias/sub/d.f08",
      root.string() + "/inc/[exec rm x] $HOME.f",
      root.string() + "/inc/two  blanks \"q\" -lead é.f90",
  };
  if (root_user) expected.push_back(root.string() + "/locked/hidden.f90");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(r.files, expected);
  EXPECT_EQ(r.excluded, 2u);  // build and .git; CMakeFiles lies inside build
  EXPECT_EQ(r.unreadable, root_user ? std::vector<std::string>{} : std::vector<std::string>{root.string() + "/locked"});
  EXPECT_EQ(FolderWalkCountText(r), root_user ? "7 Fortran sources: 1 .f, 1 .F, 1 .FOR, 3 .f90, 1 .f08"
                                              : "6 Fortran sources: 1 .f, 1 .F, 1 .FOR, 2 .f90, 1 .f08");
  fs::permissions(root / "locked", fs::perms::owner_all);

  FolderWalkResult all = FolderWalk(s.dir(), {});
  EXPECT_EQ(all.files.size(), 10u);  // the six, the three excluded before and the one now readable
  EXPECT_EQ(FolderWalk(s.path("nothere"), {}).error, "The folder \"" + s.path("nothere") + "\" cannot be read.");
  EXPECT_EQ(FolderWalkCountText(FolderWalk(s.path("src/sub/loop/sub/loop/sub"), {})), "4 Fortran sources: 1 .F, 1 .FOR, 1 .f90, 1 .f08");  // src through the loop, once
}

}  // namespace
