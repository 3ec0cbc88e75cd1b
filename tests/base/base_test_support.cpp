/*
 * Creates a scratch folder for each test that is open to all users, reads and writes whole files
 * as raw bytes, and runs commands as a second user. Check OtherUserUnavailable before
 * RunAsOtherUser, since the switch needs root and setpriv.
 */
#include "base_test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "process_run.h"

void ScratchDirTest::SetUp() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "kelvane-base-XXXXXX").string();
  // mkdtemp replaces the X's in tmpl's own buffer, so tmpl holds the real folder name afterwards.
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  dir_ = tmpl;
  ::chmod(dir_.c_str(), 01777);
}

void ScratchDirTest::TearDown() {
  std::error_code ec;
  // Passing ec keeps a failed removal from throwing.
  std::filesystem::remove_all(dir_, ec);
}

std::string ScratchDirTest::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(Path(name), std::ios::binary) << bytes;
  return Path(name);
}

std::string ScratchDirTest::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string OtherUserUnavailable() {
  if (::geteuid() != 0) return "switching to a second user needs root";
  if (::access("/usr/bin/setpriv", X_OK) != 0) return "setpriv is not installed";
  return "";
}

int RunAsOtherUser(const std::vector<std::string>& argv) {
  std::vector<std::string> full{"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
  full.insert(full.end(), argv.begin(), argv.end());
  return ProcessRun(full).status;
}
