// The install tree has the layout the program derives from its install directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "process_run.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPrefix = KELVANE_TEST_PREFIX;

enum class Kind { Dir, File, Program };

struct Entry {
  const char* path;
  Kind kind;
};

// The filesystem calls follow symbolic links, so a link counts as what it points to. A path that
// does not exist gives false for the three kinds.
bool HasKind(const fs::path& p, Kind kind) {
  switch (kind) {
    case Kind::Dir: return fs::is_directory(p);
    case Kind::File: return fs::is_regular_file(p);
    case Kind::Program: return fs::is_regular_file(p) && ::access(p.c_str(), X_OK) == 0;
  }
  return false;
}

// Binary mode keeps the bytes as they are, carriage returns included. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(InstallTree, SkeletonGuiAndSettingsArePresent) {
  const Entry required[] = {
      {"bin", Kind::Dir},
      {"lib", Kind::Dir},
      {"braskgui.dir/main", Kind::Dir},
      {"braskgui.dir/help", Kind::Dir},
      {"braskgui.dir/icons", Kind::Dir},
      {"braskgui.dir/doc", Kind::Dir},
      {"bin/braskgui", Kind::Program},
      {"bin/brask.ini", Kind::File},
  };
  for (const Entry& e : required) EXPECT_TRUE(HasKind(kPrefix / e.path, e.kind)) << e.path;
}

TEST(InstallTree, ProgramsOfOtherAreasAreExecutableWhereInstalled) {
  const char* programs[] = {"kelvane", "bin/qzfs1", "bin/usescan", "bin/seteditor", "braskgui.dir/main/brask"};
  for (const char* p : programs) {
    // A program may be absent from an install; the test objects only to one that is there without
    // being an executable file.
    if (fs::exists(kPrefix / p)) {
      EXPECT_TRUE(HasKind(kPrefix / p, Kind::Program)) << p;
    }
  }
}

TEST(InstallTree, ContentFoldersHoldOnlyTheirKindOfFile) {
  // The help folder holds the pages and their pictures.
  const std::pair<const char*, std::set<std::string>> folders[] = {
      {"braskgui.dir/help", {".smhtml", ".gif"}}, {"braskgui.dir/icons", {".gif"}}, {"braskgui.dir/doc", {".pdf"}}};
  for (const auto& [dir, extensions] : folders) {
    for (const auto& e : fs::directory_iterator(kPrefix / dir)) {
      EXPECT_TRUE(e.is_regular_file()) << e.path();
      // extension() gives the last dot and what follows it, and the comparison minds case:
      // index.smhtml passes in the help folder, a picture ending in .GIF would not.
      EXPECT_TRUE(extensions.count(e.path().extension().string())) << e.path();
    }
  }
}

TEST(InstallTree, HelpPagesAndManualsArePresent) {
  for (const char* p : {"braskgui.dir/help/index.smhtml", "braskgui.dir/help/mainwindow.gif",
                        "braskgui.dir/doc/braskgui.pdf", "braskgui.dir/doc/braskman.pdf"}) {
    EXPECT_TRUE(HasKind(kPrefix / p, Kind::File)) << p;
  }
  // substr(0, 5) of an empty string is an empty string, so an empty manual fails the comparison
  // and does not throw.
  EXPECT_EQ(ReadFile(kPrefix / "braskgui.dir/doc/braskman.pdf").substr(0, 5), "%PDF-");
}

TEST(InstallTree, SettingsFileHasEverySectionAndFontKey) {
  const std::string ini = ReadFile(kPrefix / "bin/brask.ini");
  // A leading line break ties a key to the start of a line, and the blank after a font key keeps a
  // longer name, such as menubarfont, from matching. The last five entries run from line break to
  // line break, so they fix the spacing and the default value as well.
  const char* needed[] = {
      "[fonts]", "[general]", "[recent]",
      "\nconfigtabs ", "\nfilelist ", "\nmenubar ", "\nmenuitems ", "\nreportlabels ",
      "\nreporttext ", "\ntabtext ", "\nhighlight ", "\nballoon ", "\ntextbuttons ",
      "\nDefault ZPK-file directory   = none\n", "\nDefault Add File filter     = *.f90\n",
      "\nShow default Include dialog = 1\n", "\nShow VS integration message = 1\n",
      "\nShow usescan message        = 1\n"};
  for (const char* n : needed) EXPECT_NE(ini.find(n), std::string::npos) << n;
  EXPECT_EQ(ini.find('\r'), std::string::npos);
}

// Test switches stay out of what users run: no installed file names the bootstrap's test
// override, nor does the bootstrap that the installed launcher carries (its dump).
TEST(InstallTree, NoInstalledFileCarriesTheTestOverride) {
  const std::string variable = "KELVANE_TEST_OVERRIDE";
  for (const auto& e : fs::recursive_directory_iterator(kPrefix)) {
    if (!e.is_regular_file()) continue;
    EXPECT_EQ(ReadFile(e.path()).find(variable), std::string::npos) << e.path();
  }
  // The launcher carries the bootstrap encoded, so the byte search above cannot see into it; the
  // dump gives the decoded text.
  ProcessResult dump =
      ProcessRun({(kPrefix / "kelvane").string(), std::string(KELVANE_DUMP_PREFIX) + KELVANE_DUMP_KEY});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // An empty or wrong dump would also lack the variable. Finding a known name first shows that the
  // search below really looks at the bootstrap.
  EXPECT_NE(dump.out.find("GuiStartUnix"), std::string::npos);
  EXPECT_EQ(dump.out.find(variable), std::string::npos);
}

// On a display where no font can be had (here: a font configuration that lists none), the
// installed program ends at start-up with status 1 and says what is wrong, instead of the font
// engine's report from the first widget that needed a font.
TEST(InstalledProgram, DisplayWithoutUsableFontsEndsWithAClearMessage) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
  // The process id keeps test runs that go on at the same time apart.
  const fs::path dir = fs::temp_directory_path() / ("kelvane-nofonts-" + std::to_string(::getpid()));
  fs::create_directories(dir / "home");
  // The configuration names a cache directory but no font directory. The temporary stream closes
  // at the end of this statement, so the file is complete before the program starts.
  std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <cachedir>"
                                    << (dir / "cache").string() << "</cachedir>\n</fontconfig>\n";
  ProcessResult r = ProcessRun({(kPrefix / "kelvane").string(), "-blank"},
                               {{"FONTCONFIG_FILE", (dir / "fonts.conf").string()},
                                {"FONTCONFIG_PATH", std::nullopt},
                                {"HOME", (dir / "home").string()}});
  fs::remove_all(dir);
  EXPECT_EQ(r.status, 1) << r.err;
  // rfind with start 0 can match only at position 0, so this asks whether the error output begins
  // with the message; more text may follow it.
  EXPECT_EQ(r.err.rfind("Error: No usable fonts on this display: the program cannot show any text.\n", 0), 0u)
      << r.err;
  EXPECT_EQ(r.err.find("tooltip"), std::string::npos) << r.err;
}

}  // namespace
