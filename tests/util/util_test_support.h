// Shared pieces of the foundation tests: a private scratch directory and a scripted system.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "diag.h"
#include "sys.h"

// A fresh directory per test, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  // mkdtemp writes the unique name over the X's in place, so it needs the string's own writable
  // buffer. A failed assertion leaves before dir_ is set.
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kelvane-util-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // With an error code remove_all reports a failure instead of throwing, and the code is
    // ignored, so a leftover directory does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // The temporary stream closes at the end of its statement, so the bytes are in the file before
  // the path is returned. Binary mode keeps line ends as given.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir_;
};

// A system whose answers the test sets; Platform::Windows exercises the Windows forms.
class FakeSys : public Sys {
 public:
  Platform plat = Platform::Windows;
  bool win9x = false;
  std::map<std::string, std::string> env;
  std::string cwd = "C:\\Users\\u";
  std::string home;
  std::map<std::string, std::string> outputs;  // argv[0] -> output
  std::optional<std::string> tempAnswer;
  // Answers both dirUsable and isDirectory, whatever the path. It is independent of existing, so a
  // path can be a directory here and still not exist.
  bool usable = true;
  std::set<std::string> existing;  // paths that exist

  Platform platform() const override { return plat; }
  bool isDarwin() const override { return false; }
  bool isWin9x() const override { return win9x; }
  // A variable set to an empty string is returned as such; nullopt means it is not in env. Values
  // stored by envSet are seen here too.
  std::optional<std::string> envGet(const std::string& n) const override {
    auto it = env.find(n);
    return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void envSet(const std::string& n, const std::string& v) override { env[n] = v; }
  std::string cwdGet() const override { return cwd; }
  std::string homeGet() const override { return home; }
  // The process id, user id and time are fixed, so that text built from them is the same on each
  // run.
  long pidGet() const override { return 4321; }
  long uidGet() const override { return 1000; }
  long long timeGet() const override { return 1700000000; }
  // Looks at the program name alone and ignores the other arguments. A program without an entry in
  // outputs gives nullopt, and an empty argv throws from at().
  std::optional<std::string> commandOutput(const std::vector<std::string>& argv) override {
    auto it = outputs.find(argv.at(0));
    return it == outputs.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::optional<std::string> tempPathQuery() override { return tempAnswer; }
  bool dirUsable(const std::string&) const override { return usable; }
  bool isDirectory(const std::string&) const override { return usable; }
  bool exists(const std::string& p) const override { return existing.count(p) > 0; }
  void ownFileRemove(const std::string& p) override { existing.erase(p); }
  // Gives the same short form for any path, so a test can recognise it in a result.
  std::string shortPathGet(const std::string&) override { return "C:\\PROGRA~2"; }
};

// Expects body to end with a fatal error whose text is exactly text.
#define EXPECT_FATAL(body, expected)                                  \
  do {                                                                \
    try {                                                             \
      body;                                                           \
      ADD_FAILURE() << "no fatal error, expected: " << (expected);    \
    } catch (const UtilFatal& fatal_) {                               \
      EXPECT_EQ(fatal_.text(), std::string(expected));                \
    }                                                                 \
  } while (0)
