#include "project/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

std::string ErrorText(int err) { return std::strerror(err); }

// The file that a save replaces: the target of a symbolic link, else the path itself.
std::string ReplaceTarget(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf) == nullptr) return path;
  return buf;
}

// Creates a fresh file beside the target; returns its descriptor or -1 with errno set.
int CreateBeside(const std::string& target, std::string& tmp) {
  const auto slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = dir + "." + base + ".new-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

ReplaceResult FileReplaceStaged(const std::string& path, std::string_view bytes) {
  const std::string target = ReplaceTarget(path);
  std::string tmp;
  const int fd = CreateBeside(target, tmp);
  if (fd < 0) return {ReplaceStage::Create, ErrorText(errno)};

  struct stat old {};
  if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);

  bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (!written) {
    unlink(tmp.c_str());
    return {ReplaceStage::Write, ErrorText(err)};
  }
  if (rename(tmp.c_str(), target.c_str()) != 0) {
    err = errno;
    unlink(tmp.c_str());
    return {ReplaceStage::Rename, ErrorText(err)};
  }
  return {};
}

bool FileBytesRead(const std::string& path, std::string& bytes, std::string& err, bool* missing) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (missing) *missing = errno == ENOENT;
    err = ErrorText(errno);
    return false;
  }
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool failed = std::ferror(f);
  if (failed) err = ErrorText(errno);
  std::fclose(f);
  return !failed;
}
