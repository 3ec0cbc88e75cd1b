// Finding the source line that the analysis report quotes, in a file that may have changed
// since the analysis: the report names a line by its number and quotes its text, and lines
// added or removed above it move the text away from the number.
#pragma once

#include <string_view>
#include <vector>

// How far either way from its number a quoted line is looked for.
inline constexpr int kSourceLineReach = 50;

// The 1-based line of `text` (lines split at "\n") that reads as `quote`, the report's quote
// of line `line` ("  " and the line as the analyzer shows it: tabs expanded, "(blank line)"
// for a blank one, a long line's part between "..."): `line` itself when it does, else the
// nearest line within `reach` lines either way that does (the earlier one of two as near);
// 0 when none does. Blanks and tabs compare as one blank, and blanks at the ends not at all.
int SourceQuotedLineFind(std::string_view text, int line, std::string_view quote, int reach = kSourceLineReach);

// The lines of a text, found once, for many look-ups in it.
class SourceLines {
 public:
  explicit SourceLines(std::string_view text);
  int Count() const { return static_cast<int>(text_.empty() ? 0 : starts_.size()); }
  // Line n (1-based) without its line feed; empty past the ends.
  std::string_view Line(int n) const;

 private:
  std::string_view text_;
  std::vector<size_t> starts_;
};

// The same look-up in lines found once (each costs only the lines it compares).
int SourceQuotedLineFind(const SourceLines& lines, int line, std::string_view quote, int reach = kSourceLineReach);
