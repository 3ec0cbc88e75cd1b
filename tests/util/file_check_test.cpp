/*
 * Checks how files are examined and read before use: the single check that gives a message, the
 * guess whether a block of bytes is text, the whole-file read in two forms, and the size query.
 * The tests on files create them in a temporary folder, then compare the result with a table of
 * expected outcomes. A file's condition comes back as a value, where an empty message or `None`
 * means success, while a wrong call by the program itself ends in a fatal error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "file_check.h"
#include "util_test_support.h"

namespace {

class FileCheckTest : public TempDirTest {};

TEST_F(FileCheckTest, FirstFailingCheckGivesItsMessage) {
  const std::string text = Write("a.f90", "program x\nend\n");
  const std::string empty = Write("empty.f90", "");
  // The explicit length keeps the zero byte in the string. The literal is split after `\x7f`
  // because the E that follows is a hex digit and would be read as part of the escape.
  const std::string binary = Write("bin.o", std::string("\x7f" "ELF\x02\x01\x01\x00", 8) + "xx");
  // No zero byte here: this one has to fail on its share of odd bytes, 4 of 6.
  const std::string odd = Write("odd.dat", "\x01\x02\x03\x04" "ab");
  // Nothing ever writes to this FIFO, so a check that opened it in blocking mode would hang the
  // test.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  // Options a case leaves out keep their defaults: the path must be absolute and an empty file is
  // accepted. `text` is 14 bytes long, so the limits 13 and 14 show that a file of exactly the
  // limit passes. A limit with more digits than a 64-bit integer can hold is accepted too and
  // refuses nothing here.
  struct Case {
    FileCheckOpts o;
    const char* msg;
  } cases[] = {
      {{.path = "a.f90"}, "Path isn't absolute"},
      {{.path = Path("none.f90")}, "File is missing or inaccessible"},
      {{.path = dir_}, "This is a directory"},
      {{.path = Path("fifo")}, "This isn't a regular file"},
      {{.path = empty, .empty = false}, "File is empty"},
      {{.path = empty}, ""},
      {{.path = empty, .text = true}, ""},
      {{.path = text, .maxsize = "13"}, "File is too large"},
      {{.path = text, .maxsize = "14"}, ""},
      {{.path = text, .maxsize = "99999999999999999999999"}, ""},
      {{.path = binary, .text = true}, "This isn't a text file"},
      {{.path = binary}, ""},
      {{.path = odd, .text = true}, "This isn't a text file"},
      {{.path = text, .text = true}, ""},
      {{.path = Path("none.f90"), .absolute = false, .maxsize = "1"}, "File is missing or inaccessible"},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilFileCheck(c.o), c.msg) << c.o.path;
}

TEST_F(FileCheckTest, MissingFileIsReportedToTheRecentList) {
  std::vector<std::string> missing;
  // The callback gets the path only when the file is missing; the file that is present and the
  // directory, which fails for another reason, must add nothing to the list.
  const RecentSlots recent{[&](const std::string& p) { missing.push_back(p); }};
  const std::string present = Write("p.zpk", "x");
  EXPECT_EQ(UtilFileCheck({.path = Path("gone.zpk"), .recent = &recent}), "File is missing or inaccessible");
  EXPECT_EQ(UtilFileCheck({.path = present, .recent = &recent}), "");
  EXPECT_EQ(UtilFileCheck({.path = dir_, .recent = &recent}), "This is a directory");
  EXPECT_EQ(missing, std::vector<std::string>{Path("gone.zpk")});
}

TEST_F(FileCheckTest, ReadProtectedFile) {
  // Permission bits don't stop root from reading, so the expected failure could not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string f = Write("secret", "x");
  ::chmod(f.c_str(), 0);
  EXPECT_EQ(UtilFileCheck({.path = f}), "File is read-protected");
}

TEST_F(FileCheckTest, CallerMistakesPanic) {
  EXPECT_FATAL(UtilFileCheck({}), "Internal error:\nUtilFileCheck: Must set -path: Index=0");
  // The path is a directory, yet the bad limit is what gets reported: the setting is checked
  // before the file's kind.
  EXPECT_FATAL(UtilFileCheck({.path = dir_, .maxsize = "1e6"}),
               "Internal error:\nUtilFileCheck: Invalid -maxsize setting: 1e6");
  EXPECT_FATAL(UtilFileReadAll({}), "Internal error:\nUtilFileReadAll: Must set -path");
}

// Up to a third of odd bytes still passes (1 of 3, 2 of 6), half does not (2 of 4). A zero byte
// decides alone, since 1 of 3 would otherwise pass. Valid UTF-8 must not count as odd: the
// accented sample has 7 high bytes in 16, which is over a third.
TEST(TextBlock, CountsOddBytes) {
  struct Case {
    std::string block;
    bool text;
  } cases[] = {
      {"", true},
      {"plain\tline\r\n\f\b\x1b[0m", true},
      {std::string("a\0b", 3), false},
      {"caf\xc3\xa9 na\xc3\xafve \xe2\x82\xac", true},  // valid UTF-8
      {"ab\x01", true},                                 // one odd byte in three
      {"a\x01\x02", false},
      {"\xff\xfe" "abcd", true},
      {"\xff\xfe\xfd" "ab", false},
      {"\xc0\xaf" "ab", false},                         // overlong form: two odd bytes in four
      {"abcde\xe2\x82", true},                          // a character cut by the block's end
  };
  for (const Case& c : cases) EXPECT_EQ(UtilTextBlockQuery(c.block), c.text) << c.block;
}

TEST_F(FileCheckTest, ReadAllReturnsTheBytesOrAMessage) {
  // Starts non-empty to show that a successful read clears the buffer.
  std::string msg = "stale";
  const std::string crlf = Write("crlf.f", "a\r\nb\r\n");
  EXPECT_EQ(UtilFileReadAll({.path = crlf, .msgbuf = &msg}), "a\r\nb\r\n");
  EXPECT_EQ(msg, "");

  // Unlike the check above, the read refuses an empty file unless told otherwise, and its limit is
  // a number, not a string.
  struct Case {
    FileReadAllOpts o;
    const char* msg;
  } cases[] = {
      {{.path = Write("big", std::string(101, 'x')), .maxsize = 100}, "File is too large"},
      {{.path = Write("empty", "")}, "File is empty"},
      {{.path = Path("none")}, "File is missing or inaccessible"},
      {{.path = Write("bin", std::string(10, '\0')), .text = true}, "This isn't a text file"},
      {{.path = "rel"}, "Path isn't absolute"},
  };
  // Taken by reference to non-const because each case gets its message buffer here.
  for (Case& c : cases) {
    msg.clear();
    c.o.msgbuf = &msg;
    EXPECT_EQ(UtilFileReadAll(c.o), "") << c.o.path;
    EXPECT_EQ(msg, c.msg) << c.o.path;
  }
  EXPECT_EQ(UtilFileReadAll({.path = Write("exact", std::string(100, 'y')), .maxsize = 100}), std::string(100, 'y'));
}

// The whole-file read tells why it gave no text as a value, the file opened once: a FIFO is
// refused without a wait for a writer, and a missing file goes to the recent list.
TEST_F(FileCheckTest, ReadWholeGivesTheReasonAsAValue) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  std::vector<std::string> missing;
  const RecentSlots recent{[&](const std::string& p) { missing.push_back(p); }};
  struct Case {
    FileReadAllOpts o;
    FileReadAllError error;
  } cases[] = {
      {{.path = Write("ok", "text\n")}, FileReadAllError::None},
      {{.path = "rel"}, FileReadAllError::NotAbsolute},
      {{.path = Path("none"), .recent = &recent}, FileReadAllError::Missing},
      {{.path = dir_}, FileReadAllError::Directory},
      {{.path = Path("fifo")}, FileReadAllError::NotRegular},
      {{.path = Write("empty", "")}, FileReadAllError::Empty},
      {{.path = Write("big", std::string(101, 'x')), .maxsize = 100}, FileReadAllError::TooLarge},
      {{.path = Write("bin", std::string(10, '\0')), .text = true}, FileReadAllError::NotText},
  };
  for (const Case& c : cases) {
    const FileReadAllResult read = UtilFileReadWhole(c.o);
    EXPECT_EQ(read.error, c.error) << c.o.path;
    // Bytes come only with `None`; on any error the result holds none, not a part of the file.
    EXPECT_EQ(read.bytes, c.error == FileReadAllError::None ? "text\n" : "") << c.o.path;
    EXPECT_EQ(FileReadAllErrorText(read.error).empty(), c.error == FileReadAllError::None) << c.o.path;
  }
  EXPECT_EQ(missing, std::vector<std::string>{Path("none")});
}

TEST_F(FileCheckTest, FileSizeGet) {
  // A directory and a missing file both give -1, so a caller must test for it before using the
  // result as a length.
  EXPECT_EQ(UtilFileSizeGet(Write("five", "12345")), 5);
  EXPECT_EQ(UtilFileSizeGet(dir_), -1);
  EXPECT_EQ(UtilFileSizeGet(Path("none")), -1);
}

}  // namespace
