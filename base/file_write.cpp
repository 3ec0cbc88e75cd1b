#include "file_write.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_read.h"

namespace {

// Links followed before giving up, as the kernel does.
constexpr int kMaxLinks = 40;

struct Target {
  std::string path;   // the file to replace
  bool foreign = false;  // a link on the way belongs to another user
};

std::string LinkText(const std::string& link) {
  std::string buf(4096, '\0');
  const ssize_t n = ::readlink(link.c_str(), buf.data(), buf.size());
  if (n < 0) return {};
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

// Follows the links at path one by one, so that the owner of each can be checked; a link
// whose text is relative is read from the link's own folder.
Target ResolvedTarget(const std::string& path) {
  Target t{path};
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(t.path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return t;
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
      t.foreign = true;
      return t;
    }
    const std::string text = LinkText(t.path);
    if (text.empty()) return t;
    const std::size_t slash = t.path.rfind('/');
    t.path = text.front() == '/' || slash == std::string::npos ? text : t.path.substr(0, slash + 1) + text;
  }
  return t;
}

mode_t NewFileMode(const std::string& path) {
  struct stat st {};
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
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Copies what is left to read of fd to `out` in blocks, so that a file of any size takes no
// more memory than one block.
bool CopyFully(int fd, int out) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    if (!WriteFully(out, std::string_view(buf, static_cast<std::size_t>(n)))) return false;
  }
}

// The staged write, with `fill` writing the new contents to the fresh file.
FileWriteResult WriteStaged(const std::string& path, const std::function<bool(int fd)>& fill) {
  const Target target = ResolvedTarget(path);
  if (target.foreign)
    return {FileWriteStep::Link, "\"" + path + "\" is a link that belongs to another user"};
  // A FIFO or device at the path is not a file to replace: renaming over it would turn it
  // into a regular file (as root, even /dev/full). A folder makes the rename fail.
  struct stat st {};
  if (::stat(target.path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    return {FileWriteStep::Create, "\"" + path + "\" exists and is not a regular file"};
  std::string tmp = target.path + ".XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return {FileWriteStep::Create, std::strerror(errno)};
  const bool ok = fill(fd) && ::fchmod(fd, NewFileMode(target.path)) == 0 && ::fsync(fd) == 0;
  const int err = errno;
  if (::close(fd) != 0 || !ok) {
    const std::string why = std::strerror(ok ? errno : err);
    ::unlink(tmp.c_str());
    return {FileWriteStep::Write, why};
  }
  if (::rename(tmp.c_str(), target.path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return {FileWriteStep::Rename, why};
  }
  return {};
}

}  // namespace

FileWriteResult UtilFileWriteStaged(const std::string& path, std::string_view bytes) {
  return WriteStaged(path, [bytes](int fd) { return WriteFully(fd, bytes); });
}

std::string UtilFileWriteAtomic(const std::string& path, std::string_view bytes) {
  return UtilFileWriteStaged(path, bytes).error;
}

std::string UtilFileWriteAtomicStreamed(const std::string& path,
                                        const std::function<bool(const FileWritePut& put)>& produce) {
  return WriteStaged(path, [&produce](int fd) {
           bool ok = true;
           const FileWritePut put = [fd, &ok](std::string_view bytes) { return ok = ok && WriteFully(fd, bytes); };
           return produce(put) && ok;
         }).error;
}

std::string UtilFileCopyAtomic(const std::string& src, const std::string& dst) {
  FileReadResult why;
  const int fd = FileOpenRegular(src, why);
  if (fd < 0) return why.error;
  const std::string error = WriteStaged(dst, [fd](int out) { return CopyFully(fd, out); }).error;
  ::close(fd);
  return error;
}
