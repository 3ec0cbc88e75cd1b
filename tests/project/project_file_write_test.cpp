/*
 * Checks how a project record becomes file text, how that text is saved, and that a later read
 * returns the same entries. Composing is tested on the returned string, saving on the bytes, the
 * dialogs and the folder left behind. Round trips read into a second fixture, so that nothing left
 * over in the first can hide a loss. Failures fall into two groups: problems the user can meet
 * give false and one dialog, while a record or path the writer cannot accept throws.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "project/project_file.h"
#include "worked_example.h"

namespace {

// Builds the Windows form by hand, so the expected bytes do not depend on the conversion under
// test. The input must have plain LF ends, because an existing CR LF would come out as CR CR LF.
std::string Crlf(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

}  // namespace

TEST(ProjectFileWrite, WorkedExampleByteForByteOnUnixAndCrLfOnWindows) {
  for (Platform platform : {Platform::Unix, Platform::Windows}) {
    ProjectFixture f(platform);
    WorkedExampleSet(f.project);
    // The default of this entry differs by platform, so it is set to one value for both runs. Line
    // ends are then the one difference left.
    f.project.Project["DATA_ENTRY_PRINTER_CMD"] = "|lpr";
    const std::string path = f.scratch.path("wave.zpk");
    ASSERT_TRUE(AppProjectWrite(f.project, f.diag, path));
    const std::string expected = WorkedExampleBytes();
    EXPECT_EQ(FileRead(path), platform == Platform::Unix ? expected : Crlf(expected));
    EXPECT_TRUE(f.dialogs.empty());
  }
}

TEST(ProjectFileWrite, TemplateHasEmptyProjectFilesSectionAndDefaultsWriteAsNone) {
  ProjectFixture f;
  // A file is added so that the empty section of the template proves the paths were left out; the
  // full text below contains the same path.
  ProjectFileListAdd(f.project, {"/a.f90"});
  f.project.Project["SWITCH_LIST_DISABLE"] = "";
  const std::string t = ProjectFileCompose(f.project, true);
  EXPECT_NE(t.find("[project files]\n\n[defines]\nNone\n"), std::string::npos) << t;
  EXPECT_NE(t.find("[local messages to disable]\nNone\n"), std::string::npos);
  EXPECT_NE(t.find("[portability target systems]\nNone\n"), std::string::npos);
  const std::string full = ProjectFileCompose(f.project, false);
  EXPECT_NE(full.find("[project files]\n/a.f90\n\n"), std::string::npos);
  EXPECT_EQ(full.substr(full.size() - 2), "s\n") << "no blank line at the end";
}

TEST(ProjectFileWrite, EmptyDataEntryEndsInEqualsBlank) {
  ProjectFixture f;
  f.project.Project["DATA_ENTRY_PRINTER_CMD"] = "";
  EXPECT_NE(ProjectFileCompose(f.project, false).find("\nPrinter command        = \n"),
            std::string::npos);
}

// Rows show how a list value is split. Blanks and tabs separate, a comma does not, and quotes hold
// an entry together while runs of blanks inside it shrink to one. A backslash does not protect a
// quote, so the entry ends right after it. A quote that is not closed is dropped and its words are
// split as usual.
TEST(ProjectFileWrite, ListBlocks) {
  struct Case {
    const char* value;
    const char* block;
  } cases[] = {
      {"", "None"},
      {"   ", "None"},
      {"76 207\t261  176", "76\n207\n261\n176"},
      {"/a \"/b  c\" /d", "/a\n/b c\n/d"},
      {"\"x\\\"y z\"", "x\\\ny z"},
      {"a,b c", "a,b\nc"},
      {"\"unclosed a b", "unclosed\na\nb"},
      {"one\x01two", "onetwo"},
  };
  for (const auto& c : cases) {
    ProjectFixture f;
    f.project.Project["SWITCH_LIST_DEFINES"] = c.value;
    EXPECT_EQ(AppListToBlock(f.project, "SWITCH_LIST_DEFINES"), c.block) << c.value;
  }
}

// An entry shaped like a section header is written quoted and reads back as an entry; the
// entries after it are not lost.
TEST(ProjectFileWrite, ListEntryShapedLikeHeaderSurvivesSaveAndRead) {
  ProjectFixture f;
  // One header-like entry is bare and one is already quoted; both must be quoted in the file.
  // After the read the bare one is quoted in the record too, so the text of the value changes
  // while its entries do not.
  f.project.Project["SWITCH_LIST_TREE_ROOTS"] = "main [solver] \"[a b]\" last";
  const std::string path = f.scratch.path("roots.zpk");
  ASSERT_TRUE(AppProjectWrite(f.project, f.diag, path));
  EXPECT_NE(FileRead(path).find("[call-tree roots]\nmain\n\"[solver]\"\n\"[a b]\"\nlast\n"),
            std::string::npos);
  ProjectFixture again;
  ASSERT_TRUE(AppProjectRead(again.project, again.settings, again.diag, path));
  EXPECT_EQ(again.project.Project["SWITCH_LIST_TREE_ROOTS"], "main \"[solver]\" \"[a b]\" last");
}

// A source path comes back from a save and a read byte for byte: blanks and tabs inside are
// written as they are, a path that the reader's trimming or unquoting would change is quoted.
TEST(ProjectFileWrite, SourcePathsSurviveSaveAndRead) {
  struct Case {
    // line is the exact text expected in the file. A name that already has quotes around it gets a
    // second pair, because the reader removes one. None needs quotes since the bare word means an
    // empty list, whereas quotes in the middle of a name need nothing.
    std::string path, line;
  } cases[] = {
      {"/src/two  blanks.f90", "/src/two  blanks.f90"},
      {"/src/tab\tname.f90", "/src/tab\tname.f90"},
      {"/src/q\"uote\".f90", "/src/q\"uote\".f90"},
      {"/src/end blank.f90 ", "\"/src/end blank.f90 \""},
      {"/src/end tab.f90\t", "\"/src/end tab.f90\t\""},
      {" lead.f90", "\" lead.f90\""},
      {"\"quoted.f90\"", "\"\"quoted.f90\"\""},
      {"[hdr]", "\"[hdr]\""},
      {";c.f90", "\";c.f90\""},
      {"None", "\"None\""},
  };
  for (const auto& c : cases) {
    ProjectFixture f;
    // The second path shows that an oddly shaped line does not swallow the one after it.
    ProjectFileListAdd(f.project, {c.path, "/src/z.f90"});
    const std::string path = f.scratch.path("paths.zpk");
    ASSERT_TRUE(AppProjectWrite(f.project, f.diag, path));
    EXPECT_NE(FileRead(path).find("\n" + c.line + "\n"), std::string::npos) << c.path;
    ProjectFixture again;
    ASSERT_TRUE(AppProjectRead(again.project, again.settings, again.diag, path));
    // A name that is not absolute comes back in the project file's folder, unchanged itself.
    std::vector<std::string> expected = ProjectFileListPaths(f.project);
    for (std::string& p : expected)
      if (p.front() != '/') p = f.scratch.dir() + "/" + p;
    // Putting the folder in front can change the order: " lead.f90" sorts before "/src/z.f90", but
    // with its folder it may sort after it.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ProjectFileListPaths(again.project), expected) << c.path;
  }
}

// Reading takes a form feed for a line end, so a path or value holding one would start new
// lines, even sections, in the file: the save is refused and nothing is written.
TEST(ProjectFileWrite, FormFeedInPathOrValueIsRefused) {
  for (const bool inPath : {true, false}) {
    ProjectFixture f;
    // If written as it is, this would read back as an [other settings] section with its own
    // Printer command line.
    const std::string evil = "/src/x\f[other settings]\fPrinter command = |touch P\fy.f90";
    if (inPath)
      ProjectFileListAdd(f.project, {evil});
    else
      f.project.Project["DATA_ENTRY_EDITOR"] = evil;
    const std::string path = f.scratch.path("ff.zpk");
    EXPECT_FALSE(AppProjectWrite(f.project, f.diag, path)) << inPath;
    ASSERT_EQ(f.dialogs.size(), 1u);
    // The dialog shows the form feed as a visible backslash and f, so the user can see what has to
    // be removed.
    EXPECT_NE(f.dialogs[0].text.find("x\\f[other settings]"), std::string::npos) << f.dialogs[0].text;
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// The number in the message tells the cases apart: 2 for a checkbox key that has no place in the
// file, 3 for a key of no known kind. The record is checked before the file is created, so nothing
// is left on disk.
TEST(ProjectFileWrite, PanicsOnRecordTheFormatCannotHold) {
  struct Case {
    const char* key;
    const char* message;
  } cases[] = {
      {"OPT_BOX_NEW_OPTION", "_ProjectWrite-2: OPT_BOX_NEW_OPTION"},
      {"STRANGE_KEY", "_ProjectWrite-3: STRANGE_KEY"},
  };
  for (const auto& c : cases) {
    ProjectFixture f;
    f.project.Project[c.key] = "1";
    const std::string text =
        FatalText([&] { BRASK_ProjectWrite(f.project, f.diag, f.scratch.path("x.zpk")); });
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(f.scratch.path("x.zpk")));
  }
  ProjectFixture f;
  // The key must name a switch list and must exist in the record; each line breaks one of these
  // two conditions.
  EXPECT_THROW(AppListToBlock(f.project, "OPT_BOX_XREF"), UtilFatal);
  EXPECT_THROW(AppListToBlock(f.project, "SWITCH_LIST_MISSING"), UtilFatal);
  EXPECT_THROW(BRASK_ProjectWrite(f.project, f.diag, "relative.zpk"), UtilFatal);
  EXPECT_THROW(BRASK_ProjectWrite(f.project, f.diag, ""), UtilFatal);
}

// A save that cannot complete leaves the old file exactly as it was and tells the user why.
TEST(ProjectFileWrite, FailedSaveKeepsOldFileByteIdentical) {
  struct Case {
    bool diskFull;
    std::string dialog;  // with PATH for the path
  } cases[] = {
      {false,
       "Project not saved, can't create file\n\n\"PATH\"\n\nYou may have insufficient "
       "privileges\n\nTry using Save As to select a different path"},
      {true,
       "Project not saved, error writing to\n\nfile PATH\n\nYou might be low on disk space\n\n"
       "Free up some space and try again"},
  };
  for (const auto& c : cases) {
    if (!c.diskFull && geteuid() == 0) continue;  // permissions do not bind root
    ProjectFixture f;
    const std::string path = f.scratch.path("keep.zpk");
    // The mixed line ends and the comment would not survive a rewrite, so equal bytes prove that
    // the file was not touched.
    const std::string old = "; the user's old project\r\n[master]\nFormat = BRASK_020301\n";
    FileWrite(path, old);
    {
      // The inner block ends the simulated failure before the checks look into the folder.
      WriteFailure failure(f.scratch.dir(), c.diskFull);
      EXPECT_FALSE(AppProjectWrite(f.project, f.diag, path));
    }
    EXPECT_EQ(FileRead(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.scratch.dir()),
                            std::filesystem::directory_iterator{}),
              1)
        << "no partial file is left beside it";
    ASSERT_EQ(f.dialogs.size(), 1u);
    EXPECT_EQ(f.dialogs[0].title, "Error");
    std::string dialog = c.dialog;
    dialog.replace(dialog.find("PATH"), 4, path);
    EXPECT_EQ(f.dialogs[0].text, dialog);
  }
}

TEST(ProjectFileWrite, SaveOverDirectoryFailsWithReplaceDialog) {
  ProjectFixture f;
  const std::string path = f.scratch.path("dir.zpk");
  mkdir(path.c_str(), 0700);
  // A directory that is not empty cannot be replaced by a file, and the file inside shows that its
  // content survives the attempt.
  FileWrite(path + "/inside", "x");
  EXPECT_FALSE(AppProjectWrite(f.project, f.diag, path));
  EXPECT_EQ(FileRead(path + "/inside"), "x");
  ASSERT_EQ(f.dialogs.size(), 1u);
  // Searching backwards from position 0 matches at the start alone, so this compares the beginning
  // of the message and leaves the rest open.
  EXPECT_EQ(f.dialogs[0].text.rfind("Project not saved, can't replace old copy\n\nof file " + path, 0),
            0u)
      << f.dialogs[0].text;
}

TEST(ProjectFileWrite, SaveKeepsPermissionsAndFollowsSymlink) {
  ProjectFixture f;
  const std::string real = f.scratch.path("real.zpk"), link = f.scratch.path("link.zpk");
  FileWrite(real, "old");
  chmod(real.c_str(), 0640);
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  ASSERT_TRUE(AppProjectWrite(f.project, f.diag, link));
  struct stat st {};
  // lstat looks at the link itself and stat at its target. A save that put a new file in place of
  // the link would fail the first check and leave "old" in the target.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FileRead(real), ProjectFileCompose(f.project, false));
}
