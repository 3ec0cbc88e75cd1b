/*
 * Checks reading and writing of the ini file against real files in a scratch directory. The
 * fixture writes the given bytes and reads them into a settings state and a layout; the tests then
 * compare those, or write the state back and compare the bytes on disk. Fonts go to the layout,
 * general settings and recent projects to the state. The read also sets the state's iniPath, which
 * a later write replaces, so the writing tests begin with a read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "project/settings_file.h"
#include "test_support.h"
#include "util/layout.h"

namespace {

struct SettingsFixture {
  ScratchDir scratch;
  SettingsState s;
  Layout layout;
  SettingsFixture() {
    s.platform = Platform::Unix;
    // Default fonts are loaded before any read, so a font line that is missing or refused leaves a
    // usable value.
    LayoutFontsDefault(layout);
  }
  bool Read(const std::string& bytes) {
    const std::string path = scratch.path("brask.ini");
    FileWrite(path, bytes);
    return AppIniFileRead(s, layout, path);
  }
};

}  // namespace

// Keys match without regard to case, blanks or hyphens: "SHOW VS-INTEGRATION MESSAGE" becomes
// showvsintegrationmessage. Values of none, default or nothing store no setting, quotes are
// stripped, and a # after a blank starts a remark, so the second recent path ends at "with blank".
// CR LF and LF endings both work in one file.
TEST(SettingsFileRead, KeysValuesAndSections) {
  SettingsFixture f;
  ASSERT_TRUE(f.Read(
      "; comment\r\n"
      "[general]\r\n"
      "Default ZPK-file directory   = none\r\n"
      "\tDefault Add File filter =   \"*.f77\"  \r\n"
      "SHOW VS-INTEGRATION MESSAGE = 0 # no notes\r\n"
      "showusescanmessage=default\r\n"
      "# Show default Include dialog = 0\r\n"
      "Show default Include dialog=\r\n"
      "\r\n"
      "[recent]\n"
      "0 = /home/u/a.zpk\n"
      "7 = /home/u/with blank #cut here.zpk\n"
      "x = \"/home/u/quoted.zpk\"\n"
      "[fonts]\n"
      "ConfigurationTabs = helvetica 12 bold\n"
      "highlight = courier 9 italic\n"
      "unknownfont = x\n"
      "[other]\nfoo = bar\n"));
  EXPECT_EQ(f.s.InitSettings,
            (std::map<std::string, std::string>{{"defaultaddfilefilter", "*.f77"},
                                                {"showvsintegrationmessage", "0"}}));
  EXPECT_EQ(f.s.RecentProjects, (std::vector<std::string>{"/home/u/a.zpk", "/home/u/with blank",
                                                          "/home/u/quoted.zpk"}));
  EXPECT_EQ(f.layout.FontID_ConfigTabs, "helvetica 12 bold");
  EXPECT_EQ(f.layout.FontID_TabText_HL, "courier 9 italic");
  EXPECT_EQ(f.layout.FontID_Filelist, "helvetica 10 normal");
  EXPECT_FALSE(AppIniFlagQuery(f.s, "showvsintegrationmessage"));
  EXPECT_FALSE(AppIniFlagQuery(f.s, "showusescanmessage")) << "absent counts as off";
}

// A size far out of range would make the text unreadable: the line keeps the default font.
TEST(SettingsFileRead, FontSizesOutOfRangeKeepTheDefault) {
  SettingsFixture f;
  const std::string before = f.layout.FontID_TabText_HL;
  // Only the size counts: -1000 is refused, while the 1000 inside the braces belongs to the family
  // name and passes.
  ASSERT_TRUE(f.Read("[fonts]\nhighlight = helvetica -1000 italic\nfilelist = {Noto 1000} 11 bold\n"));
  EXPECT_EQ(f.layout.FontID_TabText_HL, before);
  EXPECT_EQ(f.layout.FontID_Filelist, "{Noto 1000} 11 bold");
}

// A section that is split in two is read in both parts, and a lone none is no entry in either kind
// of section.
TEST(SettingsFileRead, NoneOnlySectionAndDefaultValuesMeanNoSetting) {
  SettingsFixture f;
  ASSERT_TRUE(f.Read("[general]\nnone\n[recent]\n None \n[general]\n"
                     "Default ZPK-file directory = default\nShow usescan message = 1\n"));
  EXPECT_EQ(f.s.InitSettings, (std::map<std::string, std::string>{{"showusescanmessage", "1"}}));
  EXPECT_TRUE(f.s.RecentProjects.empty());
  f.Read("[general]\nDefault ZPK-file directory = /home/u/zpk\n");
  EXPECT_EQ(f.s.InitSettings["defaultzpkfiledirectory"], "/home/u/zpk");
}

TEST(SettingsFileRead, UnusableFilesKeepDefaults) {
  SettingsFixture f;
  EXPECT_FALSE(AppIniFileRead(f.s, f.layout, f.scratch.path("missing.ini")));
  // Nine characters and five zero bytes, 14 in all; the explicit length is needed because a plain
  // literal would end at the first zero byte.
  EXPECT_FALSE(f.Read(std::string("[general]\0\0\0\0\0", 14)));
  EXPECT_TRUE(f.s.InitSettings.empty());
  EXPECT_TRUE(f.Read("")) << "an empty file is a text file without settings";
  // A relative path is a fatal error, not a false result as for a missing file.
  EXPECT_THROW(AppIniFileRead(f.s, f.layout, "brask.ini"), UtilFatal);
}

// A value holding a line break would inject lines into the settings file: the write stops
// with a message and the old file stays.
TEST(SettingsFileWrite, ValueWithALineBreakIsNeverWritten) {
  SettingsFixture f;
  ASSERT_TRUE(f.Read("[recent]\n0 = /a\r[general]\n1 = /b.zpk\n"));
  for (const std::string& r : f.s.RecentProjects) EXPECT_EQ(r.find_first_of("\r\n"), std::string::npos);
  // Put straight into the list, past the reader, so that the writer itself has to refuse it.
  f.s.RecentProjects.insert(f.s.RecentProjects.begin(), "/p\n[general]\nDefault Add File filter = *.x");
  const std::string before = FileRead(f.s.iniPath);
  const std::string text = FatalText([&] { AppIniFileWrite(f.s); });
  EXPECT_NE(text.find("contains a line break"), std::string::npos) << text;
  EXPECT_EQ(FileRead(f.s.iniPath), before);
}

TEST(SettingsFileWrite, WrittenFormNineRecentAndFontsCarriedOver) {
  SettingsFixture f;
  std::string recent = "[recent]\n";
  // Twelve entries are read and kept in memory, but only the first nine, 0 to 8, are written.
  for (int i = 0; i < 12; ++i) recent += std::to_string(i) + " = /p/" + std::to_string(i) + ".zpk\n";
  ASSERT_TRUE(f.Read("[fonts]\nhighlight = helvetica 10 italic\n; keep me\n[general]\n"
                     "Default ZPK-file directory = /home/u\nShow usescan message = 0\n" + recent));
  EXPECT_EQ(f.s.RecentProjects.size(), 12u);
  AppIniFileWrite(f.s);
  // Settings without a stored value are written with their defaults, such as *.f90 for the filter.
  // The font section is copied with its comment line and moved behind the others.
  std::string expected =
      "[general]\n"
      "Default ZPK-file directory   = none\n"
      "Default Add File filter     = *.f90\n"
      "Show default Include dialog = 1\n"
      "Show VS integration message = 1\n"
      "Show usescan message        = 0\n"
      "\n"
      "[recent]\n";
  for (int i = 0; i < 9; ++i) expected += std::to_string(i) + " = /p/" + std::to_string(i) + ".zpk\n";
  expected += "\n[fonts]\nhighlight = helvetica 10 italic\n; keep me\n\n";
  EXPECT_EQ(FileRead(f.s.iniPath), expected);

  f.s.platform = Platform::Windows;
  const std::string windows = AppIniFileCompose(f.s);
  EXPECT_EQ(windows.substr(0, 11), "[general]\r\n");
  EXPECT_EQ(windows.substr(windows.size() - 4), "\r\n\r\n");
}

// The main window's geometry is kept in the general section, read back as it was written, and
// the file is rewritten only when it changes.
TEST(SettingsFileWrite, MainWindowGeometryIsKeptAcrossSessions) {
  SettingsFixture f;
  ASSERT_TRUE(f.Read("[general]\nShow usescan message = 0\n"));
  EXPECT_EQ(AppIniMainGeometryGet(f.s), "");
  AppIniMainGeometryRemember(f.s, "1500x1000+30+-4");
  const std::string written = FileRead(f.s.iniPath);
  EXPECT_NE(written.find("Show usescan message        = 0\nMain window geometry        = 1500x1000+30+-4\n\n[recent]"),
            std::string::npos) << written;
  SettingsFixture next;
  ASSERT_TRUE(next.Read(written));
  EXPECT_EQ(AppIniMainGeometryGet(next.s), "1500x1000+30+-4");
  // Replaced by hand, the file shows whether a rewrite took place: any write would wipe this text.
  FileWrite(f.s.iniPath, "changed by hand\n");
  AppIniMainGeometryRemember(f.s, "1500x1000+30+-4");  // unchanged: no rewrite
  EXPECT_EQ(FileRead(f.s.iniPath), "changed by hand\n");
}

// A rewrite that cannot complete (no room to create the file, or no room for its bytes) is a
// fatal error and leaves the old file as it was.
TEST(SettingsFileWrite, FailedRewriteIsFatalAndKeepsOldFile) {
  for (const bool diskFull : {false, true}) {
    if (!diskFull && geteuid() == 0) continue;  // permissions do not bind root
    SettingsFixture f;
    const std::string old = "[general]\nShow usescan message = 0\n[fonts]\nhighlight = x\n";
    ASSERT_TRUE(f.Read(old));
    {
      WriteFailure failure(f.scratch.dir(), diskFull);
      const std::string text = FatalText([&] { AppIniFileWrite(f.s); });
      // rfind with position 0 matches only at the start, so the message must begin with this text;
      // what follows it is left open.
      EXPECT_EQ(text.rfind("Can't create file:\n" + f.s.iniPath + "\n", 0), 0u) << text;
    }
    EXPECT_EQ(FileRead(f.s.iniPath), old);
  }
}
