/*
 * Checks the path functions under the rules of both platforms. Most take the platform as an
 * argument, so the Windows cases run on Unix as plain string work. The PathFsTest cases need real
 * files and directories, and the temp directory tests put a fake system in place of the Windows
 * calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "path.h"
#include "util_test_support.h"

namespace {

constexpr Platform W = Platform::Windows;
constexpr Platform U = Platform::Unix;

// On Unix only a leading slash counts. On Windows a separator must come first or follow the colon:
// C:x and a bare C: are relative to the drive's current directory.
TEST(PathAbsoluteQuery, BothPlatforms) {
  struct Case {
    const char* path;
    Platform p;
    bool absolute;
  } cases[] = {
      {"/x", U, true},        {"x/y", U, false},    {"C:/x", U, false},   {"\\x", U, false},
      {"\\x", W, true},       {"/x", W, true},      {"C:\\x", W, true},   {"c:/x", W, true},
      {"C:x", W, false},      {"x\\y", W, false},   {"AB:\\x", W, true},  {"C:", W, false},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilPathAbsoluteQuery(c.path, c.p), c.absolute) << c.path;
  EXPECT_FATAL(UtilPathAbsoluteQuery("", U), "Internal error: UtilPathAbsoluteQuery");
}

// A directory followed by .. is folded away, as in sub/../x.zpk, but one with the single-letter
// name a is kept together with its dots. A rooted Windows path without a drive takes the drive of
// cwd. Trailing separators go, except where they are the root itself.
TEST(PathAbsoluteCreate, BothPlatforms) {
  struct Case {
    const char* path;
    const char* cwd;
    Platform p;
    const char* out;
  } cases[] = {
      {"sub\\..\\x.zpk", "C:\\work", W, "C:\\work\\x.zpk"},
      {"\\x.zpk", "C:\\work", W, "C:\\x.zpk"},
      {"a\\..\\x.zpk", "C:\\work", W, "C:\\work\\a\\..\\x.zpk"},
      {"./x.zpk", "C:/work//", W, "C:\\work\\x.zpk"},
      {"D:\\other\\", "C:\\work", W, "D:\\other"},
      {"C:\\", "C:\\work", W, "C:\\"},
      {"p1/p2/../../x", "D:\\w", W, "D:\\w\\x"},
      {"sub/../x.zpk", "/home/u", U, "/home/u/x.zpk"},
      {"a/../x.zpk", "/home/u/", U, "/home/u/a/../x.zpk"},
      {"./dir/", "/home/u", U, "/home/u/dir"},
      {"/abs/path/", "/home/u", U, "/abs/path"},
      {"/", "/home/u", U, "/"},
      {"C:x.zpk", "/home/u", U, "/home/u/C:x.zpk"},
      {"odd \\name [$HOME] \"q\".f90", "/home/u", U, "/home/u/odd \\name [$HOME] \"q\".f90"},
      {"caf\xe9.f90", "/d", U, "/d/caf\xe9.f90"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UtilPathAbsoluteCreate({.path = c.path, .cwd = c.cwd, .platform = c.p}), c.out) << c.path;
  }
  // Longer than the 4096 bytes of Linux's PATH_MAX, so a fixed buffer of that size would cut it.
  const std::string longName(5000, 'n');
  EXPECT_EQ(UtilPathAbsoluteCreate({.path = longName, .cwd = "/d", .platform = U}), "/d/" + longName);
}

TEST(PathAbsoluteCreate, MisuseAndUnsupportedForms) {
  EXPECT_FATAL(UtilPathAbsoluteCreate({.path = "C:x.zpk", .cwd = "C:\\work", .platform = W}),
               "Unsupported pathname format:\nC:x.zpk");
  EXPECT_FATAL(UtilPathAbsoluteCreate({.path = "", .cwd = "/d", .platform = U}),
               "Internal error:\nUtilPathAbsoluteCreate: Invalid -path setting");
  EXPECT_FATAL(UtilPathAbsoluteCreate({.path = "C:", .cwd = "C:\\", .platform = W}),
               "Internal error:\nUtilPathAbsoluteCreate: Invalid -path setting");
  EXPECT_FATAL(UtilPathAbsoluteCreate({.path = "x", .cwd = "rel", .platform = U}),
               "Internal error:\nUtilPathAbsoluteCreate: Invalid -cwd setting");
  // This cwd counts as absolute on Windows but names no drive, so it passes the -cwd check and
  // fails at the drive letter.
  EXPECT_FATAL(UtilPathAbsoluteCreate({.path = "x", .cwd = "\\share\\x", .platform = W}),
               "Internal error:\nUtilPathAbsoluteCreate [drive letter]");
}

TEST(PathAbsoluteCreate, DefaultsToTheWorkingDirectory) {
  EXPECT_EQ(UtilPathAbsoluteCreate({.path = "x.zpk", .platform = U}),
            (std::filesystem::current_path() / "x.zpk").string());
}

// Without the extension the name is cut at its first dot after the first character: a.b.c gives a,
// while .profile stays whole. On Windows a drive colon ends the directory part too. Runs of blanks
// shrink to one.
TEST(FileBasenameGet, BothPlatforms) {
  struct Case {
    const char* path;
    bool extension;
    Platform p;
    const char* out;
  } cases[] = {
      {"/a/b/name.f90", false, U, "name"},   {"/a/b/name.f90", true, U, "name.f90"},
      {"a.b.c", false, U, "a"},              {".profile", false, U, ".profile"},
      {".a.b", false, U, ".a"},              {"dir\\x.f", false, U, "dir\\x"},
      {"C:\\dir\\x.f", false, W, "x"},       {"C:x.f", true, W, "x.f"},
      {"c:/d\\e/f g.zpk", false, W, "f g"},  {"/a/my  file.f", true, U, "my file.f"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UtilFileBasenameGet(c.path, {.extension = c.extension, .platform = c.p}), c.out) << c.path;
  }
  // A path that ends in a separator has no file name left, which counts as a mistake of the
  // caller.
  EXPECT_FATAL(UtilFileBasenameGet("/a/b/", {.platform = U}), "Internal error: UtilFileBasenameGet-1");
  EXPECT_FATAL(UtilFileBasenameGet("C:\\a\\", {.platform = W}), "Internal error: UtilFileBasenameGet-1");
}

// The extension starts after the last dot, so x.tar.gz gives gz although the basename would be cut
// at the first. NONE stands for an empty path, a name without a dot and one whose only dot leads
// it. The Windows form is in capitals.
TEST(FileExtGet, BothPlatforms) {
  struct Case {
    const char* path;
    Platform p;
    const char* out;
  } cases[] = {
      {"c:\\old.dir\\readme", W, "DIR\\README"}, {"/a/x.f90", U, "f90"}, {"/a/x.F90", W, "F90"},
      {".profile", U, "NONE"},                   {"", U, "NONE"},        {"noext", W, "NONE"},
      {"/a/x.tar.gz", U, "gz"},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilFileExtGet(c.path, c.p), c.out) << c.path;
}

class PathFsTest : public TempDirTest {};

TEST_F(PathFsTest, FileDirGet) {
  const std::string file = Write("a.zpk", "x");
  EXPECT_EQ(UtilFileDirGet(file), dir_ + "/");
  EXPECT_EQ(UtilFileDirGet(dir_ + "/"), "");
  EXPECT_EQ(UtilFileDirGet(Path("missing.zpk")), "");
  // Without mustexist the file may be missing, but its directory must still exist: the next case,
  // with nodir, gives an empty result.
  EXPECT_EQ(UtilFileDirGet(Path("missing.zpk"), {.mustexist = false}), dir_ + "/");
  EXPECT_EQ(UtilFileDirGet(Path("nodir/missing.zpk"), {.mustexist = false}), "");
  EXPECT_EQ(UtilFileDirGet("a.zpk", {.mustexist = false}), "");
  EXPECT_EQ(UtilFileDirGet(""), "");
  EXPECT_EQ(UtilFileDirGet("\\x\\a.zpk", {.mustexist = false, .platform = W}), "");
  EXPECT_EQ(UtilFileDirGet("C:\\x\\", {.mustexist = false, .platform = W}), "");
}

TEST_F(PathFsTest, PathSearchTakesTheFirstRegularFile) {
  std::filesystem::create_directories(Path("one/tool"));  // a directory of that name is skipped
  std::filesystem::create_directories(Path("two"));
  std::filesystem::create_directories(Path("rel/bin"));
  std::filesystem::create_directories(Path("rel/xx"));
  Write("two/tool", "#!");
  Write("rel/bin/tool", "#!");
  // Blanks around an entry, an empty entry, trailing slashes and a repeated directory must all be
  // tolerated, and the result must not carry the doubled slash.
  const std::string list = " " + Path("one") + " ::" + Path("two") + "//:" + Path("two");
  EXPECT_EQ(UtilPathSearch("tool", {.pathEnv = list, .platform = U}), Path("two/tool"));
  EXPECT_EQ(UtilPathSearch("absent", {.pathEnv = list, .platform = U}), "");

  const auto before = std::filesystem::current_path();
  // From here the relative entry leads to a real tool, so the empty result below shows that the
  // entry was skipped, not that the file was lacking.
  std::filesystem::current_path(dir_);
  const std::string rel = "rel/xx/../bin";
  EXPECT_EQ(UtilPathSearch("tool", {.pathEnv = rel, .platform = U}), "");
  EXPECT_EQ(UtilPathSearch("tool", {.relative = true, .pathEnv = rel, .cwd = dir_, .platform = U}),
            Path("rel/bin/tool"));
  // The Windows list is split at semicolons, which leaves the colon of C:\no alone.
  EXPECT_EQ(UtilPathSearch("tool", {.relative = true, .pathEnv = "C:\\no;rel\\bin", .cwd = "C:\\w", .platform = W}),
            "C:\\w\\rel\\bin\\tool");
  // The working directory belongs to the whole process, so it's put back for the tests that
  // follow.
  std::filesystem::current_path(before);
  EXPECT_FATAL(UtilPathSearch(""), "Internal error: UtilPathSearch");
}

TEST(PathTempGet, UnixIsTmp) {
  SysUnix sys;
  EXPECT_EQ(UtilPathTempGet(sys), "/tmp");
}

TEST(PathTempGet, WindowsForms) {
  FakeSys win9x;
  win9x.win9x = true;
  win9x.env["TEMP"] = "";
  EXPECT_EQ(UtilPathTempGet(win9x), "C:\\");
  EXPECT_EQ(win9x.env["TMP"], "C:\\");

  FakeSys nt;
  // The length of 14 carries the NUL and the text after it into the answer. Everything from the
  // NUL on must be dropped first, then the trailing backslashes.
  nt.tempAnswer = std::string("C:\\Temp\\\\\0junk", 14);
  EXPECT_EQ(UtilPathTempGet(nt), "C:\\Temp");

  FakeSys failed;
  EXPECT_FATAL(UtilPathTempGet(failed), "Error: GetTempPath failed");
  // The call gives a path here, but a directory that can't be used ends in the same error as no
  // answer.
  FakeSys unusable;
  unusable.tempAnswer = "C:\\Gone\\";
  unusable.usable = false;
  EXPECT_FATAL(UtilPathTempGet(unusable), "Error: GetTempPath failed");
}

TEST(PathTempGet, WindowsAnswerCleaning) {
  EXPECT_EQ(UtilPathTempWindowsClean("C:\\"), "C:\\");
  EXPECT_EQ(UtilPathTempWindowsClean("C:\\Temp\\\\"), "C:\\Temp");
  EXPECT_EQ(UtilPathTempWindowsClean(std::string_view("\0C:\\x", 5)), "");
}

}  // namespace
