/*
 * Reads a regular file whole and appends its bytes to the caller's string, which failure leaves
 * unchanged.
 */
#include "project/user_file.h"

#include "base/file_read.h"

bool FileBytesRead(const std::string& path, std::string& bytes, std::string& err, bool* missing) {
  FileReadResult r = FileReadRegular(path);
  if (missing) *missing = r.status == FileReadStatus::Missing;
  if (!r.ok()) {
    err = r.error;
    return false;
  }
  bytes += r.bytes;
  return true;
}
