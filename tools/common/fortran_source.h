// Fortran lexing shared by the install tools: source form, comment lines, where a comment
// starts outside character literals, and the two include-line forms (INCLUDE 'x', #include).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane::tools {

enum class SourceForm { Free, Fixed };

// Form from the file extension: .f .for .ftn .f77 .fpp (any case) are fixed form, other
// Fortran extensions free form; anything else (include files such as .inc or .h) takes
// the fallback, normally the form of the including file.
SourceForm SourceFormFromPath(std::string_view path, SourceForm fallback);

// True for the extensions of Fortran source files (not include files).
bool IsFortranSourcePath(std::string_view path);

// Fixed form: a line with C, c, *, !, D or d in column 1 is a comment line.
bool IsFixedFormCommentLine(std::string_view line);

// Position of the "!" that starts a comment, outside character literals, or npos. `quote`
// carries an open literal's quote character across continuation lines ('\0' when none).
size_t FortranCommentStart(std::string_view line, char& quote);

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
