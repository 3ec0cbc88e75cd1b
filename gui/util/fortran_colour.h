// The colouring of Fortran source for the built-in source view: comments, character
// literals, keywords and preprocessor lines, in free or fixed form. One linear pass over the
// text, no regular expressions, so a file of 100,000 lines costs little next to showing it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/fortran_form.h"

enum class FortranColour : std::uint8_t { Comment, String, Keyword, Preprocessor };

// A coloured stretch: 1-based line, byte columns [from, to) of that line.
struct FortranColourRange {
  int line = 0;
  int from = 0;
  int to = 0;
  FortranColour colour = FortranColour::Comment;
};

// The form the analyzer gives a file: the project's source format when it is "Free" or
// "Fixed", else the file's extension (an unknown extension counts as free form).
FortranForm FortranFormOf(std::string_view path, std::string_view projectFormat);

// The coloured stretches of the text (lines split at "\n"; a "\r" before it is part of no
// stretch), in line order. Fixed form: a comment letter in column 1 makes the line a
// comment, the statement starts in column 7. Both forms: a line whose first non-blank
// character is "#" is a preprocessor line; "!" outside a literal starts a comment; a literal
// open at the end of a line goes on in the next.
std::vector<FortranColourRange> FortranColourRanges(std::string_view text, FortranForm form);
