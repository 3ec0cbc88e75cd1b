// A private directory for tests that start programs: shell scripts written into it, files
// read back whole or awaited while a detached program writes them. Removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

struct ProgramScratch {
  ProgramScratch() {
    dir = std::filesystem::temp_directory_path() /
          ("kelvane_process_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~ProgramScratch() { std::filesystem::remove_all(dir); }
  ProgramScratch(const ProgramScratch&) = delete;
  ProgramScratch& operator=(const ProgramScratch&) = delete;

  // An executable shell script in the directory; returns its path.
  std::string Script(const std::string& name, const std::string& body) const {
    const std::filesystem::path p = dir / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), 0755);
    return p.string();
  }
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Waits up to two seconds for a file to appear with some text.
  static std::string AwaitFile(const std::string& path) {
    for (int i = 0; i < 200; ++i) {
      std::string text = Slurp(path);
      if (!text.empty()) return text;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }

  std::filesystem::path dir;
};
