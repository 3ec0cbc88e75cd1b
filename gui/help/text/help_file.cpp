/*
 * Opens a path only if it is a regular file, then reads it whole as page text, samples its head or
 * checks its size. The path functions share RegularFileOpen, whose descriptor the caller must
 * close. Page reading and the text file query apply the same test to the first 4096 bytes, so they
 * agree on what counts as text.
 */
#include "help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kHeadSize = 4096;

// Opens a regular file for reading without blocking on a FIFO or a device.
int RegularFileOpen(const std::string& path, struct stat& info) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // Checks the descriptor and not the path, so the file examined is the very one read later.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

bool ReadAll(int fd, std::string& out) {
  char buffer[65536];
  while (true) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

bool HelpTextBytesQuery(std::string_view head) {
  head = head.substr(0, kHeadSize);
  std::size_t printable = 0;
  for (unsigned char c : head) {
    if (c == 0) return false;
    if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == '\f') ++printable;
  }
  // Whole-number form of the 90% rule: 90 printable bytes of 100 pass (900 >= 900), 89 fail, and
  // an empty file passes as text.
  return printable * 10 >= head.size() * 9;
}

bool HelpTextFileQuery(const std::string& path) {
  struct stat info {};
  int fd = RegularFileOpen(path, info);
  if (fd < 0) return false;
  char head[kHeadSize];
  ssize_t n = read(fd, head, sizeof head);
  close(fd);
  return n >= 0 && HelpTextBytesQuery(std::string_view(head, static_cast<std::size_t>(n)));
}

std::optional<std::string> HelpPageRead(const std::string& path) {
  struct stat info {};
  int fd = RegularFileOpen(path, info);
  if (fd < 0) return std::nullopt;
  std::string text;
  bool ok = ReadAll(fd, text);
  close(fd);
  if (!ok || !HelpTextBytesQuery(text)) return std::nullopt;
  return text;
}

bool HelpImageFileQuery(const std::string& path) {
  struct stat info {};
  int fd = RegularFileOpen(path, info);
  if (fd < 0) return false;
  close(fd);
  return info.st_size > 0;
}
