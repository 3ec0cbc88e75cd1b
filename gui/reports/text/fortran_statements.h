// The Fortran statements of a preprocessed program text, for the use hierarchy: where each
// statement begins, and the text with everything that is no statement text blanked, so that
// words in comments, character literals and directive lines are never taken for keywords.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reports_text {

// The statement view of a text: `text` has the input's length and positions. In it comments,
// character literals, labels, fixed-form continuation fields, free-form "&" marks and the lines
// beginning with "#" (the include tool's line markers, directives) are blanks; a line end inside
// a continued statement is a blank; a statement's end (its line end or ";") is ";". `starts` holds
// the position of each statement's first character, ascending. The source form of each part comes
// from the file named by the line marker before it (free form before any marker).
struct StatementView {
  std::string text;
  std::vector<std::size_t> starts;
};

StatementView FortranStatements(std::string_view text);

}  // namespace reports_text
