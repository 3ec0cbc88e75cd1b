// Writing files without ever destroying the old one before the new one is complete: the new
// contents go to a fresh file beside the target, are flushed, and are renamed over it. Shared
// by the GUI and the install tools.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The step of a write that failed, so a caller can tell the user what went wrong.
// Link: the path is a symbolic link that belongs to another user, so nothing was written.
enum class FileWriteStep { Done, Create, Write, Rename, Link };

struct FileWriteResult {
  FileWriteStep step = FileWriteStep::Done;  // the step that failed, Done on success
  std::string error;                         // the system's error text, empty on success
  bool ok() const { return step == FileWriteStep::Done; }
};

// Writes bytes to path. A symbolic link at the path is followed, so the link stays and its
// target is replaced, but only when every link on the way belongs to the user or to root: a
// link that another user planted (in a shared folder, say) is refused with step Link. An
// existing file keeps its permission bits; a FIFO or device at the path is refused with step
// Create and left as it is. On failure nothing at the path changes and the partly written file
// beside it is removed.
FileWriteResult UtilFileWriteStaged(const std::string& path, std::string_view bytes);

// The same, for callers that only need the error: empty on success, else the reason, which
// names the path when the write was refused because of a foreign link.
std::string UtilFileWriteAtomic(const std::string& path, std::string_view bytes);

// The same, for contents made piece by piece: `produce` hands each piece to the function it
// is given, which writes it to the new file and returns false once a write failed (produce
// should then stop). A large text never has to be held whole in memory.
using FileWritePut = std::function<bool(std::string_view bytes)>;
std::string UtilFileWriteAtomicStreamed(const std::string& path, const std::function<bool(const FileWritePut& put)>& produce);

// Copies src, a regular file, to dst the same way, block by block (a file of any size takes
// little memory). Returns empty on success, else the system's error text.
std::string UtilFileCopyAtomic(const std::string& src, const std::string& dst);
