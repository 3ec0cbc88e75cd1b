// The SARIF log of a run: valid UTF-8 and UTF-16 columns whatever bytes the sources hold, files
// named as the project lists them, and a target that must not be replaced (a file of the run, a
// file the user may not write) refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "brask_test_util.h"

namespace {

using brask_test::ProgramOnPath;
using brask_test::ReadText;
using brask_test::SarifSchemaCheck;
using brask_test::ScratchDir;

// The analyzer run as a child with these arguments, as user `uid` when given (the test runs as
// root then); its exit status.
int BraskAs(const std::vector<std::string>& args, uid_t uid = static_cast<uid_t>(-1)) {
  std::vector<char*> argv{const_cast<char*>(BRASK_PATH)};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (uid != static_cast<uid_t>(-1) && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(99);
    ::execv(BRASK_PATH, argv.data());
    ::_exit(98);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Bytes that are no UTF-8 (a surrogate, a longer form than needed, a code point past U+10FFFF)
// become U+FFFD byte by byte, so that every JSON reader takes the log; columns count UTF-16 code
// units, the log's default column kind: "ééé" is three, a character past U+FFFF two.
TEST(SarifLog, IsValidUtf8WithUtf16Columns) {
  ScratchDir dir;
  const std::string src = dir.Write("src.f90",
                                    "program p\n"
                                    "  implicit none\n"
                                    "  character(4) :: c\n"
                                    "  c = '\xC3\xA9\xC3\xA9\xC3\xA9' ; k = 1\n"
                                    "  c = '\xF0\x9F\x98\x80' ; j = 1\n"
                                    "  include '\xED\xA0\x80.inc'\n"
                                    "  include '\xE0\x80\xAF.inc'\n"
                                    "  include '\xF4\x90\x80\x80.inc'\n"
                                    "end program p\n");
  ASSERT_EQ(BraskAs({"-r" + dir.File("run.out"), "-S" + dir.File("run"), "-sarif" + dir.File("run.sarif"), src}), 2);
  const std::string sarif = ReadText(dir.File("run.sarif"));
  for (const char* name : {"\\ufffd\\ufffd\\ufffd.inc", "\\ufffd\\ufffd\\ufffd.inc", "\\ufffd\\ufffd\\ufffd\\ufffd.inc"})
    EXPECT_NE(sarif.find(std::string("Include file \\\"") + name), std::string::npos) << name;
  for (const char* region : {"{\"startLine\": 4, \"startColumn\": 15}", "{\"startLine\": 5, \"startColumn\": 14}"})
    EXPECT_NE(sarif.find(region), std::string::npos) << region << "\n" << sarif;

  const ProcessResult json = ProcessRun({ProgramOnPath("python3"), "-m", "json.tool", dir.File("run.sarif")});
  EXPECT_EQ(json.status, 0) << json.err;
  const ProcessResult schema = SarifSchemaCheck(dir.File("run.sarif"));
  if (schema.status == 3 || schema.status == 126 || schema.status == 127) GTEST_SKIP() << "SARIF validator not installed";
  EXPECT_EQ(schema.status, 0) << schema.err;
}

// A source that is a symbolic link keeps the name the project lists, in the log as in the text
// report: the link's, not its target's.
TEST(SarifLog, NamesASymbolicLinkAsTheProjectListsIt) {
  ScratchDir dir;
  dir.Write("a b.f90", "program p\n  implicit none\n  print *, y\nend program p\n");
  ASSERT_EQ(::symlink("a b.f90", dir.File("link.f90").c_str()), 0);
  const std::string cmd = dir.Write("run.cmd", "! command file\n" + dir.File("link.f90") + "\n");
  ASSERT_EQ(BraskAs({"-r" + dir.File("run.out"), "-S" + dir.File("run"), "-sarif" + dir.File("run.sarif"), "-E" + cmd}), 2);
  const std::string sarif = ReadText(dir.File("run.sarif"));
  EXPECT_NE(sarif.find("/link.f90\"}, \"region\""), std::string::npos) << sarif;
  EXPECT_EQ(sarif.find("a%20b.f90"), std::string::npos) << sarif;
  EXPECT_NE(ReadText(dir.File("run.lnt")).find(dir.File("link.f90") + ":P line 3:"), std::string::npos);
}

// A target that is a file of the run (a source under another name of it, an include file, the
// command file) is never replaced: the run fails and says why, the file keeps its text.
TEST(SarifTarget, FileOfTheRunIsRefused) {
  ScratchDir dir;
  const std::string inc = dir.Write("defs.inc", "integer :: n\n");
  const std::string src = dir.Write("src.f90", "program p\n  include 'defs.inc'\n  n = 1\nend program p\n");
  const std::string cmd = dir.Write("run.cmd", "! command file\n" + src + "\n");
  for (const std::string& target : {src, dir.Path() + "/./src.f90", inc, cmd}) {
    SCOPED_TRACE(target);
    const std::string before = ReadText(target);
    EXPECT_EQ(BraskAs({"-r" + dir.File("run.out"), "-S" + dir.File("run"), "-sarif" + target, "-E" + cmd}), 1);
    EXPECT_EQ(ReadText(target), before);
    const std::string out = ReadText(dir.File("run.out"));
    EXPECT_NE(out.find("brask (fatal): cannot write report \"" + target + "\": it is one of the analysed files"),
              std::string::npos)
        << out;
  }
}

// A file that the user may not write as it stands is not replaced either, though the staged
// rename in a folder of the user's could go round its mode: a read-only file of the user's, a
// file of root's. As root every file is writable, so the run is made as an ordinary user then.
TEST(SarifTarget, FileTheUserMayNotWriteIsRefused) {
  const bool root = ::geteuid() == 0;
  const uid_t user = root ? 65534 : static_cast<uid_t>(-1);
  ScratchDir dir;
  const std::string src = dir.Write("src.f90", "program p\nend program p\n");
  const std::string readOnly = dir.Write("ro.json", "keep\n");
  const std::string rootOwned = dir.Write("root.json", "keep\n");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  std::vector<std::string> targets{readOnly};
  if (root) {
    for (const std::string& path : {dir.Path(), src, readOnly}) ASSERT_EQ(::chown(path.c_str(), user, user), 0);
    targets.push_back(rootOwned);
  }
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    EXPECT_EQ(BraskAs({"-r" + dir.File("run.out"), "-S" + dir.File("run"), "-sarif" + target, src}, user), 1);
    EXPECT_EQ(ReadText(target), "keep\n");
    const std::string out = ReadText(dir.File("run.out"));
    EXPECT_NE(out.find("brask (fatal): cannot write report \"" + target + "\": Permission denied"), std::string::npos)
        << out;
  }
  // A file the user may write is replaced as before.
  const std::string mine = dir.Write("mine.json", "old\n");
  if (root) {
    ASSERT_EQ(::chown(mine.c_str(), user, user), 0);
  }
  EXPECT_EQ(BraskAs({"-r" + dir.File("run.out"), "-S" + dir.File("run"), "-sarif" + mine, src}, user), 0);
  EXPECT_NE(ReadText(mine).find("\"version\": \"2.1.0\""), std::string::npos);
}

}  // namespace
