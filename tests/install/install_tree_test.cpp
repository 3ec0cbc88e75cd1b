// The install tree has the layout the program derives from its install directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kPrefix = KELVANE_TEST_PREFIX;

enum class Kind { Dir, File, Program };

struct Entry {
  const char* path;
  Kind kind;
};

bool HasKind(const fs::path& p, Kind kind) {
  switch (kind) {
    case Kind::Dir: return fs::is_directory(p);
    case Kind::File: return fs::is_regular_file(p);
    case Kind::Program: return fs::is_regular_file(p) && ::access(p.c_str(), X_OK) == 0;
  }
  return false;
}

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
      EXPECT_TRUE(extensions.count(e.path().extension().string())) << e.path();
    }
  }
}

TEST(InstallTree, HelpPagesAndManualsArePresent) {
  for (const char* p : {"braskgui.dir/help/index.smhtml", "braskgui.dir/help/mainwindow.gif",
                        "braskgui.dir/doc/braskgui.pdf", "braskgui.dir/doc/braskman.pdf"}) {
    EXPECT_TRUE(HasKind(kPrefix / p, Kind::File)) << p;
  }
  EXPECT_EQ(ReadFile(kPrefix / "braskgui.dir/doc/braskman.pdf").substr(0, 5), "%PDF-");
}

TEST(InstallTree, SettingsFileHasEverySectionAndFontKey) {
  const std::string ini = ReadFile(kPrefix / "bin/brask.ini");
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

}  // namespace
