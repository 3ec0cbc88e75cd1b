// Path forms: absolute test and creation, directory, base name and extension, search of the
// executable path, the temporary directory. The platform defaults to the host's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/platform.h"

class Sys;

// True when the path is absolute (Unix: begins with '/'; Windows: begins with a separator,
// optionally after drive letters and colons). Panics for an empty path.
bool UtilPathAbsoluteQuery(std::string_view path, Platform p = kHostPlatform);

struct PathAbsoluteCreateOpts {
  std::string path{};                // -path (required)
  std::optional<std::string> cwd{};  // -cwd (default: the current directory)
  Platform platform = kHostPlatform;
};

// The absolute, normalised form of a path, with the platform's separator.
std::string UtilPathAbsoluteCreate(const PathAbsoluteCreateOpts& o);

struct FileDirGetOpts {
  bool mustexist = true;  // -mustexist: the path must be an existing regular file
  Platform platform = kHostPlatform;
};

// The directory part (with its trailing separator) of an absolute file path, or empty.
std::string UtilFileDirGet(std::string_view path, const FileDirGetOpts& o = {});

struct FileBasenameGetOpts {
  bool extension = false;  // -extension: keep the extension
  Platform platform = kHostPlatform;
};

// The last path component, without its extension unless extension is set.
std::string UtilFileBasenameGet(std::string_view path, const FileBasenameGetOpts& o = {});

// The text after the last '.' of the whole path (upper case on Windows), or "NONE".
std::string UtilFileExtGet(std::string_view path, Platform p = kHostPlatform);

struct PathSearchOpts {
  bool relative = false;              // -relative: also search relative PATH entries
  std::optional<std::string> pathEnv{}; // the search path (default: environment variable PATH)
  std::optional<std::string> cwd{};     // for relative entries (default: the current directory)
  Platform platform = kHostPlatform;
};

// Full path of the first regular file of that name on the executable search path, or empty.
std::string UtilPathSearch(std::string_view name, const PathSearchOpts& o = {});

// The temporary directory: "/tmp" on Unix; on Windows the system's answer (see sys.h).
std::string UtilPathTempGet(Sys& sys);

// The Windows rule for the system's temporary path: cut at the first NUL, strip trailing
// backslashes unless it is a drive root "X:\". Empty when the answer is unusable.
std::string UtilPathTempWindowsClean(std::string_view answer);
