// seteditor: prints the user's editor definitions for the front end's editor catalogue.
// Usage: seteditor -load
#include <iostream>
#include <string>

#include "base/editor_list.h"
#include "base/file_kind.h"
#include "base/file_read.h"
#include "base/user_home.h"
#include "seteditor_load.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) != "-load") {
    std::cerr << "usage: seteditor -load\n";
    return 2;
  }
  const std::string self = argv[0];
  const auto slash = self.find_last_of("/\\");
  const std::string binDir = slash == std::string::npos ? "." : self.substr(0, slash);
  const std::string list = PersonalEditorListPath(kHostPlatform, UserHomeGet(), binDir);
  // A missing or unreadable list holds no definitions.
  const FileReadResult saved = FileReadRegular(list);
  std::cout << SeteditorLoad(saved.bytes, [](std::string_view program) { return FileProgramFind(program); });
  return 0;
}
