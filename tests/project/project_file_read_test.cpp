/*
 * Feeds short texts to the project reader and compares what lands in the record, the file list,
 * the target selection, the settings and the dialogs. The usual path goes through ReadText, which
 * puts the text into the fixture's scratch folder and reads it back from there by its full path. A
 * body is normally placed after kMaster, because a text without an accepted format line is refused
 * before its sections count. A read changes the project, the settings and the dialog list
 * together, so table tests build a fresh fixture for each row. The last test gives up exact
 * results and asks just that odd input raises no exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "project/project_file.h"
#include "project/project_text.h"
#include "project/settings_file.h"
#include "worked_example.h"

namespace {

// Ends in a line feed so that a body appended to it starts on a line of its own. Its 31 bytes also
// matter to the size limit test below.
const std::string kMaster = "[master]\nFormat = BRASK_020301\n";

// Reads text as a project file of that name; the dialogs land in the fixture.
bool ReadText(ProjectFixture& f, const std::string& text, const std::string& name = "p.zpk") {
  // The name decides how the text is taken: with the extension lst, in either case, a plain list
  // of paths is accepted. A name with a folder in it, such as p/p.zpk, needs that folder created
  // by the test first.
  const std::string path = f.scratch.path(name);
  FileWrite(path, text);
  return AppProjectRead(f.project, f.settings, f.diag, path);
}

}  // namespace

// The expected record is filled directly, without a read, so a reader mistake cannot show up on
// both sides of the comparison. Running it with LF and with CR LF proves that line ends leave no
// trace in the values.
TEST(ProjectFileRead, WorkedExampleReadsBackToTheSameRecord) {
  ProjectFixture expected;
  WorkedExampleSet(expected.project);
  for (const bool crlf : {false, true}) {
    ProjectFixture f;
    std::string text = WorkedExampleBytes();
    if (crlf) text = TextLineEndsFor(text, true);
    ASSERT_TRUE(ReadText(f, text));
    EXPECT_EQ(f.project.Project, expected.project.Project);
    // List entries are joined by blanks, so the folder that itself contains a blank has to be
    // quoted to remain one entry.
    EXPECT_EQ(f.project.Project["SWITCH_LIST_INCLDIRS"], "/data/wave/include \"/data/shared incs\"");
    EXPECT_EQ(f.project.targets->SelectedNames(), (std::vector<std::string>{"ANSI90", "SUN"}));
    EXPECT_TRUE(f.dialogs.empty());
  }
}

// A row lists just the keys it cares about. Headers are matched by case: [Defines] is no header,
// so it joins the list as an entry and gives "A [Defines] B". Of the flag words, Yes, TRUE and 1
// switch a box on, while y and a quoted "yes" leave it at 0. When the two radio members disagree
// with the one-of-two rule, both on gives XREF_TABULAR and both off gives XREF_FREEFORM, yet the
// boxes keep what the file said.
TEST(ProjectFileRead, SectionsAndLines) {
  struct Case {
    const char* what;
    std::string body;
    // Values follow their key. Dialect and Report color take the first word, so "SUN extra" gives
    // SUN and "Red dark" gives Red. An unknown Language falls back to Automatic, and an empty
    // Printer command becomes |lpr, whereas an empty editor stays empty. A printer command keeps
    // its blanks but ends at a semicolon: "lpr -P x;y" gives "lpr -P x".
    std::map<std::string, std::string> expect;
  } cases[] = {
      {"capitalised header is a line of the section before",
       "[defines]\nA\n[Defines]\nB\n",
       {{"SWITCH_LIST_DEFINES", "A [Defines] B"}}},
      {"call tree roots without hyphen", "[call tree roots]\nmain\nsolve\n",
       {{"SWITCH_LIST_TREE_ROOTS", "main solve"}}},
      {"label spelled Compontent", "[analysis checkboxes]\nCompontent test = Yes\n",
       {{"OPT_BOX_COMP_TEST", "1"}}},
      {"label spelled Component is unknown", "[analysis checkboxes]\nComponent test = Yes\n",
       {{"OPT_BOX_COMP_TEST", "0"}}},
      {"both radio members on", "[cross-reference checkboxes]\nFree-form = Yes\nTabular = Yes\n",
       {{"OPT_RADIO_XREF_FORMAT", "XREF_TABULAR"},
        {"OPT_BOX_XREF_FREEFORM", "1"},
        {"OPT_BOX_XREF_TABULAR", "1"}}},
      {"both radio members off", "[cross-reference checkboxes]\nFree-form = No\nTabular = No\n",
       {{"OPT_RADIO_XREF_FORMAT", "XREF_FREEFORM"},
        {"OPT_BOX_XREF_FREEFORM", "0"},
        {"OPT_BOX_XREF_TABULAR", "0"}}},
      {"checkbox line in any checkbox section, flag words",
       "[my checkboxes]\nHPF = TRUE\nDEBUG=1\nOPENMP = y\nSort USE = \"yes\"\n",
       {{"OPT_BOX_DIRECTIVES_HPF", "1"},
        {"OPT_BOX_DIRECTIVES_DEBUG", "1"},
        {"OPT_BOX_DIRECTIVES_OPENMP", "0"},
        {"OPT_BOX_USE_SORT", "0"}}},
      {"semicolon starts a comment in values and lists",
       "[other settings]\nPrinter command = lpr -P x;y\n[defines]\nA=1;B=2\n",
       {{"DATA_ENTRY_PRINTER_CMD", "lpr -P x"}, {"SWITCH_LIST_DEFINES", "A=1"}}},
      {"empty values", "[other settings]\nExternal editor =\nPrinter command        = \n",
       {{"DATA_ENTRY_EDITOR", ""}, {"DATA_ENTRY_PRINTER_CMD", "|lpr"}}},
      {"None and comment-only list sections",
       "[local messages to disable]\nNONE\n[cross-reference filters]\n; nothing here\n",
       {{"SWITCH_LIST_DISABLE", "76 207 261 176"}, {"SWITCH_LIST_XREFFILT", ""}}},
      {"value rules",
       "[source configuration]\nDialect = SUN extra\nLanguage = X\nSourceformat=Fixed\n"
       "[other settings]\nReport color = Red dark\nPrintcommand=lp -d q\n",
       {{"DATA_ENTRY_DIALECT", "SUN"},
        {"DATA_ENTRY_LANGUAGE", "Automatic"},
        {"DATA_ENTRY_SOURCE_FORMAT", "Fixed"},
        {"DATA_ENTRY_REPORT_COLOR", "Red"},
        {"DATA_ENTRY_PRINTER_CMD", "lp -d q"}}},
      {"tabs, blanks, form feeds and CR-only runs before LF",
       "[source configuration]\f\tDialect\t\t=   CRAY\r\r\n\f\f[misc checkboxes]\r\n  Statistics\t= No \n",
       {{"DATA_ENTRY_DIALECT", "CRAY"}, {"OPT_BOX_STATISTICS", "0"}}},
      {"text before the first header and unknown sections are ignored",
       "Dialect = EPC\n[unknown]\nDialect = HPUX\n[other settings]\nColour = Red\n",
       {{"DATA_ENTRY_DIALECT", "HPUX"}, {"DATA_ENTRY_REPORT_COLOR", "Black"}}},
  };
  for (const auto& c : cases) {
    ProjectFixture f;
    ASSERT_TRUE(ReadText(f, kMaster + c.body)) << c.what;
    for (const auto& [key, value] : c.expect)
      EXPECT_EQ(f.project.Project[key], value) << c.what << ": " << key;
    // A flag of 1 would make the project count as changed, so a project that was just read must
    // come out with 0.
    EXPECT_EQ(f.project.Project["EXTERNAL_CHANGE"], "0");
  }
}

// With "Portability" off the list shows no selection, but the project keeps its targets: a save
// writes them back, and turning portability on selects them again.
TEST(ProjectFileRead, TargetsSurviveWithPortabilityOff) {
  struct Case {
    const char* portability;
    std::vector<std::string> selected;
  } cases[] = {{"Yes", {"ANSI77", "SUN"}}, {"No", {}}};
  for (const auto& c : cases) {
    ProjectFixture f;
    // The target lines come before the Portability line, so the reader must cope with names it
    // meets before it knows whether the list is enabled. Of the four names, sun matches SUN
    // whatever its case, while ANSI and SUNOS match nothing, being a shorter and a longer form of
    // real names. The result has the order ANSI77, SUN, not that of the file.
    ASSERT_TRUE(ReadText(f, kMaster + "[portability target systems]\nsun\nANSI77\nANSI\nSUNOS\n"
                                       "[analysis checkboxes]\nPortability = " +
                                c.portability + "\n"));
    EXPECT_EQ(f.project.targets->SelectedNames(), c.selected) << c.portability;
    EXPECT_NE(ProjectFileCompose(f.project, false).find("[portability target systems]\nANSI77\nSUN\n"),
              std::string::npos)
        << c.portability;
    // Nothing is read again here, so the selection can come back only from targets the project
    // kept while the list was off.
    ProjectTargetsEnable(f.project, true);
    EXPECT_EQ(f.project.targets->SelectedNames(), (std::vector<std::string>{"ANSI77", "SUN"}));
  }
  ProjectFixture f;
  // Without a Portability line the box keeps its default of off and the selection would look empty
  // anyway. The composed text is what shows whether the kept targets are really gone.
  ASSERT_TRUE(ReadText(f, kMaster + "[portability target systems]\nSUN\n"));
  AppProjectDefaultLoad(f.project);  // a new project keeps nothing of the last one
  EXPECT_NE(ProjectFileCompose(f.project, false).find("[portability target systems]\nNone\n"), std::string::npos);
}

TEST(ProjectFileRead, ProjectFilesAreTakenUnchanged) {
  ProjectFixture f;
  // A semicolon inside a path belongs to the name, unlike in [defines], where "A=1;B=2" is cut to
  // "A=1". A line that begins with one is still a comment.
  ASSERT_TRUE(ReadText(f, kMaster + "[project files]\n/src/a b;c.f90\n; comment\n/src/z.f90\n"));
  EXPECT_EQ(ProjectFileListPaths(f.project),
            (std::vector<std::string>{"/src/a b;c.f90", "/src/z.f90"}));
}

// A relative path of a source, an include folder or the preprocessor is taken in the project
// file's folder and lexically normalised; an absolute one stays as it is, and so does a
// preprocessor named without a folder (it is looked for on PATH).
TEST(ProjectFileRead, RelativePathsAreTakenInTheProjectFilesFolder) {
  struct Case {
    const char* what;
    // An empty key means that the file list is compared instead of a record value. An @ in expect
    // marks where the folder goes when something stands before it, such as a quote or -I.
    std::string section, line, key, expect;  // expect: after the project file's folder and "/"
  } cases[] = {
      {"relative source", "project files", "src/main.F90", "", "src/main.F90"},
      {"./ and a dot inside", "project files", "./src/./a.f90", "", "src/a.f90"},
      {"../ up and back", "project files", "../p/lib/../b.f90", "", "b.f90"},
      {"a name with blanks", "project files", "my src/a  b.f90", "", "my src/a  b.f90"},
      {"relative include folder", "include directories", "inc", "SWITCH_LIST_INCLDIRS", "inc"},
      {"include folder with blanks and ..", "include directories", "x/../my incs/",
       "SWITCH_LIST_INCLDIRS", "\"@my incs\""},
      {"include folder after -I", "include directories", "-I../p/inc", "SWITCH_LIST_INCLDIRS", "-I@inc"},
      {"preprocessor path with options", "preprocessor path", "tools/cpp -P -C", "SWITCH_LIST_PREPROC",
       "\"@tools/cpp -P -C\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectFixture f;
    // The project sits one level down, so that ../p/ can leave its folder and come back to it.
    std::filesystem::create_directories(f.scratch.path("p"));
    ASSERT_TRUE(ReadText(f, kMaster + "[" + c.section + "]\n" + c.line + "\n", "p/p.zpk"));
    const std::string folder = f.scratch.path("p");
    if (c.key.empty()) {
      EXPECT_EQ(ProjectFileListPaths(f.project), std::vector<std::string>{folder + "/" + c.expect});
    } else {
      std::string expect = c.expect;
      // An expectation without a mark gets it in front: "inc" becomes "@inc" and then the folder,
      // "/" and "inc". With "-I@inc" the option stays ahead of the folder, as the reader must look
      // behind -I to find the path.
      if (expect.find('@') == std::string::npos) expect = "@" + expect;
      expect.replace(expect.find('@'), 1, folder + "/");
      EXPECT_EQ(f.project.Project[c.key], expect);
    }
  }
  // The counterparts that must not gain the folder. The preprocessor value is still quoted as a
  // whole, because the command and its options form one entry.
  const std::pair<std::string, std::string> unchanged[] = {
      {"[project files]\n/src/a.f90\n", ""},
      {"[include directories]\n/usr/include\n", "SWITCH_LIST_INCLDIRS"},
      {"[preprocessor path]\ncpp -P\n", "SWITCH_LIST_PREPROC"},
  };
  for (const auto& [body, key] : unchanged) {
    SCOPED_TRACE(body);
    ProjectFixture f;
    std::filesystem::create_directories(f.scratch.path("p"));
    ASSERT_TRUE(ReadText(f, kMaster + body, "p/p.zpk"));
    if (key.empty())
      EXPECT_EQ(ProjectFileListPaths(f.project), std::vector<std::string>{"/src/a.f90"});
    else
      EXPECT_EQ(f.project.Project[key], key == "SWITCH_LIST_PREPROC" ? "\"cpp -P\"" : "/usr/include");
  }
}

// The lines of "[project files]", and of a file list, keep the blanks and tabs inside them;
// only those at their ends go. Every other section is still squeezed.
TEST(ProjectFileRead, SourcePathLinesKeepTheirInnerBlanks) {
  // The name picks the kind of file, so the same blank rules are checked in a project section and
  // in a plain list. Quotes are the way to keep a blank at the end: trimming stops at them, and
  // the outer pair is then removed. The header with two blanks shows that headers are squeezed
  // even though the lines under them are not.
  struct Case {
    const char* what;
    std::string text, name;
    std::vector<std::string> paths;
  } cases[] = {
      {"two blanks", kMaster + "[project files]\n/src/two  blanks.f90\n", "p.zpk",
       {"/src/two  blanks.f90"}},
      {"ends trimmed, tab inside kept, CR LF, squeezed header",
       kMaster + "[project  files]\r\n \t/src/a\tb.f90 \t\r\n\f/src/c   d.f90\r\n", "p.zpk",
       {"/src/a\tb.f90", "/src/c   d.f90"}},
      {"quotes keep a blank at the end", kMaster + "[project files]\n\"/src/end blank.f90 \"\n",
       "p.zpk", {"/src/end blank.f90 "}},
      {"file list", "  /src/two  blanks.f90\n\t/src/x   y.f90  \n", "list.lst",
       {"/src/two  blanks.f90", "/src/x   y.f90"}},
  };
  for (const auto& c : cases) {
    ProjectFixture f;
    ASSERT_TRUE(ReadText(f, c.text, c.name)) << c.what;
    EXPECT_EQ(ProjectFileListPaths(f.project), c.paths) << c.what;
  }
  ProjectFixture f;
  // The exception for paths must end at the next header. "X   =  1" is squeezed to "X = 1" and
  // stored as one quoted entry, and the label with extra blanks is still recognised.
  ASSERT_TRUE(ReadText(f, kMaster + "[project files]\n/a  b.f90\n[defines]\nX   =  1\n"
                                    "[source configuration]\nSource   format  =  Fixed\n"));
  EXPECT_EQ(f.project.Project["SWITCH_LIST_DEFINES"], "\"X = 1\"");
  EXPECT_EQ(f.project.Project["DATA_ENTRY_SOURCE_FORMAT"], "Fixed");
}

TEST(ProjectFileRead, FileListOpensAsProjectAndSavesAndReadsAgain) {
  ProjectFixture f;
  // Set away from its default so that the check after the read can tell a reset from a value that
  // was never touched.
  f.project.Project["OPT_BOX_USE"] = "1";
  // Covers blank lines at the start, a last line without a line end and an upper-case extension.
  // The paths come back sorted.
  ASSERT_TRUE(ReadText(f, "\n  \n/src/b.f90\n/src/a.f90", "list.LST"));
  EXPECT_EQ(ProjectFileListPaths(f.project), (std::vector<std::string>{"/src/a.f90", "/src/b.f90"}));
  EXPECT_EQ(f.project.Project["OPT_BOX_USE"], "0") << "defaults are loaded";

  f.project.Project["OPT_BOX_USE"] = "1";
  const std::string path = f.scratch.path("list.LST");
  // The save puts a full project under the list's name. The next read must go by the content,
  // since a plain list of paths could not bring back the box set above.
  ASSERT_TRUE(AppProjectWrite(f.project, f.diag, path));
  const ProjectRecord saved = f.project.Project;
  ProjectFixture again;
  ASSERT_TRUE(AppProjectRead(again.project, again.settings, again.diag, path));
  EXPECT_EQ(again.project.Project, saved);
}

// The wording depends on how far the format line matches. A missing line, an unknown number or a
// code without its underscore gives "Not a valid", and a different tag gives "This isn't a". In
// the last row the Source format line is taken for the format line, so its value Free counts as a
// foreign tag.
TEST(ProjectFileRead, RejectedFilesGiveTheirDialog) {
  struct Case {
    const char* what;
    std::string text;
    const char* dialog;
  } cases[] = {
      {"no format line", "[defines]\nA\n", "Not a valid Kelvane project file"},
      {"empty file", "", "Not a valid Kelvane project file"},
      {"unknown format of our product", "[master]\nFormat = BRASK_020302\n",
       "Not a valid Kelvane project file"},
      {"format code without underscore", "[master]\nformat=BRASK\n",
       "Not a valid Kelvane project file"},
      {"other product's tag", "[master]\nFormat = OTHER_020301\n",
       "This isn't a Kelvane project file"},
      {"source format line is the first format", "[source configuration]\nSource format = Free\n",
       "This isn't a Kelvane project file"},
  };
  for (const auto& c : cases) {
    ProjectFixture f;
    EXPECT_FALSE(ReadText(f, c.text)) << c.what;
    ASSERT_EQ(f.dialogs.size(), 1u) << c.what;
    EXPECT_EQ(f.dialogs[0].kind, DialogKind::Error);
    EXPECT_EQ(f.dialogs[0].text, c.dialog) << c.what;
  }
  // Neither the label nor the code depends on case.
  ProjectFixture lower;
  EXPECT_TRUE(ReadText(lower, "[master]\nformat=brask_020301\n"));
}

TEST(ProjectFileRead, FileProblemsGiveTheFileCheckMessage) {
  ProjectFixture f;
  EXPECT_FALSE(AppProjectRead(f.project, f.settings, f.diag, f.scratch.path("missing.zpk")));
  EXPECT_FALSE(AppProjectRead(f.project, f.settings, f.diag, f.scratch.dir()));
  // The limit is text, as in the settings record, and 20 is below the 31 bytes of kMaster.
  f.project.maxFileReadSize = "20";
  EXPECT_FALSE(ReadText(f, kMaster));
  ASSERT_EQ(f.dialogs.size(), 3u);
  EXPECT_EQ(f.dialogs[0].text, "File is missing or inaccessible");
  EXPECT_EQ(f.dialogs[1].text, "This is a directory");
  EXPECT_EQ(f.dialogs[2].text, "File is too large");
  // A path that is not absolute is treated as a mistake of the caller: it throws and adds no
  // dialog, unlike the three file problems above.
  EXPECT_THROW(AppProjectRead(f.project, f.settings, f.diag, "relative.zpk"), UtilFatal);
}

TEST(ProjectFileRead, MissingRecentProjectLeavesTheRecentList) {
  ProjectFixture f;
  const std::string gone = f.scratch.path("gone.zpk");
  // The missing project stands second, so the check also shows that the entry before it is kept
  // and is written to the INI file as number 0.
  f.settings.RecentProjects = {"/elsewhere.zpk", gone};
  EXPECT_FALSE(AppProjectRead(f.project, f.settings, f.diag, gone));
  EXPECT_EQ(f.settings.RecentProjects, std::vector<std::string>{"/elsewhere.zpk"});
  EXPECT_NE(FileRead(f.settings.iniPath).find("0 = /elsewhere.zpk\n"), std::string::npos);
}

TEST(ProjectFileRead, CompletesGeneralSettingsAndRewritesOnlyWhenOneWasMissing) {
  ProjectFixture f;
  // One setting is given and others are absent, so the read has to fill the gaps without replacing
  // the value that is there.
  f.settings.InitSettings["defaultaddfilefilter"] = "*.f";
  ASSERT_TRUE(ReadText(f, kMaster));
  EXPECT_EQ(f.settings.InitSettings["defaultaddfilefilter"], "*.f");
  EXPECT_EQ(f.settings.InitSettings["showusescanmessage"], "1");
  EXPECT_NE(FileRead(f.settings.iniPath).find("Default Add File filter     = *.f\n"),
            std::string::npos);
  // With the file removed, a rewrite would create it again. The second read finds the settings
  // complete from the first one, so no file may appear.
  std::remove(f.settings.iniPath.c_str());
  ASSERT_TRUE(ReadText(f, kMaster));
  EXPECT_FALSE(std::filesystem::exists(f.settings.iniPath));
}

TEST(ProjectFileRead, SlotsAreCalled) {
  ProjectFixture f;
  int updates = 0, status = 0;
  std::vector<std::string> added;
  f.project.slots.checkboxSpecialUpdateAll = [&] { ++updates; };
  f.project.slots.statusRefresh = [&] { ++status; };
  f.project.slots.fileListAdd = [&](const std::vector<std::string>& p) {
    added.insert(added.end(), p.begin(), p.end());
  };
  // The default load clears the list before the paths of the file arrive, so added ends up holding
  // just what the file named.
  f.project.slots.fileListClear = [&] { added.clear(); };
  ASSERT_TRUE(ReadText(f, kMaster + "[project files]\n/x.f90\n"));
  EXPECT_EQ(added, std::vector<std::string>{"/x.f90"});
  EXPECT_EQ(updates, 2) << "once by the default load, once after reading";
  EXPECT_EQ(status, 1);
}

// No input may crash the reader or make it loop; it answers true or false.
TEST(ProjectFileRead, HostileInputs) {
  // The seed is fixed, so the random bytes are the same in each run and a failure can be repeated.
  std::mt19937 rng(20261214);
  std::string binary(200000, '\0');
  for (char& c : binary) c = static_cast<char>(rng());
  std::string sections;
  // Names repeat after seven, which gives a very large number of headers that open a section
  // already seen.
  for (int i = 0; i < 100000; ++i) sections += "[s" + std::to_string(i % 7) + "]\nx = y\n";
  std::string crOnly = WorkedExampleBytes();
  for (char& c : crOnly)
    if (c == '\n') c = '\r';
  // Texts with a zero byte are built with an explicit length, since a string made from a plain
  // literal would end at that byte. The long runs of one character would expose work that grows
  // with the square of the length.
  const std::string cases[] = {
      "",
      std::string("\0\0\0", 3),
      kMaster + std::string("[defines]\nA\0B\n", 14),
      binary,
      kMaster + binary,
      kMaster + "[defines]\n" + std::string(3000000, 'x') + "\n",
      kMaster + std::string(1000000, ' ') + "=" + std::string(1000000, '\t'),
      kMaster + "[defines]\n\"unclosed quote\n\"\n[other settings]\n\"Printer command = \n",
      kMaster + "[d\xc3\xa9 fines]\nA\n[]\n[[x]]\n[a]b]\n[ ]\nFormat\n=\n",
      kMaster + sections,
      std::string(500000, '['),
      std::string(500000, '=') + "Format",
      "format = " + std::string(2000000, 'B'),
      crOnly,
      kMaster + "[analysis checkboxes]\n=\n==\n\"\"\n\"\n=Yes\nPortability =\n",
      kMaster + "[source configuration]\nLanguage=\nDialect=\nprint command=\nprintcommand\n",
  };
  for (const auto& text : cases) {
    ProjectFixture f;
    // The answer is left unchecked because the rows differ in whether they are accepted. The
    // message shows at most 60 characters, as some texts run to millions.
    EXPECT_NO_THROW(ReadText(f, text)) << text.substr(0, 60);
  }
}
