#include "project/user_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool FileBytesRead(const std::string& path, std::string& bytes, std::string& err, bool* missing) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (missing) *missing = errno == ENOENT;
    err = std::strerror(errno);
    return false;
  }
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool failed = std::ferror(f);
  if (failed) err = std::strerror(errno);
  std::fclose(f);
  return !failed;
}
