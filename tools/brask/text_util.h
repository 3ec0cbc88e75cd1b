// Small text helpers shared by the analyzer's parts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text_case.h"

namespace brask {

// Blanks, tabs and line ends: what is trimmed from command-file lines and report texts.
inline constexpr std::string_view kBlanksAndLineEnds = " \t\r\n";

bool AllDigits(std::string_view s);
// Removes one pair of enclosing double quotes.
std::string Unquote(std::string_view s);
// The lines of a text as strings (TextLines of base/text_lines.h).
std::vector<std::string> SplitLines(std::string_view text);
// Breaks `text` into lines of at most `width` characters at blanks; every
// line after the first starts with `indent` blanks.
std::vector<std::string> WrapWords(std::string_view text, std::size_t width, std::size_t indent);
// A count and its noun, plural unless the count is one: "1 error", "2 errors".
std::string Counted(std::size_t n, std::string_view noun);
// Expands tabs to the next multiple of eight columns.
std::string ExpandTabs(std::string_view s);
// The last component of a path.
std::string BaseName(std::string_view path);
// The directory of a path, "." when it has none.
std::string DirName(std::string_view path);

}  // namespace brask
