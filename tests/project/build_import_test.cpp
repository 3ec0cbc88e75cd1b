// Reading a build into a project: the JSON reader, the shell-style split of a compile
// command, the compiler options, the compile database and the plan that merges it into a
// project, down to the project file written and read back.
#include "project/build_import.h"

#include <gtest/gtest.h>

#include "base/text_lines.h"
#include "project/compiler_flags.h"
#include "project/json_reader.h"
#include "project/project_file.h"
#include "project/settings_file.h"
#include "test_support.h"

namespace {

// Follows compile commands from raw text to project settings, layer by layer, so that a fault
// shows in the lowest test that covers it. Each layer reports trouble its own way: the JSON
// reader, the word splitter and the import give an error text, the option parser collects
// problems, and the plan lists what it left out. Two tests share kDatabase, and their expected
// counts, orders and majority values all depend on its entries, so a change there touches both.
// The last test carries a plan through a saved project file.
TEST(JsonReader, ReadsValuesAndRefusesFaultsWithTheirPlace) {
  JsonReadResult r = JsonRead("\xEF\xBB\xBF [ {\"a\": \"x\\u00e9\\ud83d\\ude00\\n\\\"\", \"n\": -1.5e3,"
                              " \"t\": true, \"z\": null, \"a\": \"last\"}, [] ]");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.value.items.size(), 2u);
  const JsonValue& o = r.value.items[0];
  // Both members named "a" stay in the list in their written order; Member is what prefers the
  // later one.
  EXPECT_EQ(o.members[0].value.text, "x\xC3\xA9\xF0\x9F\x98\x80\n\"");
  EXPECT_EQ(o.Member("a")->text, "last");  // a repeated name: the last one
  // A number keeps its spelling as text, so nothing is rounded or reformatted.
  EXPECT_EQ(o.Member("n")->text, "-1.5e3");
  EXPECT_TRUE(o.Member("t")->boolean);
  EXPECT_EQ(o.Member("missing"), nullptr);
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"", "the text ends where a value should be at line 1, column 1"},
      {"[1,\n 2", "the text ends inside an array at line 2, column 3"},
      {"[1] x", "text after the end of the JSON value at line 1, column 5"},
      {"{\"a\" 1}", "\":\" expected after a member name at line 1, column 6"},
      {"{a:1}", "a member name in double quotes expected at line 1, column 2"},
      {"\"ab", "the text ends inside a string at line 1, column 4"},
      {"\"a\tb\"", "a control character inside a string at line 1, column 3"},
      {"\"\\x\"", "unknown escape \"\\x\" in a string at line 1, column 4"},
      {"\"\\ud800\"", "a lone surrogate in a string at line 1, column 8"},
      {"01", "text after the end of the JSON value at line 1, column 2"},
      {"tru", "unknown word at line 1, column 1"},
      {"-", "not a JSON value at line 1, column 1"},
      {std::string(kJsonMaxDepth + 1, '[') + std::string(kJsonMaxDepth + 1, ']'),
       "values nested more than 64 deep at line 1, column 65"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonRead(c.text).error, c.error) << c.text;
  // The limit itself is allowed: 64 open brackets are read, and the 65th is refused at its own
  // column.
  EXPECT_EQ(JsonRead(std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']')).error, "");
}

TEST(ShellWords, SplitsAsAShellWithoutExpanding) {
  struct Case {
    std::string command;
    std::vector<std::string> words;
    std::string error;
  };
  // Quoted and bare pieces that touch form one word, so 'it''s' gives its, while '' alone gives an
  // empty word. Inside double quotes a backslash escapes "$" and the quote but stays in front of
  // "x". A backslash before a line end vanishes with it, which joins "one" and "two". $HOME stays
  // as written because nothing is expanded.
  const Case cases[] = {
      {"f95  -I'/a b' -DX=\"1 2\"\t-c\n x.f90", {"f95", "-I/a b", "-DX=1 2", "-c", "x.f90"}, ""},
      {"a\\ b 'it''s' \"\\$HOME \\\" \\x\" $HOME", {"a b", "its", "$HOME \" \\x", "$HOME"}, ""},
      {"-D'S=\"q\"' ''", {"-DS=\"q\"", ""}, ""},
      {"one\\\ntwo", {"onetwo"}, ""},
      {"f95 'x", {}, "a single quote is not closed"},
      {"f95 \"x", {}, "a double quote is not closed"},
  };
  for (const Case& c : cases) {
    ShellWords w = ShellWordsSplit(c.command);
    EXPECT_EQ(w.error, c.error) << c.command;
    // For a command with an open quote just the error is compared; the words split before the
    // fault are not part of the contract tested here.
    if (c.error.empty()) {
      EXPECT_EQ(w.words, c.words) << c.command;
    }
  }
}

TEST(CompilerFlags, ReadsFoldersSymbolsAndPreprocessing) {
  // Values come both attached, as in "-Jm2", and as the next argument, as in "-J" "mods". An
  // option that takes a value has to consume it, or "x.f90" after "-o" would be listed as a
  // source.
  CompilerFlags f = CompilerFlagsParse({"/usr/bin/f95", "-I", "inc", "-I/abs", "-isystem", "/sys", "-isystem/sys2",
                                        "-J", "mods", "-module", "/intel", "-Jm2", "-DA", "-D", "B=2", "-DC=",
                                        "-UD", "-U", "E", "-o", "x.f90", "-MF", "dep.d", "-O2", "-Wall",
                                        "-c", "-x", "f95-cpp-input", "/src/main.F90", "-ffree-form"});
  // Module folders from -J and -module join the -I and -isystem folders in one list, in command
  // order and not grouped by option.
  EXPECT_EQ(f.includeDirs, (std::vector<std::string>{"inc", "/abs", "/sys", "/sys2", "mods", "/intel", "m2"}));
  // "-DA" has no value while "-DC=" has an empty one; the two must stay distinct so that each can
  // be written back as it was given.
  EXPECT_EQ(f.defines, (std::vector<CompilerSymbol>{{"A", std::nullopt}, {"B", "2"}, {"C", ""}}));
  EXPECT_EQ(f.undefines, (std::vector<std::string>{"D", "E"}));
  EXPECT_EQ(f.sources, (std::vector<std::string>{"/src/main.F90"}));  // the -o argument is no source
  EXPECT_TRUE(f.preprocess);
  struct Case {
    std::vector<std::string> args;
    bool preprocess, noPreprocess;
  };
  // Both flags false means that no option spoke about preprocessing, which differs from an
  // explicit "-nocpp". When "-nocpp" follows "-cpp", the later one holds.
  const Case cases[] = {{{"f95", "-cpp"}, true, false}, {{"ifort", "-fpp"}, true, false},
                        {{"f95", "-cpp", "-nocpp"}, false, true}, {{"f95", "-c", "a.f"}, false, false}};
  for (const Case& c : cases) {
    CompilerFlags p = CompilerFlagsParse(c.args);
    EXPECT_EQ(p.preprocess, c.preprocess) << c.args.back();
    EXPECT_EQ(p.noPreprocess, c.noPreprocess) << c.args.back();
  }
  // "-U" takes the next argument whatever it looks like, so "-I" is reported as a bad symbol name
  // and not as an include option without its folder: two problems, not three.
  CompilerFlags bad = CompilerFlagsParse({"f95", "-D1X", "-U", "-I"});
  EXPECT_EQ(bad.problems, (std::vector<std::string>{"-D with an invalid symbol name \"1X\"",
                                                    "-U with an invalid symbol name \"-I\""}));
}

// A database with both forms of entry, relative paths, a C entry, symbols that disagree and
// paths with blanks, quotes, a leading "-" and non-ASCII letters.
const char* kDatabase = R"([
  {"directory": "/b/one", "command": "/usr/bin/f95 -DUSE_X=1 -DMODE=2 -I../inc -I'/src/my inc' -J mods -c ../src/a.f90 -o a.o", "file": "../src/a.f90"},
  {"directory": "/b/one", "arguments": ["/usr/bin/f95", "-DUSE_X=1", "-DMODE=3", "-I/src/ünï", "-c", "/src/-odd \"q\".F"], "file": "/src/-odd \"q\".F"},
  {"directory": "/b/two", "command": "f95 -DMODE=3 -DMODE=2 -UOLD -cpp -c /src/b.f", "file": "/src/b.f"},
  {"directory": "/b/two", "command": "cc -DC_ONLY -c x.c", "file": "x.c"},
  {"directory": "/b/one", "command": "/usr/bin/f95 -DUSE_X=1 -c ../src/a.f90", "file": "../src/a.f90"}
])";

TEST(BuildImport, ReadsFortranEntriesWithMajorityValues) {
  BuildImport b = BuildImportFromDatabase(kDatabase);
  ASSERT_EQ(b.error, "");
  EXPECT_EQ(b.entries, 5u);
  // The C entry counts in entries but adds nothing else, so C_ONLY is missing from the symbols
  // below.
  EXPECT_EQ(b.fortranEntries, 4u);
  // Relative paths are resolved against the entry's own directory: "../src/a.f90" from "/b/one" is
  // "/b/src/a.f90". The last entry names that file again, so four Fortran entries give three
  // files, in order of first appearance.
  EXPECT_EQ(b.files, (std::vector<std::string>{"/b/src/a.f90", "/src/-odd \"q\".F", "/src/b.f"}));
  EXPECT_EQ(b.includeDirs, (std::vector<std::string>{"/b/inc", "/src/my inc", "/b/one/mods", "/src/ünï"}));
  ASSERT_EQ(b.defines.size(), 2u);
  EXPECT_EQ(b.defines[0].name, "USE_X");
  EXPECT_EQ(b.defines[0].value, "1");
  // An entry that does not mention a symbol is no disagreement: the third entry lacks USE_X, yet
  // there are no rival values to list.
  EXPECT_TRUE(b.defines[0].values.empty());
  // MODE: 2 in the first entry, 3 in the second, and 2 in the third (its last -D): 2 wins.
  EXPECT_EQ(b.defines[1].value, "2");
  EXPECT_EQ(b.defines[1].values,
            (std::vector<std::pair<std::optional<std::string>, std::size_t>>{{"2", 2}, {"3", 1}}));
  EXPECT_EQ(b.undefines, (std::vector<std::string>{"OLD"}));
  EXPECT_EQ(b.preprocessedFiles, 2u);  // ".F" by its extension, b.f by -cpp
}

TEST(BuildImport, BadDatabasesNameTheProblemAndTheEntry) {
  struct Case {
    std::string json, error;
  };
  // Entries are numbered from 1, and the file name is added once it is known. A valid first entry
  // does not help: the bad second one still gives the whole database an error. A fault in "file"
  // is reported before a missing command, as the entry with 7 shows.
  const Case cases[] = {
      {"not json", "The file is not JSON: unknown word at line 1, column 1."},
      {"{\"file\": \"a.f90\"}", "The file holds an object, not a list of compile entries."},
      {"[{\"directory\": \"/b\", \"file\": \"/a.f90\", \"command\": \"f95\"}, 3]", "Entry 2 is a number, not an object."},
      {"[{\"directory\": \"/b\", \"command\": \"f95 -c a.f90\"}]", "Entry 1 has no \"file\"."},
      {"[{\"directory\": \"/b\", \"file\": 7}]", "Entry 1: \"file\" is a number, not a string."},
      {"[{\"directory\": \"/b\", \"file\": \"a.f90\"}]", "Entry 1 (\"a.f90\") has neither \"command\" nor \"arguments\"."},
      {"[{\"directory\": \"/b\", \"file\": \"a.f90\", \"command\": \"f95 -I'x -c a.f90\"}]",
       "Entry 1 (\"a.f90\"): in its command a single quote is not closed."},
      {"[{\"directory\": \"/b\", \"file\": \"a.f90\", \"arguments\": \"f95\"}]",
       "Entry 1 (\"a.f90\"): \"arguments\" is a string, not a list."},
      {"[{\"directory\": \"/b\", \"file\": \"a.f90\", \"arguments\": [\"f95\", 1]}]",
       "Entry 1 (\"a.f90\"): an argument is a number, not a string."},
      {"[{\"file\": \"a.f90\", \"command\": \"f95\"}]",
       "Entry 1 (\"a.f90\"): the file is relative, and the entry has no \"directory\"."},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildImportFromDatabase(c.json).error, c.error) << c.json;
}

TEST(BuildImport, ACommandLineGivesFoldersAndSymbols) {
  BuildImport b = BuildImportFromCommandLine("gfortran -cpp -Dpi=3.14 -I ../inc -I\"/with blank\" -c x.F90", "/w/src");
  ASSERT_EQ(b.error, "");
  // The second argument is the folder the command ran in, so "../inc" from "/w/src" becomes
  // "/w/inc"; the absolute folder stays as it is.
  EXPECT_EQ(b.includeDirs, (std::vector<std::string>{"/w/inc", "/with blank"}));
  ASSERT_EQ(b.defines.size(), 1u);
  EXPECT_EQ(CompilerSymbolText({b.defines[0].name, b.defines[0].value}), "pi=3.14");
  EXPECT_EQ(b.preprocessedFiles, 1u);
  // A pasted command brings settings but no files, although its source was just counted as
  // preprocessed.
  EXPECT_TRUE(b.files.empty());
  EXPECT_EQ(BuildImportFromCommandLine("f95 -I'x", "/").error, "In the command line a single quote is not closed.");
  EXPECT_EQ(BuildImportFromCommandLine("  ", "/").error, "The command line is empty.");
}

TEST(BuildImport, PlanMergesIntoTheProjectAndLeavesOutWhatItCannotKeep) {
  BuildImport b = BuildImportFromDatabase(kDatabase);
  // The present project overlaps the import on purpose: one file, one folder, one undefined symbol
  // and a MODE with another value, next to entries the import does not know and must keep.
  ImportProjectNow now{.files = {"/src/b.f"},
                       .missing = {},
                       .includeList = "/b/inc /old",
                       .definesList = "MODE=9 KEEP \"SP=a b\"",
                       .undefinesList = "OLD",
                       .preprocessor = false};
  ImportPlan plan = ImportPlanMake(b, now);
  EXPECT_EQ(plan.newFiles, (std::vector<std::string>{"/b/src/a.f90", "/src/-odd \"q\".F"}));
  EXPECT_EQ(plan.knownFiles, 1u);
  // Present folders keep their place and "/b/inc" is not added twice; new ones follow in import
  // order. The folder with a blank is put in double quotes, because the list is split at blanks
  // outside quotes.
  EXPECT_EQ(plan.includeList, "/b/inc /old \"/src/my inc\" /b/one/mods /src/ünï");
  // An imported value replaces the old one where it stands, so MODE=9 turns into MODE=2 at the
  // front, while the new USE_X goes to the end.
  EXPECT_EQ(plan.definesList, "MODE=2 KEEP \"SP=a b\" USE_X=1");
  EXPECT_EQ(plan.undefinesList, "OLD");
  EXPECT_TRUE(plan.preprocessor);
  EXPECT_TRUE(plan.leftOut.empty());

  // The single quotes are removed by the word splitter, so the double quotes and the two blanks
  // reach the plan as part of the names. The list form cannot carry them, so those items are
  // dropped and named in leftOut, while OK=1 still goes in.
  BuildImport odd = BuildImportFromCommandLine("f95 '-I/a\"q' '-I/two  blanks' '-DS=\"v\"' -DOK=1", "/");
  ImportPlan oddPlan = ImportPlanMake(odd, {});
  EXPECT_EQ(oddPlan.includeList, "");
  EXPECT_EQ(oddPlan.definesList, "OK=1");
  EXPECT_EQ(oddPlan.leftOut, (std::vector<std::string>{
                                 "The include folder \"/a\"q\" (it holds a double quote)",
                                 "The include folder \"/two  blanks\" (it holds blanks that the list form squeezes)",
                                 "The symbol \"S=\"v\"\" (it holds a double quote)"}));
  const std::string summary = ImportSummaryText(b, plan, true);
  EXPECT_NE(summary.find("Files to add: 2 (1 more already in the project)\n"), std::string::npos) << summary;
  // The summary shows the votes behind a contested value, so the user can see that "2" won by two
  // entries to one.
  EXPECT_NE(summary.find("MODE=2   (entries disagree: \"2\" in 2, \"3\" in 1; used \"2\")"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("Preprocessor: on (2 preprocessed files)"), std::string::npos) << summary;
}

// What the plan sets survives the project file: written, read back, the same values, and
// the analyzer's view of the lists (split at blanks outside double quotes) gives each folder
// and symbol whole.
TEST(BuildImport, PlannedListsSurviveSaveAndReopen) {
  ProjectFixture f;
  BuildImport b = BuildImportFromCommandLine(
      "f95 '-I/src/my inc' -I/src/ünï '-I/src/-lead' -DNAME='a b' -DPLAIN -c x.f90", "/");
  // An empty project state, so the lists written to the file hold nothing but what came from the
  // command.
  ImportPlan plan = ImportPlanMake(b, {});
  f.project.Project["SWITCH_LIST_INCLDIRS"] = plan.includeList;
  f.project.Project["SWITCH_LIST_DEFINES"] = plan.definesList;
  const std::string path = f.scratch.path("import.zpk");
  ASSERT_TRUE(AppProjectWrite(f.project, f.diag, path));
  // A second fixture shares no state with the first, so the values checked below can have come
  // from the written file alone.
  ProjectFixture g;
  AppIniDefaultsFill(g.settings);
  ASSERT_TRUE(AppProjectRead(g.project, g.settings, g.diag, path));
  EXPECT_EQ(g.project.Project["SWITCH_LIST_INCLDIRS"], "\"/src/my inc\" /src/ünï /src/-lead");
  // The quotes go around the whole symbol and not just its value: the shell form NAME='a b' is
  // stored as "NAME=a b".
  EXPECT_EQ(g.project.Project["SWITCH_LIST_DEFINES"], "\"NAME=a b\" PLAIN");
  // Splitting takes the quotes off again and gives back three folders; a plain split at blanks
  // would cut "/src/my inc" in two.
  EXPECT_EQ(TextCommandWords(g.project.Project["SWITCH_LIST_INCLDIRS"], " \t"),
            (std::vector<std::string>{"/src/my inc", "/src/ünï", "/src/-lead"}));
}

}  // namespace
