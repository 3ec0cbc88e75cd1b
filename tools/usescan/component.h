// Building a component's file list: the given sources, and, found among the Fortran sources
// of the given directories, every file that defines a module they use (transitively), with
// the directories their include files come from.
#pragma once

#include <string>
#include <vector>

namespace kelvane::usescan {

struct ComponentRequest {
  std::vector<std::string> dirs;   // searched for module definitions and include files
  std::vector<std::string> files;  // the component's own sources
};

struct ComponentResult {
  std::vector<std::string> includeDirs;  // where the component's include files were found
  std::vector<std::string> files;        // absolute paths: the given sources first
  std::vector<std::string> errors;       // each contains "ERROR"; the list is unusable then
  std::vector<std::string> warnings;     // modules found nowhere, files skipped
};

ComponentResult ComponentBuild(const ComponentRequest& request);

// The text usescan prints: the errors when there are any, otherwise one "-I" line per
// include directory and then one line per file.
std::string ComponentReport(const ComponentResult& result);

}  // namespace kelvane::usescan
