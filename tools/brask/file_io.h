// Reading and writing whole files with the analyzer's rules. Both go through the base
// library: reads take only regular files up to the size limit, and writes never destroy an
// old file before the new text is complete on disk, nor replace anything but a regular file.
#pragma once

#include <cstddef>
#include <string>

#include "base/file_kind.h"
#include "text_file.h"

namespace brask {

// Largest source or command file that is read: the same limit as the other tools.
inline constexpr std::size_t kMaxReadBytes = kelvane::tools::kMaxSourceBytes;

// Reads the file whole into `out`. On failure returns false and sets `error`.
bool FileReadAll(const std::string& path, std::string& out, std::string& error);

// Writes `text` to a new file beside `path`, then renames it over `path`.
bool FileWriteReplacing(const std::string& path, const std::string& text, std::string& error);

}  // namespace brask
