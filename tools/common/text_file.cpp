#include "text_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kelvane::tools {

bool TextLooksBinary(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

ReadResult TextFileRead(const std::string& path) {
  ReadResult result;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    result.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable;
    result.error = std::strerror(errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = "not a regular file";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.status = ReadStatus::Unreadable;
    result.error = std::strerror(errno);
    return result;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    result.status = ReadStatus::Unreadable;
    result.error = "read error";
    return result;
  }
  result.text = std::move(buffer).str();
  result.status = TextLooksBinary(result.text) ? ReadStatus::Binary : ReadStatus::Ok;
  if (result.status == ReadStatus::Binary) {
    result.error = "binary file";
    result.text.clear();
  }
  return result;
}

std::vector<std::string> TextLinesSplit(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = next;
  }
  return lines;
}

}  // namespace kelvane::tools
