// Text primitives shared by the GUI and the tools: ASCII case folding, case-insensitive
// comparison and search, and trimming. Fortran names, keywords, file extensions and the
// analyzer's report headings are all ASCII, so folding never depends on the locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

char TextLower(char c);
char TextUpper(char c);
std::string TextLowerCopy(std::string_view text);
std::string TextUpperCopy(std::string_view text);

// Case-insensitive equality and prefix test.
bool TextEqualNoCase(std::string_view a, std::string_view b);
bool TextStartsNoCase(std::string_view text, std::string_view head);
// True when `text` at `at` reads `word`, ignoring case.
bool TextAtNoCase(std::string_view text, std::size_t at, std::string_view word);

// The first place at or after `from` where `needle` occurs ignoring case, or npos. An empty
// needle is found at `from` when `from` is inside the text. Runs in about the time of
// std::string_view::find on its first letter.
std::size_t TextFindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// Blanks and tabs (or the characters of `set`) removed from both ends. kTextSpace is all of
// the C locale's white space: blank, tab, line feed, carriage return, form feed, vertical tab.
inline constexpr std::string_view kTextBlanks = " \t";
inline constexpr std::string_view kTextSpace = " \t\n\r\f\v";
// The white space that a line can hold: all of kTextSpace but the line feed.
inline constexpr std::string_view kTextLineSpace = " \t\r\f\v";
// True for a character of kTextSpace.
bool TextIsSpace(char c);
std::string_view TextTrimView(std::string_view text, std::string_view set = kTextBlanks);
std::string TextTrim(std::string_view text, std::string_view set = kTextBlanks);
