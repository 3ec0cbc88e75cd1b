/*
 * Turns the base library's read and write results into a bool and an error text, and decides which
 * existing files a report must leave alone. KeptFiles has to be filled before ReportTargetProblem
 * is asked, since a file not yet added is not recognised.
 */
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

bool FileWriteReplacingSent(const std::string& path,
                            const std::function<bool(const std::function<bool(std::string_view)>& put)>& produce,
                            std::string& error) {
  error = UtilFileWriteAtomicStreamed(path, produce);
  return error.empty();
}

void KeptFiles::Add(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a kept file gives the same device and inode pair; a
  // path for which it fails adds nothing.
  if (::stat(path.c_str(), &st) == 0) ids_.emplace(st.st_dev, st.st_ino);
}

bool KeptFiles::Holds(const std::string& path) const {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && ids_.count({st.st_dev, st.st_ino}) != 0;
}

std::string ReportTargetProblem(const std::string& path, const KeptFiles& kept) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "";  // a new file: the staged write decides
  if (kept.Holds(path)) return "it is one of the analysed files";
  // AT_EACCESS checks with the effective user, as an open for writing would.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return std::strerror(errno);
  return "";
}

}  // namespace brask
