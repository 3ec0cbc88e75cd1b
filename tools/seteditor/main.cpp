// seteditor: prints the user's editor definitions for the front end's editor catalogue.
// Usage: seteditor -load
#include <unistd.h>

#include <iostream>
#include <string>

#include "project/editor_catalogue.h"
#include "project/user_file.h"
#include "seteditor_load.h"
#include "util/path.h"
#include "util/sys.h"

namespace {

std::string ExecutableFind(std::string_view program) {
  const std::string path = UtilPathSearch(program);
  return !path.empty() && access(path.c_str(), X_OK) == 0 ? path : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) != "-load") {
    std::cerr << "usage: seteditor -load\n";
    return 2;
  }
  SysUnix sys;
  const std::string self = argv[0];
  const auto slash = self.find_last_of("/\\");
  const std::string binDir = slash == std::string::npos ? "." : self.substr(0, slash);
  const std::string list = PersonalEditorListPath(kHostPlatform, sys.homeGet(), binDir);
  std::string saved, err;
  FileBytesRead(list, saved, err);  // a missing or unreadable list holds no definitions
  std::cout << SeteditorLoad(saved, ExecutableFind);
  return 0;
}
