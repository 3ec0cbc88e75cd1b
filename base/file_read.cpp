/*
 * Opens a path, checks on the open descriptor that it is a regular file, and reads it whole into
 * memory. FileReadRegular takes the descriptor, or the reason for failing, from FileOpenRegular.
 * From then on it owns the descriptor and closes it before returning.
 */
#include "file_read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileReadStatus StatusFor(int err) {
  // ENOTDIR means that a parent in the path is not a folder, so the file can't exist either.
  return err == ENOENT || err == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
}

}  // namespace

int FileOpenRegular(const std::string& path, FileReadResult& why) {
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why.status = StatusFor(errno);
    why.error = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  // Testing the descriptor, not the path, ensures that the file checked is the one read, even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why.status = FileReadStatus::NotRegular;
    why.error = S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file";
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

FileReadResult FileReadRegular(const std::string& path, std::size_t maxBytes) {
  FileReadResult r;
  const int fd = FileOpenRegular(path, r);
  if (fd < 0) return r;
  struct stat st {};
  ::fstat(fd, &st);
  auto fail = [fd](FileReadStatus status, std::string error) {
    ::close(fd);
    return FileReadResult{status, {}, std::move(error)};
  };
  if (static_cast<std::size_t>(st.st_size) > maxBytes) return fail(FileReadStatus::TooLarge, "file is too large");
  r.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  // Each pass keeps bytes.size() at or below maxBytes, so the subtraction in the limit test can't
  // wrap: with a limit of 10 and 8 bytes held, a read of 3 is refused.
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(FileReadStatus::Unreadable, std::strerror(errno));
    if (n == 0) break;
    // A file that grew since fstat is still held to the limit.
    if (static_cast<std::size_t>(n) > maxBytes - r.bytes.size()) return fail(FileReadStatus::TooLarge, "file is too large");
    r.bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  r.status = FileReadStatus::Ok;
  return r;
}
