// Checks and reading of the user's files. Problems come back as short message texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "constants.h"

// The recent-projects side effect of a file check: called with a path that does not exist;
// the settings-file code drops it from the recent list, the menu and the settings file.
struct RecentSlots {
  std::function<void(const std::string& path)> missing{};
};

struct FileCheckOpts {
  std::string path{};             // -path (required)
  bool absolute = true;         // -absolute: the path must be absolute
  bool empty = true;            // -empty: false rejects an empty file
  std::string maxsize{};          // -maxsize: decimal digits, empty for no limit
  bool text = false;            // -text: the file must be a text file
  const RecentSlots* recent = nullptr;  // where a missing recent project is reported
};

// Empty when the file passes, else the first failing check's message.
std::string UtilFileCheck(const FileCheckOpts& o);

// Size in bytes, or -1 when the path is not a regular file.
std::int64_t UtilFileSizeGet(std::string_view path);

// True when a block (the first 512 bytes of a file) reads as text: no NUL byte and at most a
// third of odd bytes (control characters other than tab, LF, CR, BS, FF and ESC, and bytes
// with the high bit set that are not valid UTF-8).
bool UtilTextBlockQuery(std::string_view block);

struct FileReadAllOpts {
  std::string path{};              // -path (required)
  std::string* msgbuf = nullptr; // -msgbuf: the message, empty on success
  bool absolute = true;          // -absolute
  bool text = false;             // -text
  std::int64_t maxsize = MAX_FILE_READ_SIZE_DEFAULT;  // largest size read: pass Layout::MAX_FILE_READ_SIZE
  const RecentSlots* recent = nullptr;
};

// Why a whole-file read gave no text.
enum class FileReadAllError { None, NotAbsolute, Missing, Directory, NotRegular, ReadProtected, Empty, TooLarge, NotText, ReadFailed };
// The message of each, as UtilFileCheck words it ("File is too large"; empty for None).
std::string FileReadAllErrorText(FileReadAllError error);

struct FileReadAllResult {
  std::string bytes;  // the whole file (no line-end translation) when error is None
  FileReadAllError error = FileReadAllError::None;
};

// Reads the whole file through one open of a regular file (base/file_read.h): the checks of
// UtilFileCheck (absolute path, regular file, not empty, the size limit, text) hold for the
// very file that is read.
FileReadAllResult UtilFileReadWhole(const FileReadAllOpts& o);
// The same as bytes, or empty with the error's message in msgbuf (msgbuf's error is unused).
std::string UtilFileReadAll(const FileReadAllOpts& o);
