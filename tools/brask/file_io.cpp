/*
 * Passes whole-file reads and writes to the base library and turns its results into a bool and an
 * error text; an empty write error means success.
 */
#include "file_io.h"

#include "base/file_read.h"
#include "base/file_write.h"

namespace brask {

bool FileReadAll(const std::string& path, std::string& out, std::string& error) {
  FileReadResult r = FileReadRegular(path, kMaxReadBytes);
  out = std::move(r.bytes);
  error = std::move(r.error);
  return r.ok();
}

bool FileWriteReplacing(const std::string& path, const std::string& text, std::string& error) {
  error = UtilFileWriteAtomic(path, text);
  return error.empty();
}

}  // namespace brask
