#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/file_write.h"
#include "base_test_support.h"

namespace {

class FileWriteTest : public ScratchDirTest {};

TEST_F(FileWriteTest, ReplacesContentsKeepsModeAndLeavesNoScratchFile) {
  const std::string f = Write("settings.ini", "old\n");
  ::chmod(f.c_str(), 0640);
  EXPECT_EQ(UtilFileWriteAtomic(f, "new\n"), "");
  EXPECT_EQ(Read(f), "new\n");
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

// A text made piece by piece reaches the file whole; a producer that cannot finish leaves the
// old file as it was and no scratch file beside it.
TEST_F(FileWriteTest, StreamedWriteIsWholeOrNothing) {
  const std::string f = Write("report", "old");
  EXPECT_EQ(UtilFileWriteAtomicStreamed(f, [](const FileWritePut& put) { return put("first ") && put("") && put("second"); }),
            "");
  EXPECT_EQ(Read(f), "first second");
  EXPECT_NE(UtilFileWriteAtomicStreamed(f, [](const FileWritePut& put) { return put("partial") && false; }), "");
  EXPECT_EQ(Read(f), "first second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(FileWriteTest, WritesThroughTheUsersOwnLinksAndKeepsThem) {
  const std::string target = Write("real.ini", "old");
  std::filesystem::create_symlink("real.ini", Path("relative.ini"));
  std::filesystem::create_symlink(Path("relative.ini"), Path("link.ini"));
  EXPECT_EQ(UtilFileCopyAtomic(Write("src", "copied"), Path("link.ini")), "");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.ini")));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("relative.ini")));
  EXPECT_EQ(Read(target), "copied");
}

TEST_F(FileWriteTest, FailuresLeaveTheTargetAlone) {
  const std::string f = Write("keep", "kept");
  EXPECT_NE(UtilFileCopyAtomic(Path("no-source"), f), "");
  EXPECT_NE(UtilFileWriteAtomic(Path("no/dir/file"), "x"), "");
  EXPECT_EQ(Read(f), "kept");
}

// In a shared folder another user replaces the project file with a link to one of our files:
// saving must not write through it.
TEST_F(FileWriteTest, RefusesALinkPlantedByAnotherUser) {
  if (const std::string why = OtherUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string mine = Write("mine.txt", "precious");
  ASSERT_EQ(RunAsOtherUser({"ln", "-s", mine, Path("team.zpk")}), 0);
  const FileWriteResult r = UtilFileWriteStaged(Path("team.zpk"), "project text");
  EXPECT_EQ(r.step, FileWriteStep::Link);
  EXPECT_NE(r.error.find(Path("team.zpk")), std::string::npos) << r.error;
  EXPECT_EQ(Read(mine), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("team.zpk")));
  // A link of ours that leads to the foreign link is refused the same way.
  std::filesystem::create_symlink(Path("team.zpk"), Path("own.zpk"));
  EXPECT_EQ(UtilFileWriteStaged(Path("own.zpk"), "x").step, FileWriteStep::Link);
  EXPECT_EQ(Read(mine), "precious");
}

// A FIFO or device where a file is to be written stays what it is.
TEST_F(FileWriteTest, LeavesAFifoOrDeviceInPlace) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", Path("null"));
  for (const std::string name : {"fifo", "null"}) {
    const FileWriteResult r = UtilFileWriteStaged(Path(name), "text");
    EXPECT_EQ(r.step, FileWriteStep::Create) << name;
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;
  }
  struct stat st {};
  ASSERT_EQ(::stat(Path("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
