// usescan: prints the file list of a component test. Arguments: "-q" (no warnings on
// standard error), directories (searched for module definitions and include files; "-Idir"
// also names one) and source files. Standard output holds "-I" lines and absolute source
// paths, or lines containing "ERROR". Exit status 0, or 1 after an error.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "component.h"

int main(int argc, char** argv) {
  using namespace kelvane::usescan;
  ComponentRequest request;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::error_code ignored;
    if (arg == "-q") {
      quiet = true;
    } else if (arg.starts_with("-I") && arg.size() > 2) {
      request.dirs.push_back(arg.substr(2));
    } else if (arg == "-I" && i + 1 < argc) {
      request.dirs.emplace_back(argv[++i]);
    } else if (std::filesystem::is_directory(arg, ignored)) {
      request.dirs.push_back(arg);
    } else {
      request.files.push_back(arg);
    }
  }
  if (request.files.empty()) {
    std::cout << "ERROR: usescan: no source file given\n";
    return 1;
  }
  try {
    ComponentResult result = ComponentBuild(request);
    if (!quiet)
      for (const std::string& warning : result.warnings) std::cerr << "usescan: warning: " << warning << "\n";
    std::cout << ComponentReport(result);
    return result.errors.empty() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cout << "ERROR: usescan: " << e.what() << "\n";
    return 1;
  }
}
