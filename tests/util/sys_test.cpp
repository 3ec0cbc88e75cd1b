#include "sys.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// The file checks of the Unix system, and the removal of a left-behind file, which removes
// the user's own file but never what a link points at.
TEST(SysUnixFiles, ChecksAndOwnFileRemoval) {
  fs::path dir = fs::temp_directory_path() / ("kelvane_sys_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SysUnix sys;
  std::string file = (dir / "f").string();
  std::ofstream(file) << "x";
  EXPECT_TRUE(sys.isDirectory(dir.string()));
  EXPECT_FALSE(sys.isDirectory(file));
  EXPECT_TRUE(sys.exists(file));
  EXPECT_FALSE(sys.exists((dir / "none").string()));

  std::string link = (dir / "link").string();
  fs::create_symlink(file, link);
  sys.ownFileRemove(link);
  EXPECT_FALSE(sys.exists(link));
  EXPECT_TRUE(sys.exists(file));  // the link went, not its target
  sys.ownFileRemove(file);
  EXPECT_FALSE(sys.exists(file));
  sys.ownFileRemove(file);  // nothing there: nothing happens
  fs::remove_all(dir);
}
