// Reading help pages and checking image files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A text file: a regular, readable file with no NUL byte in its first 4 KB and at least
// 90% printable bytes there (blanks, tabs, line ends, form feeds and bytes from 0x80 count
// as printable).
bool HelpTextFileQuery(const std::string& path);
bool HelpTextBytesQuery(std::string_view head);

// The page text of a path: the whole file when it is a text file, else nothing.
std::optional<std::string> HelpPageRead(const std::string& path);


// An image file the viewer may load: a regular, readable, non-empty file.
bool HelpImageFileQuery(const std::string& path);
