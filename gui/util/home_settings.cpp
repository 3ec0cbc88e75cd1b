#include "home_settings.h"

#include <filesystem>

#include "base/file_read.h"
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
  // Something that is not a readable regular file (a FIFO, say) is left alone, and never opened
  // in a way that could block: reading it later gives defaults.
  const FileReadResult contents = FileReadRegular(home);
  if (!contents.ok() || contents.bytes.find("highlight") != std::string::npos) return false;
  if (!UtilFileCopyAtomic(home, home + ".orig").empty()) UtilFatalError("Can't back up " + home);
  CopyOrDie(installed, home);
  return true;
}
