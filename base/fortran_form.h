// The Fortran source form and comment rules that the analyzer, the install tools and the
// GUI's source view share: which files are fixed form, which lines are fixed-form comment
// lines, and where a "!" comment starts outside character literals.
#pragma once

#include <cstddef>
#include <string_view>

enum class FortranForm { Free, Fixed };

// Form from the file extension: .f .for .ftn .f77 .fpp (any case) are fixed form, other
// Fortran extensions free form; anything else (include files such as .inc or .h) takes
// the fallback, normally the form of the including file.
FortranForm SourceFormFromPath(std::string_view path, FortranForm fallback);

// True for the extensions of Fortran source files (not include files).
bool IsFortranSourcePath(std::string_view path);

// Fixed form: a line with C, c, *, !, D or d in column 1 is a comment line.
bool IsFixedFormCommentLine(std::string_view line);

// Position of the "!" that starts a comment, outside character literals, or npos. `quote`
// carries an open literal's quote character across continuation lines ('\0' when none).
size_t FortranCommentStart(std::string_view line, char& quote);
