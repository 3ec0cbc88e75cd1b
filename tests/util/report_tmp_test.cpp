#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "report_tmp.h"
#include "util_test_support.h"

namespace {

class ReportTmpTest : public TempDirTest {
 protected:
  Layout ForDir(const std::string& name) {
    Layout l;
    l.ReportTmpDel = true;
    l.UID = static_cast<long>(::geteuid());
    l.ReportTmpDir = Path(name);
    l.ReportTmpBase = l.ReportTmpDir + "/brask";
    return l;
  }
  static unsigned Mode(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFu;
  }
};

TEST_F(ReportTmpTest, CreatedPrivateAndReusedWhenOurs) {
  const Layout l = ForDir("brasktmp1-2");
  ReportTmpDirCreate(l);
  EXPECT_EQ(Mode(l.ReportTmpDir), 0700u);
  ::chmod(l.ReportTmpDir.c_str(), 0755);
  ReportTmpDirCreate(l);
  EXPECT_EQ(Mode(l.ReportTmpDir), 0700u);
}

TEST_F(ReportTmpTest, PlantedEntriesAreRefused) {
  const Layout file = ForDir("planted-file");
  Write("planted-file", "x");
  EXPECT_FATAL(ReportTmpDirCreate(file), "Can't use directory \"" + file.ReportTmpDir +
                                             "\":\nit exists and is not a directory of this user");
  Layout link = ForDir("planted-link");
  std::filesystem::create_directory(Path("elsewhere"));
  std::filesystem::create_directory_symlink(Path("elsewhere"), link.ReportTmpDir);
  EXPECT_THROW(ReportTmpDirCreate(link), UtilFatal);
  Layout other = ForDir("other");
  other.UID += 1;
  std::filesystem::create_directory(other.ReportTmpDir);
  EXPECT_THROW(ReportTmpDirCreate(other), UtilFatal);
}

TEST_F(ReportTmpTest, CleanupRemovesOurReportFilesAndTheDirectory) {
  const Layout l = ForDir("reports");
  ReportTmpDirCreate(l);
  Write("reports/brask.lnt", "x");
  Write("reports/BRASK.XRF", "x");
  const std::string victim = Write("victim", "keep");
  std::filesystem::create_symlink(victim, Path("reports/brask.tre"));
  ReportTmpCleanup(l);
  EXPECT_FALSE(std::filesystem::exists(Path("reports/brask.lnt")));
  EXPECT_FALSE(std::filesystem::exists(Path("reports/BRASK.XRF")));
  EXPECT_EQ(Read(victim), "keep");
  EXPECT_TRUE(std::filesystem::exists(l.ReportTmpDir));  // the link is not ours to delete

  const Layout other = ForDir("mixed");
  ReportTmpDirCreate(other);
  Write("mixed/brask.use", "x");
  ReportTmpCleanup(other);
  EXPECT_FALSE(std::filesystem::exists(other.ReportTmpDir));
}

TEST_F(ReportTmpTest, CleanupLeavesAForeignOrKeptDirectoryAlone) {
  Layout l = ForDir("kept");
  ReportTmpDirCreate(l);
  Write("kept/brask.lnt", "x");
  l.ReportTmpDel = false;
  ReportTmpCleanup(l);
  EXPECT_TRUE(std::filesystem::exists(Path("kept/brask.lnt")));
  l.ReportTmpDel = true;
  l.UID += 1;
  ReportTmpCleanup(l);
  EXPECT_TRUE(std::filesystem::exists(Path("kept/brask.lnt")));
}

}  // namespace
