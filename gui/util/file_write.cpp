/*
 * Replaces a file's content in one step: the bytes go to a temporary file beside the target, which
 * is then renamed over it, so a reader finds either the old content or the new. A failure before
 * the rename leaves the target as it was and removes the temporary file.
 */
#include "file_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A link is written through: its target is replaced, the link itself stays.
std::string ResolvedTarget(const std::string& path) {
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    const fs::path target = fs::weakly_canonical(path, ec);
    if (!ec) return target.string();
  }
  return path;
}

mode_t NewFileMode(const std::string& path) {
  struct stat st {};
  // An existing target passes on its permission bits; a new file gets the usual default, 0644
  // under a umask of 022. The umask can only be read by setting it, hence the second call that
  // restores it.
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

FileWriteResult UtilFileWriteStaged(const std::string& path, std::string_view bytes) {
  const std::string target = ResolvedTarget(path);
  // The name keeps the target's directory because rename can't cross file systems.
  std::string tmp = target + ".XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return {FileWriteStep::Create, std::strerror(errno)};
  // mkostemp creates the file with mode 0600, so the mode has to be set. The sync comes before the
  // rename so that the new name doesn't get ahead of its data.
  const bool ok = WriteFully(fd, bytes) && ::fchmod(fd, NewFileMode(target)) == 0 && ::fsync(fd) == 0;
  // Saved at once because close may change errno; if all went well up to here, the error reported
  // is that of close.
  const int err = errno;
  if (::close(fd) != 0 || !ok) {
    const std::string why = std::strerror(ok ? errno : err);
    ::unlink(tmp.c_str());
    return {FileWriteStep::Write, why};
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return {FileWriteStep::Rename, why};
  }
  return {};
}

std::string UtilFileWriteAtomic(const std::string& path, std::string_view bytes) {
  return UtilFileWriteStaged(path, bytes).error;
}

std::string UtilFileCopyAtomic(const std::string& src, const std::string& dst) {
  std::ifstream in(src, std::ios::binary);
  if (!in.is_open()) return std::strerror(errno ? errno : ENOENT);
  std::ostringstream data;
  // The source is read whole before the destination is touched.
  data << in.rdbuf();
  if (in.bad()) return "read error";
  return UtilFileWriteAtomic(dst, data.str());
}
