/*
 * Checks FileReadRegular on a regular file, whose bytes come back with status Ok, and on paths it
 * refuses, where the status gives the reason, the error text is filled and no bytes come back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/file_read.h"
#include "base_test_support.h"

namespace {

class FileReadTest : public ScratchDirTest {};

TEST_F(FileReadTest, ReadsARegularFileWithinTheLimit) {
  // The text is exactly 6 bytes long, so a file that just reaches the limit is accepted.
  const FileReadResult r = FileReadRegular(Write("a.f90", "x = 1\n"), 6);
  EXPECT_EQ(r.status, FileReadStatus::Ok);
  EXPECT_EQ(r.bytes, "x = 1\n");
}

// A FIFO with no writer would block an ordinary open for ever; it is refused at once.
TEST_F(FileReadTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    FileReadStatus status;
  } cases[] = {
      {Path("fifo"), FileReadStatus::NotRegular},
      {dir_, FileReadStatus::NotRegular},
      {"/dev/zero", FileReadStatus::NotRegular},
      {Path("none"), FileReadStatus::Missing},
      {Write("big", "12345"), FileReadStatus::TooLarge},
  };
  for (const auto& c : cases) {
    // With limit 4, the 5-byte file "big" is one byte too long.
    const FileReadResult r = FileReadRegular(c.path, 4);
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_FALSE(r.error.empty()) << c.path;
    EXPECT_TRUE(r.bytes.empty()) << c.path;
  }
}

}  // namespace
