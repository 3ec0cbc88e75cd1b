// Shared pieces of the base library's tests: a scratch folder and a second user.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh folder per test (mode 1777, like a shared folder), removed afterwards.
class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& bytes) const;
  static std::string Read(const std::string& path);
  std::string dir_;
};

// Runs argv as the user "nobody" (through setpriv; the test must run as root). Returns the
// exit status.
int RunAsOtherUser(const std::vector<std::string>& argv);

// Why a test that needs a second user cannot run here, or empty when it can.
std::string OtherUserUnavailable();
