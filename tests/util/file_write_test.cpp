/*
 * Checks that the atomic write and copy return an empty string on success and a message on
 * failure. The tests then look at the disk itself, for contents, mode, links and leftovers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "file_write.h"
#include "util_test_support.h"

namespace {

class FileWriteTest : public TempDirTest {};

TEST_F(FileWriteTest, ReplacesContentsKeepsModeAndLeavesNoScratchFile) {
  const std::string f = Write("settings.ini", "old\n");
  ::chmod(f.c_str(), 0640);
  EXPECT_EQ(UtilFileWriteAtomic(f, "new\n"), "");
  EXPECT_EQ(Read(f), "new\n");
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The directory held nothing but settings.ini, so one entry means that no scratch file stayed
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(FileWriteTest, WritesThroughALinkAndKeepsIt) {
  const std::string target = Write("real.ini", "old");
  std::filesystem::create_symlink(target, Path("link.ini"));
  EXPECT_EQ(UtilFileCopyAtomic(Write("src", "copied"), Path("link.ini")), "");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.ini")));
  EXPECT_EQ(Read(target), "copied");
}

TEST_F(FileWriteTest, FailuresLeaveTheTargetAlone) {
  const std::string f = Write("keep", "kept");
  EXPECT_NE(UtilFileCopyAtomic(Path("no-source"), f), "");
  EXPECT_NE(UtilFileWriteAtomic(Path("no/dir/file"), "x"), "");
  EXPECT_EQ(Read(f), "kept");
}

}  // namespace
