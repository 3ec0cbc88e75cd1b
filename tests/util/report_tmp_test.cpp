/*
 * Tests the life of the private report directory: making it, refusing entries that aren't this
 * user's, and removing it at the end or after a killed run. ReportTmpDirCreate works on the name
 * already in the Layout, while ReportTmpDirMake chooses the name and first sweeps out leftovers.
 * Owner, file type and process id decide what may be used or deleted, so the tests set up links,
 * foreign owners and dead processes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "report_tmp.h"
#include "util_test_support.h"

namespace {

class ReportTmpTest : public TempDirTest {
 protected:
  // Names the directory directly, so creation and cleanup can be tried without ReportTmpDirMake
  // choosing a name. UID must be the effective user, since that is who owns what the test creates.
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
    // lstat shows a link itself and not its target. The failure value has bits outside 07777, so
    // it can't equal a real mode.
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFFu;
  }
};

TEST_F(ReportTmpTest, CreatedPrivateAndReusedWhenOurs) {
  const Layout l = ForDir("brasktmp1-2");
  ReportTmpDirCreate(l);
  EXPECT_EQ(Mode(l.ReportTmpDir), 0700u);
  ::chmod(l.ReportTmpDir.c_str(), 0755);
  // A directory of ours that already exists is accepted, and its mode is brought back from 0755 to
  // 0700.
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
  // Stands in for a foreign owner without needing root: the directory is ours, but the Layout
  // expects another user.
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
  // The report name here is a link to a file outside. Cleanup must neither follow nor remove it,
  // so the directory isn't empty and has to stay.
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

// The flag and the owner are tried in turn, since either alone must stop the cleanup.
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

// A process id that no process has any more.
long DeadPid() {
  const pid_t child = ::fork();
  // _exit leaves without running the exit handlers or flushing the output buffers copied from the
  // parent.
  if (child == 0) _exit(0);
  // The child must be waited for: until then it stays a zombie, and its process id still counts as
  // in use.
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// The whole name must match: the given user id, a process id, then nothing or a dot with exactly
// six letters or digits. Everything else gives 0, also a process id of eleven digits.
TEST(ReportTmpName, OnlyOurOwnFormGivesItsProcess) {
  const std::vector<std::pair<std::string, long>> cases = {
      {"brasktmp500-4711", 4711},        {"brasktmp500-4711.aB3xYz", 4711}, {"brasktmp501-4711.aB3xYz", 0},
      {"brasktmp500-4711.aB3xY", 0},     {"brasktmp500-4711.aB3xYz7", 0},   {"brasktmp500-4711.aB-xYz", 0},
      {"brasktmp500-47x1", 0},           {"brasktmp500-", 0},               {"xbrasktmp500-4711", 0},
      {"brasktmp500-4711.", 0},          {"brasktmp500-12345678901", 0},
  };
  for (const auto& [name, pid] : cases) EXPECT_EQ(ReportTmpNamePid(name, 500), pid) << name;
}

// Another user who plants the predictable name (a directory of theirs, a link, a file) changes
// nothing: the directory made is a fresh one beside it.
TEST_F(ReportTmpTest, FreshDirectoryBesideAPlantedName) {
  const long uid = static_cast<long>(::geteuid());
  std::filesystem::create_directory(Path("elsewhere"));
  for (const char* kind : {"foreign", "link", "file"}) {
    SCOPED_TRACE(kind);
    Layout l;
    l.ReportTmpDel = true;
    l.UID = uid;
    l.PID = static_cast<long>(::getpid());
    l.SysTempPrefix = dir_ + "/";
    const std::string planted = Path("brasktmp" + std::to_string(uid) + "-" + std::to_string(l.PID));
    // Clears what the round before planted, also when that round ended early at the continue.
    std::filesystem::remove_all(planted);
    if (std::string(kind) == "foreign") {
      std::filesystem::create_directory(planted);
      if (uid != 0 || ::chown(planted.c_str(), 65534, 65534) != 0) continue;  // needs root
    } else if (std::string(kind) == "link") {
      std::filesystem::create_directory_symlink(Path("elsewhere"), planted);
    } else {
      // Write takes a name relative to dir_, so the directory and its slash are cut off again.
      Write(planted.substr(dir_.size() + 1), "x");
    }
    ReportTmpDirMake(l);
    EXPECT_EQ(l.ReportTmpDir.rfind(planted + ".", 0), 0u) << l.ReportTmpDir;
    // The suffix is a dot and six characters, seven in all, the form that ReportTmpNamePid
    // accepts.
    EXPECT_EQ(l.ReportTmpDir.size(), planted.size() + 7);
    EXPECT_EQ(l.ReportTmpBase, l.ReportTmpDir + "/brask");
    EXPECT_EQ(Mode(l.ReportTmpDir), 0700u);
    EXPECT_NO_THROW(ReportTmpDirCreate(l));
    // symlink_status looks at the entry itself, so a planted link counts as present whatever it
    // points to.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(planted)));
    EXPECT_TRUE(std::filesystem::is_empty(Path("elsewhere")));
    std::filesystem::remove_all(l.ReportTmpDir);
  }
}

// At start the directories that killed runs of this user left behind go, with everything in
// them but nothing a link inside points to; every other entry stays.
TEST_F(ReportTmpTest, LeftoversOfKilledRunsAreRemoved) {
  const long uid = static_cast<long>(::geteuid());
  const std::string dead = std::to_string(DeadPid());
  const std::string mine = "brasktmp" + std::to_string(uid) + "-";
  const std::string victim = Write("victim", "keep");
  std::filesystem::create_directories(Path("victimdir"));
  Write("victimdir/file", "keep");

  // Holds nested directories and links to both a file and a directory, so the sweep has to descend
  // without leaving the tree through a link.
  const std::string stale = mine + dead + ".Ab12Cd";
  std::filesystem::create_directories(Path(stale + "/sub/deeper"));
  Write(stale + "/brask.lnt", "x");
  Write(stale + "/sub/deeper/print.tmp", "x");
  std::filesystem::create_symlink(victim, Path(stale + "/brask.tre"));
  std::filesystem::create_directory_symlink(Path("victimdir"), Path(stale + "/sub/link"));
  // The form without a suffix belongs to the sweep as well.
  const std::string oldForm = mine + dead;
  std::filesystem::create_directory(Path(oldForm));

  // Process 1 runs as long as the system does, so the first name is never a leftover.
  const std::vector<std::string> kept = {
      mine + "1.xyzXYZ",                                      // its process runs
      "brasktmp" + std::to_string(uid + 1) + "-" + dead + ".abcdef",  // another user's name
      mine + dead + ".toolong7", mine + dead + "x", "other" + dead,   // other forms
  };
  for (const auto& k : kept) std::filesystem::create_directory(Path(k));
  const std::string linked = mine + dead + ".LnK123";  // a link in our form: never followed
  std::filesystem::create_directory_symlink(Path("victimdir"), Path(linked));
  std::string foreign;
  if (uid == 0) {  // a directory in our form that another user owns
    foreign = mine + dead + ".FoRe1g";
    std::filesystem::create_directory(Path(foreign));
    ASSERT_EQ(::chown(Path(foreign).c_str(), 65534, 65534), 0);
  }

  Layout l;
  l.ReportTmpDel = true;
  l.UID = uid;
  l.PID = static_cast<long>(::getpid());
  l.SysTempPrefix = dir_ + "/";
  // One call does both jobs: it sweeps the temp directory and then makes the directory of this
  // run.
  ReportTmpDirMake(l);
  EXPECT_FALSE(std::filesystem::exists(Path(stale)));
  EXPECT_FALSE(std::filesystem::exists(Path(oldForm)));
  for (const auto& k : kept) EXPECT_TRUE(std::filesystem::is_directory(Path(k))) << k;
  EXPECT_TRUE(std::filesystem::is_symlink(Path(linked)));
  if (!foreign.empty()) {
    EXPECT_TRUE(std::filesystem::is_directory(Path(foreign)));
  }
  EXPECT_EQ(Read(victim), "keep");
  EXPECT_EQ(Read(Path("victimdir/file")), "keep");
  EXPECT_TRUE(std::filesystem::is_directory(l.ReportTmpDir));
}

}  // namespace
