/*
 * Builds a throwaway install tree on disk for tests that start the program. A test first gets an
 * empty root from FakeTestRoot, then FakeInstallWrite fills an install folder with settings, a
 * script in the analyzer's place and, if wanted, the icons. File system errors from the folder and
 * copy calls surface as exceptions.
 */
#include "fake_install.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A 1 x 1 GIF image.
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04,
                              0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01,
                              0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

void IconsWrite(const fs::path& dir) {
  fs::create_directories(dir);
  std::vector<std::string> names = {"new.gif", "open.gif", "save.gif", "test.gif", "help.gif",
                                    "bug.gif", "config.gif", "qzlogo.gif"};
  for (int i = 1; i <= 10; ++i) names.push_back("qzrock" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".gif");
  for (const auto& name : names)
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(kGif), sizeof kGif);
}

}  // namespace

// Must be called from inside a running test, because the current test's name is part of the path
// and is null otherwise.
fs::path FakeTestRoot(const std::string& tag) {
  const fs::path root = fs::temp_directory_path() /
                        ("kelvane-" + tag + "-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

void FakeInstallWrite(const fs::path& install, const std::string& analyzerScript, bool icons) {
  fs::create_directories(install / "bin");
  fs::create_directories(install / "braskgui.dir/main");
  // The copy throws if the file already exists, so the install folder must be fresh.
  fs::copy_file(KELVANE_SOURCE_DIR "/install/settings/brask.ini", install / "bin/brask.ini");
  FakeExecutableWrite(install / "braskgui.dir/main/brask", analyzerScript);
  if (icons) IconsWrite(install / "braskgui.dir/icons");
}

void FakeExecutableWrite(const fs::path& path, const std::string& script) {
  // The stream closes at the end of this statement, so the script is complete before it becomes
  // executable.
  std::ofstream(path) << script;
  fs::permissions(path, fs::perms::owner_all);
}
