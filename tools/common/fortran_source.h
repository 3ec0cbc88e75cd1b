// Fortran lexing shared by the install tools: the source form and comment rules of
// base/fortran_form.h, and the two include-line forms (INCLUDE 'x', #include).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/fortran_form.h"

namespace kelvane::tools {

// The form and comment rules come from base/, which the GUI's source view uses too.
using SourceForm = FortranForm;
using ::FortranCommentStart;
using ::IsFixedFormCommentLine;
using ::IsFortranSourcePath;
using ::SourceFormFromPath;

// The file named by a Fortran INCLUDE line ("include 'name'" or with double quotes,
// any letter case, optionally followed by a comment), or nothing.
std::optional<std::string> FortranIncludeParse(std::string_view line, SourceForm form);

struct CInclude {
  std::string name;
  bool system = false;  // written between "<" and ">"
};

// The file named by a "#include" line with a quoted or bracketed name, or nothing.
std::optional<CInclude> CIncludeParse(std::string_view line);

// True for letters, digits and underscore.
bool IsWordChar(char c);

}  // namespace kelvane::tools
