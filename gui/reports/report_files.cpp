/*
 * Reads report files unchanged and converts line ends for writing.
 */
#include "reports/report_files.h"

#include <fstream>
#include <iterator>

bool ReportFileBytesRead(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string ReportLineEndsApply(const std::string& text, Platform platform) {
  if (platform != Platform::Windows) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    // An existing pair is kept, so "a\nb\r\n" becomes "a\r\nb\r\n" and a second pass adds nothing.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}
