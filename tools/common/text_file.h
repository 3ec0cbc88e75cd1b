// Reading source files for the install tools: whole-file reads that tell a missing file from
// an unreadable one and refuse binary content, and splitting text into lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane::tools {

// Largest source, include or command file that the tools read: a bigger file is refused
// before any of it is read.
inline constexpr std::size_t kMaxSourceBytes = 64u * 1024u * 1024u;

enum class ReadStatus { Ok, Missing, Unreadable, Binary };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string text;   // the file's bytes when status is Ok
  std::string error;  // the system's reason otherwise
};

// True when the text holds a NUL byte: such a file is not Fortran source.
bool TextLooksBinary(std::string_view text);

// Reads a regular file whole. A path that names nothing, or something other than a regular
// file (never opened so that it could block), is Missing; a file that cannot be opened or
// read, or is larger than kMaxSourceBytes, is Unreadable.
ReadResult TextFileRead(const std::string& path);

// Splits text into lines at LF, dropping one CR before each LF; a final line without LF counts.
std::vector<std::string> TextLinesSplit(std::string_view text);

}  // namespace kelvane::tools
