/*
 * Looks for an image by its bare name, first in the icon directory and then in each direct
 * subdirectory, and ends the program when it is nowhere.
 */
#include "image_locate.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>

#include "base/file_kind.h"
#include "util/diag.h"

namespace {

bool IsDotsOnly(const char* name) {
  for (; *name; ++name)
    if (*name != '.') return false;
  return true;
}

}  // namespace

std::string AppImageLocate(const std::string& iconDir, const std::string& name) {
  // A separator in the name could lead the search out of the icon directory.
  if (name.find_first_of("/\\") != std::string::npos) UtilPanic("AppImageLocate");
  std::string direct = iconDir + "/" + name;
  if (FileIsRegular(direct)) return direct;
  DIR* dir = opendir(iconDir.c_str());
  if (!dir) UtilFatalError("Can't access directory \"" + iconDir + "\":\n" + std::strerror(errno));
  std::string found;
  while (dirent* entry = readdir(dir)) {
    // Skips "." and ".."; the latter would bring the parent directory into the search.
    if (IsDotsOnly(entry->d_name)) continue;
    std::string sub = iconDir + "/" + entry->d_name;
    if (FileIsDirectory(sub) && FileIsRegular(sub + "/" + name)) {
      found = sub + "/" + name;
      break;
    }
  }
  closedir(dir);
  if (found.empty()) UtilFatalError("Can't locate image file \"" + name + "\"");
  return found;
}
