// The text rules shared by the readers of the project file and the settings file: preparing
// the raw bytes, recognising section headers and splitting the text into sections.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Prepares raw file bytes for reading: a line end before and after the text, bytes 0x01
// deleted, runs of tabs and blanks squeezed to one blank, form feeds turned into line ends,
// CR LF into LF, empty lines removed, and the blanks at both ends of every line removed.
// The lines of the sections whose type (TextAlnumLower of the header name) is keptSection
// are not squeezed: only the blanks and tabs at their ends go, so a name such as
// "two  blanks.f90" stays as it is.
std::string ProjectTextPrepare(std::string_view bytes, std::string_view keptSection = {});

// True for a line that is "[", a name of lower-case letters, digits, "_", "-" and blanks,
// and "]". The name is stored in *name when given.
bool ProjectTextHeaderQuery(std::string_view line, std::string* name = nullptr);

struct TextSection {
  std::string name;                // the header's name
  std::vector<std::string> lines;  // the lines up to the next header, as they stand
};

// Splits prepared text at its section headers; the text before the first header is dropped.
std::vector<TextSection> ProjectTextSections(std::string_view prepared);

// The lines of a section that count as entries: non-empty and not beginning with ";" or "#".
std::vector<std::string> ProjectTextEntryLines(const std::vector<std::string>& lines);

// A source path as its line in the "[project files]" section. Reading trims the blanks and
// tabs at a line's ends, takes one pair of enclosing double quotes off, skips comment lines
// and a lone "None", and starts a section at a header; so a path that is empty, begins with
// a blank, tab, double quote, ";", "#" or "[", ends with a blank or tab, or is "None" is
// written in double quotes. Any other path (every absolute one but those ending in a blank
// or tab) is written as it is.
std::string ProjectPathLine(std::string_view path);

// The path of such a line (already trimmed): without one pair of enclosing double quotes.
std::string ProjectPathFromLine(std::string_view line);

// Letters and digits only, in lower case ("Use 'C' preprocessor" gives "usecpreprocessor").
std::string TextAlnumLower(std::string_view s);

// Letters, digits and underscores only, in lower case.
std::string TextWordLower(std::string_view s);

// ASCII character classes of the file formats.
bool TextIsAlnum(char c);
bool TextIsWordChar(char c);  // letter, digit or underscore

// Without one pair of enclosing double quotes, and without surrounding white space.
std::string_view TextUnquote(std::string_view s);

// When the text before the first "=" holds only letters, digits, "_" and blanks, the blanks
// around that "=" are removed.
std::string TextTightenEquals(std::string_view s);

// The text with every LF turned into the platform's line end (CR LF on Windows).
std::string TextLineEndsFor(std::string_view text, bool windows);

// The parts joined by sep.
std::string TextJoin(const std::vector<std::string>& parts, std::string_view sep);
