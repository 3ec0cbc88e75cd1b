#include "install_tree.h"

#include <stdlib.h>

#include <sstream>

namespace fs = std::filesystem;

fs::path TempDirCreate(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / (stem + " XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

InstallTree::InstallTree(const std::string& launcher) : dir_(TempDirCreate("kelvane install")) {
  fs::create_directories(dir_ / "bin");
  fs::copy_file(launcher, dir_ / "kelvane");
  fs::copy_file(KELVANE_STANDIN_GUI, dir_ / "bin" / "braskgui");
}

InstallTree::~InstallTree() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

ProcessResult InstallTree::Run(const std::vector<std::string>& args, int guiStatus,
                               std::map<std::string, std::optional<std::string>> environment) const {
  std::vector<std::string> argv{Launcher()};
  argv.insert(argv.end(), args.begin(), args.end());
  // try_emplace keeps an entry the test passed in; these four are defaults.
  environment.try_emplace("STANDIN_RECORD", Record());
  environment.try_emplace("STANDIN_STATUS", std::to_string(guiStatus));
  environment.try_emplace("LD_LIBRARY_PATH", std::nullopt);
  environment.try_emplace("KELVANE_TEST_OVERRIDE", std::nullopt);
  // A record left by an earlier run would otherwise pass for this run's when the GUI does not
  // start.
  fs::remove(Record());
  return ProcessRun(argv, environment);
}

std::vector<std::string> InstallTree::Recorded() const {
  std::vector<std::string> lines;
  std::istringstream in(FileText(Record()));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
