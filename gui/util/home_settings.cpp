#include "home_settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "diag.h"
#include "file_write.h"

namespace fs = std::filesystem;

namespace {

void CopyOrDie(const std::string& installed, const std::string& home) {
  if (!UtilFileCopyAtomic(installed, home).empty()) UtilFatalError("Can't copy " + installed + " to " + home);
}

}  // namespace

bool HomeSettingsPrepare(const std::string& installed, const std::string& home) {
  std::error_code ec;
  if (!fs::exists(home, ec)) {
    CopyOrDie(installed, home);
    return false;
  }
  // Something that is not a readable file is left alone: reading it later gives defaults.
  std::ifstream in(home, std::ios::binary);
  if (!fs::is_regular_file(home, ec) || !in.is_open()) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  if (contents.str().find("highlight") != std::string::npos) return false;
  if (!UtilFileCopyAtomic(home, home + ".orig").empty()) UtilFatalError("Can't back up " + home);
  CopyOrDie(installed, home);
  return true;
}
