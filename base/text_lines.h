// Splitting a text into pieces and lines, without copying it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces of text between separators, in order (an empty text gives one empty piece).
std::vector<std::string_view> TextSplit(std::string_view text, char sep);

// The words of a command line, split at runs of the characters of `blanks`; a double-quoted
// stretch is part of one word without its quotes ("a b" c -> [a b], [c]; x"y z" -> [xy z]).
std::vector<std::string> TextCommandWords(std::string_view cmdline, std::string_view blanks = " ");

// The lines of a text with LF or CR LF line ends (a final line end adds no line).
std::vector<std::string_view> TextLines(std::string_view text);

// How many line feeds the text holds. Reports of megabytes are counted before they are split,
// so this reads eight bytes at a time.
std::size_t TextLineFeedCount(std::string_view text);

// The text with every run of more than two line feeds cut to two (at most one empty line).
std::string TextLineFeedRunsCollapse(std::string_view text);
