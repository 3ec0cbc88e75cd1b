#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/file_kind.h"
#include "base_test_support.h"

namespace {

class FileKindTest : public ScratchDirTest {};

// A program planted in a relative PATH entry (".", "bin", or the empty entry) is never found.
TEST_F(FileKindTest, ProgramSearchTakesAbsoluteEntriesOnly) {
  std::filesystem::create_directories(Path("bin"));
  const std::string planted = Write("bin/uname", "#!/bin/sh\n");
  ::chmod(planted.c_str(), 0755);
  const std::string notExec = Write("tool", "");
  EXPECT_EQ(FileProgramFind("uname", "bin:.::" + Path("bin")), Path("bin/uname"));
  EXPECT_EQ(FileProgramFind("uname", "bin:.:"), "");
  EXPECT_EQ(FileProgramFind("tool", dir_), "");  // not executable
  EXPECT_EQ(FileProgramFind("./x", ""), "./x");  // a name with a slash is a path already
  EXPECT_EQ(FileProgramFind("", dir_), "");
}

TEST_F(FileKindTest, KindsOfPaths) {
  const std::string f = Write("f", "");
  EXPECT_TRUE(FileIsRegular(f));
  EXPECT_FALSE(FileIsExecutable(f));
  EXPECT_TRUE(FileIsDirectory(dir_));
  EXPECT_FALSE(FileIsRegular(dir_));
  EXPECT_FALSE(FileIsDirectory(Path("none")));
}

}  // namespace
