/*
 * Feeds fixed inputs for each platform to LayoutFill and compares the resulting paths, fonts and
 * flags with literal values. Platform, process id, user id and directories all come in as data, so
 * the Windows column can be checked on Unix.
 */
#include <gtest/gtest.h>

#include "layout.h"
#include "util_test_support.h"

namespace {

LayoutInputs UnixInputs() {
  return {.platform = Platform::Unix, .baseArg = "/opt/kelvane", .cwd = "/home/u/src", .tempDir = "/tmp",
          .home = "/home/u", .probe64 = "x86_64\n", .pid = 4321, .uid = 1000};
}

// The forward slashes and the doubled backslash at the end are there to be cleaned: the base
// becomes C:\Kel\x and the temp prefix C:\Temp\. The probe, home and program files are left unset
// to show the fallbacks.
LayoutInputs WindowsInputs() {
  return {.platform = Platform::Windows, .baseArg = "C:/Kel/x", .cwd = "C:\\Users\\u",
          .tempDir = "C:\\Temp\\\\", .pid = 4321};
}

TEST(Layout, UnixColumn) {
  Layout l;
  LayoutFill(l, UnixInputs());
  // The user and process ids appear in the log and report names, as in 1000-4321, which keeps the
  // files of different users and runs apart in the shared /tmp.
  const std::pair<std::string, std::string> values[] = {
      {l.SysBaseDir, "/opt/kelvane"},
      {l.SysProgDir, "/opt/kelvane/braskgui.dir/main"},
      {l.SysBinDir, "/opt/kelvane/bin"},
      {l.SysHelpDir, "/opt/kelvane/braskgui.dir/help"},
      {l.SysHelpFile, "/opt/kelvane/braskgui.dir/help/index.smhtml"},
      {l.SysIconDir, "/opt/kelvane/braskgui.dir/icons"},
      {l.SysIniFile, "/home/u/.brask.ini"},
      {l.TemplateFile, "/home/u/.btemplate.zpk"},
      {l.SysTempPrefix, "/tmp/"},
      {l.LogFile, "/tmp/brasklog.1000-4321"},
      {l.ReportTmpDir, "/tmp/brasktmp1000-4321"},
      {l.ReportTmpBase, "/tmp/brasktmp1000-4321/brask"},
      {l.DefaultZPK_Dir, "/home/u"},
      {l.ORIGDIR, "/home/u/src"},
      {l.defdir, "/home/u/src"},
      {l.ProgRev, "7.1 64-bit"},
      {l.FontID_TabText_HL, "helvetica 10 italic"},
      {l.FontID_TabDataText, "courier 10 normal"},
      {l.FontID_Filelist, "helvetica 10 normal"},
      {l.PF, ""},
  };
  for (const auto& [got, want] : values) EXPECT_EQ(got, want);
  EXPECT_TRUE(l.IsUNIX);
  EXPECT_FALSE(l.IsWindows);
  EXPECT_TRUE(l.ReportTmpDel);
  EXPECT_TRUE(l.Is64);
  EXPECT_EQ(l.slash, '/');
  EXPECT_EQ(l.DIRSEPENV, ':');
  EXPECT_EQ(l.WaitInterval, 15);
  EXPECT_EQ(l.MAX_FILE_READ_SIZE, 200000000);
}

TEST(Layout, WindowsColumn) {
  Layout l;
  LayoutFill(l, WindowsInputs());
  const std::pair<std::string, std::string> values[] = {
      {l.SysBaseDir, "C:\\Kel\\x"},
      {l.SysProgDir, "C:\\Kel\\x\\main"},
      {l.SysBinDir, "C:\\Kel\\x\\bin"},
      {l.SysHelpDir, "C:\\Kel\\x\\main\\help"},
      {l.SysIconDir, "C:\\Kel\\x\\main\\icons"},
      {l.SysIniFile, "C:\\Kel\\x\\main\\brask.ini"},
      {l.TemplateFile, "C:\\Kel\\x\\main\\template.zpk"},
      {l.SysTempPrefix, "C:\\Temp\\"},
      {l.LogFile, "C:\\Temp\\brask.log"},
      {l.ReportTmpDir, "C:\\Kel\\x\\main/reports"},
      {l.ReportTmpBase, "C:\\Kel\\x\\main/reports/brask"},
      {l.DefaultZPK_Dir, ""},
      {l.ProgRev, "7.1 32-bit"},
      {l.PF, "c:\\progra~1"},
      {l.FontID_Filelist, "Arial 7 normal"},
      {l.FontID_TabText_HL, "Arial 8 italic"},
      {l.FontID_TabDataText, "Courier 9 normal"},
  };
  for (const auto& [got, want] : values) EXPECT_EQ(got, want);
  // The Windows report directory is a fixed one below the program directory, not one made for this
  // process, so it isn't marked for deletion.
  EXPECT_FALSE(l.ReportTmpDel);
  EXPECT_FALSE(l.Is64);
  EXPECT_EQ(l.slash, '\\');
  EXPECT_EQ(l.DIRSEPENV, ';');
  EXPECT_EQ(l.WaitInterval, 50);

  // Fills the same Layout again: the new probe answer and program files directory must replace the
  // earlier results, the latter in lower case.
  LayoutInputs in = WindowsInputs();
  in.programFiles = "C:\\PROGRA~2";
  in.probe64 = "AMD64";
  LayoutFill(l, in);
  EXPECT_EQ(l.PF, "c:\\progra~2");
  EXPECT_EQ(l.ProgRev, "7.1 64-bit");
}

// The prefix ends in exactly one separator, so a file name can be appended directly. A drive root
// already has its one and stays as it is.
TEST(Layout, TempPrefix) {
  struct Case {
    const char* dir;
    Platform p;
    const char* prefix;
  } cases[] = {
      {"/tmp", Platform::Unix, "/tmp/"},          {"/tmp//", Platform::Unix, "/tmp/"},
      {"C:\\Temp\\\\", Platform::Windows, "C:\\Temp\\"}, {"C:/Temp/x", Platform::Windows, "C:\\Temp\\x\\"},
      {"C:\\", Platform::Windows, "C:\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(SysTempPrefixGet(c.dir, c.p), c.prefix) << c.dir;
}

}  // namespace
