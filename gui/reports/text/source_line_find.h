// Finding the source line that the analysis report quotes, in a file that may have changed
// since the analysis: the report names a line by its number and quotes its text, and lines
// added or removed above it move the text away from the number.
#pragma once

#include <string_view>

// How far either way from its number a quoted line is looked for.
inline constexpr int kSourceLineReach = 50;

// The 1-based line of `text` (lines split at "\n") that reads as `quote`, the report's quote
// of line `line` ("  " and the line as the analyzer shows it: tabs expanded, "(blank line)"
// for a blank one, a long line's part between "..."): `line` itself when it does, else the
// nearest line within `reach` lines either way that does (the earlier one of two as near);
// 0 when none does. Blanks and tabs compare as one blank, and blanks at the ends not at all.
int SourceQuotedLineFind(std::string_view text, int line, std::string_view quote, int reach = kSourceLineReach);
