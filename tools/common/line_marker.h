// The "#line N "name"" markers that qzfs1 writes and brask follows. The name is quoted as C
// quotes a string: a backslash or double quote inside it is preceded by a backslash. A name
// with a line break cannot be written at all (the marker would end inside it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane::tools {

// The marker line, without its line feed.
std::string LineMarkerWrite(long line, std::string_view name);

// The name of a quoted marker name: `quoted` starts at the opening double quote. Nothing when
// the quote is never closed. Text after the closing quote is ignored.
std::optional<std::string> LineMarkerNameRead(std::string_view quoted);

}  // namespace kelvane::tools
