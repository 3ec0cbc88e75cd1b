#include "console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "file_io.h"

namespace brask {

void ConsoleNote(Console& console, const std::string& text) { console.lines.push_back(text); }

void ConsoleFatal(Console& console, const std::string& reason) {
  console.fatal = true;
  console.lines.push_back("brask (fatal): " + reason);
}

void ConsoleFlush(const Console& console, const std::string& path) {
  std::string text;
  for (const auto& line : console.lines) text += line + "\n";
  if (!path.empty()) {
    std::string error;
    if (FileWriteReplacing(path, text, error)) return;
    std::fprintf(stderr, "brask: cannot write console output %s: %s\n", path.c_str(), error.c_str());
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void ConsoleOutOfMemory(Console& console, const std::string& path) noexcept {
  static constexpr char kMarker[] = "brask (fatal): out of memory\n";
  std::fputs(kMarker, stderr);
  try {
    ConsoleFatal(console, "out of memory");
    ConsoleFlush(console, path);
    return;
  } catch (const std::bad_alloc&) {
  }
  const int fd = path.empty() ? STDOUT_FILENO : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return;
  const ssize_t written = ::write(fd, kMarker, sizeof kMarker - 1);
  (void)written;
  if (fd != STDOUT_FILENO) ::close(fd);
}

}  // namespace brask
