// Reading and writing whole files with the analyzer's rules. Both go through the base
// library: reads take only regular files up to the size limit, and writes never destroy an
// old file before the new text is complete on disk, nor replace anything but a regular file.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>

#include "base/file_kind.h"
#include "text_file.h"

namespace brask {

// Largest source or command file that is read: the same limit as the other tools.
inline constexpr std::size_t kMaxReadBytes = kelvane::tools::kMaxSourceBytes;

// Reads the file whole into `out`. On failure returns false and sets `error`.
bool FileReadAll(const std::string& path, std::string& out, std::string& error);

// Writes `text` to a new file beside `path`, then renames it over `path`.
bool FileWriteReplacing(const std::string& path, const std::string& text, std::string& error);

// The same for a text made piece by piece: `produce` hands each piece to the function it is
// given (which returns false once a write failed) and returns false when it could not finish.
bool FileWriteReplacingSent(const std::string& path,
                            const std::function<bool(const std::function<bool(std::string_view)>& put)>& produce,
                            std::string& error);

// The files of a run that no report may replace (its sources, include files and command
// file), known by their identity on disk, so that another name of the same file is caught too.
class KeptFiles {
 public:
  void Add(const std::string& path);
  bool Holds(const std::string& path) const;

 private:
  std::set<std::pair<dev_t, ino_t>> ids_;
};

// Why a report must not replace `path`: an existing file that the user may not write as it
// stands (the staged rename would go round its mode, where a plain write is refused), or one
// of the kept files. Empty when the report may be written there.
std::string ReportTargetProblem(const std::string& path, const KeptFiles& kept);

}  // namespace brask
