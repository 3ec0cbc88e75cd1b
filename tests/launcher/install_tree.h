// A temporary install tree for the launcher tests: a launcher at its top (the real one unless
// told otherwise) and the stand-in GUI as bin/braskgui. Its directory name holds a blank.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "process_run.h"

class InstallTree {
 public:
  explicit InstallTree(const std::string& launcher = KELVANE_LAUNCHER);
  ~InstallTree();
  InstallTree(const InstallTree&) = delete;
  InstallTree& operator=(const InstallTree&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  std::string Launcher() const { return (dir_ / "kelvane").string(); }
  std::string Gui() const { return (dir_ / "bin" / "braskgui").string(); }
  // Where the stand-in records its library path and arguments.
  std::string Record() const { return (dir_ / "record.txt").string(); }

  // Runs the launcher with `args`; the stand-in records and ends with `guiStatus`.
  ProcessResult Run(const std::vector<std::string>& args, int guiStatus = 0,
                    std::map<std::string, std::optional<std::string>> environment = {}) const;

  // Lines the stand-in recorded: the library path line, then one per argument.
  std::vector<std::string> Recorded() const;

 private:
  std::filesystem::path dir_;
};

// A fresh empty directory whose name holds a blank; removed by the caller.
std::filesystem::path TempDirCreate(const std::string& stem);
