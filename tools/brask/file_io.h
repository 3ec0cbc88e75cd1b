// Reading and writing whole files. Writing never destroys an old file
// before the new text is complete on disk.
#pragma once

#include <string>

namespace brask {

// Largest source or command file that is read.
inline constexpr std::size_t kMaxReadBytes = 64u * 1024u * 1024u;

// Reads the file whole into `out`. On failure returns false and sets `error`.
bool FileReadAll(const std::string& path, std::string& out, std::string& error);

// Writes `text` to a new file beside `path`, then renames it over `path`.
bool FileWriteReplacing(const std::string& path, const std::string& text, std::string& error);

bool FileIsDirectory(const std::string& path);
bool FileIsRegular(const std::string& path);

}  // namespace brask
