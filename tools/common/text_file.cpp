/*
 * Reads a whole file through FileReadRegular, folds the outcome into a smaller set of statuses and
 * then refuses binary content; a separate function cuts text into lines.
 */
#include "text_file.h"

#include "base/file_read.h"

namespace kelvane::tools {

bool TextLooksBinary(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

ReadResult TextFileRead(const std::string& path) {
  ReadResult result;
  FileReadResult file = FileReadRegular(path, kMaxSourceBytes);
  // Moved before the switch so that its early returns carry the reason too.
  result.error = std::move(file.error);
  switch (file.status) {
    case FileReadStatus::Missing:
    case FileReadStatus::NotRegular:
      result.status = ReadStatus::Missing;
      return result;
    case FileReadStatus::Unreadable:
    case FileReadStatus::TooLarge:
      result.status = ReadStatus::Unreadable;
      return result;
    case FileReadStatus::Ok:
      break;
  }
  if (TextLooksBinary(file.bytes)) {
    result.status = ReadStatus::Binary;
    result.error = "binary file";
    return result;
  }
  result.status = ReadStatus::Ok;
  result.text = std::move(file.bytes);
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
    // Without the first test, an LF at offset 0 would index before the text. "a\r\n\r\nb" gives
    // "a", "" and "b"; a final line without LF loses its CR too.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text.substr(start, stop - start));
    start = next;
  }
  return lines;
}

}  // namespace kelvane::tools
