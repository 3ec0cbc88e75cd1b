// Fuzz target of the project-file reader and the settings-file reader: any bytes must read
// without a crash, a hang or an internal error, and a project that was read must write and
// read back with the same source paths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "project/project_file.h"
#include "project/project_model.h"
#include "project/settings_file.h"
#include "util/diag.h"
#include "util/layout.h"

namespace {

void ReadWriteRead(const std::string& bytes, bool fileList) {
  ProjectStore p;
  SettingsState s;
  AppIniDefaultsFill(s);  // nothing to complete, so the settings file is never rewritten
  AppProjectInit(p);
  if (!ProjectBytesRead(p, s, bytes, fileList).empty()) return;
  const std::string text = ProjectFileCompose(p, false);
  ProjectStore again;
  AppProjectInit(again);
  if (!ProjectBytesRead(again, s, text, false).empty()) std::abort();
  if (ProjectFileListPaths(again) != ProjectFileListPaths(p)) std::abort();  // a path was lost
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    ReadWriteRead(bytes, false);
    ReadWriteRead(bytes, true);
    SettingsState s;
    Layout layout;
    AppIniFileParse(s, layout, bytes);
    AppIniFileCompose(s);
  } catch (const UtilFatal&) {
    std::abort();  // an internal error on user input
  }
  return 0;
}
