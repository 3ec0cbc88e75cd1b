// Reading a user's file whole, and replacing it without ever losing the old one. A
// replacement reports which step failed so the caller can tell the user what went wrong: the
// new contents go to a fresh file beside the target (same directory, exclusive create), are
// flushed to disk and renamed over it.
#pragma once

#include <string>
#include <string_view>

enum class ReplaceStage { Done, Create, Write, Rename };

struct ReplaceResult {
  ReplaceStage stage = ReplaceStage::Done;  // the step that failed, Done on success
  std::string error;                        // the system's error text
  bool ok() const { return stage == ReplaceStage::Done; }
};

// Writes bytes to path. A symbolic link at the path is followed, so the link stays and its
// target is replaced; an existing file keeps its permission bits. On failure nothing at the
// path changes and the partly written file beside it is removed.
ReplaceResult FileReplaceStaged(const std::string& path, std::string_view bytes);

// Reads a whole file as bytes. False with the system's error text when it cannot be opened
// or read; a missing file sets *missing when given.
bool FileBytesRead(const std::string& path, std::string& bytes, std::string& err,
                   bool* missing = nullptr);
