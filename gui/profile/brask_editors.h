// The built-in external editors of each platform family.
#pragma once

#include <span>
#include <string_view>

struct BuiltinEditor {
  std::string_view name;
  std::string_view cmd;   // argument template: PATH, LINENO, PROGRAM
  std::string_view exe;   // executable file name with its leading separator
  std::string_view dir;   // default directory; see pfRelative
  bool pfRelative;        // dir follows the Program Files directory (PF)
};

std::span<const BuiltinEditor> BRASK_EditorsWindows();
std::span<const BuiltinEditor> BRASK_EditorsUnix();
