// Reading whole files safely: only regular files are read (a FIFO or device named where a file
// is expected must not block the program), and a size limit is checked before any byte is read.
// Shared by the GUI and the install tools.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

enum class FileReadStatus { Ok, Missing, NotRegular, Unreadable, TooLarge };

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Missing;
  std::string bytes;  // the file's contents when status is Ok
  std::string error;  // the reason otherwise ("not a regular file", the system's text, ...)
  bool ok() const { return status == FileReadStatus::Ok; }
};

inline constexpr std::size_t kFileReadNoLimit = std::numeric_limits<std::size_t>::max();

// Opens path for reading without blocking and checks that it is a regular file before any
// read. Returns the descriptor (blocking again, close-on-exec), or -1 with status and error set.
int FileOpenRegular(const std::string& path, FileReadResult& why);

// Reads a regular file whole when it holds at most maxBytes bytes. A file that grows past the
// limit while it is read is refused too.
FileReadResult FileReadRegular(const std::string& path, std::size_t maxBytes = kFileReadNoLimit);
