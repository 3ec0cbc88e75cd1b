/*
 * Keeps the run's console text in memory and, once ConsoleStream has opened a file, also writes
 * each new line there straight away. Notes and the fatal marker are both appended to `lines` first
 * and streamed second, so a stream that breaks costs only the live view. ConsoleFlush ends the
 * streaming and writes out the whole of `lines`. ConsoleOutOfMemory has a last path that builds no
 * strings.
 */
#include "console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "base/line_break.h"
#include "file_io.h"

namespace brask {

namespace {

// One line to the streamed console file; a failed write ends the streaming.
void StreamLine(Console& console, const std::string& line) {
  if (console.stream < 0) return;
  const std::string text = line + "\n";
  for (std::size_t done = 0; done < text.size();) {
    // write may take only part of the text, so `done` counts the bytes accepted and the loop sends
    // the rest.
    const ssize_t n = ::write(console.stream, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ::close(console.stream);
      console.stream = -1;
      return;
    }
  }
}

}  // namespace

void ConsoleStream(Console& console, const std::string& path) {
  if (path.empty() || console.stream >= 0) return;
  console.stream = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  for (const auto& line : console.lines) StreamLine(console, line);
}

void ConsoleNote(Console& console, const std::string& text) {
  console.lines.push_back(TextLineBreakShown(text));
  StreamLine(console, console.lines.back());
}

void ConsoleFatal(Console& console, const std::string& reason) {
  console.fatal = true;
  console.lines.push_back("brask (fatal): " + TextLineBreakShown(reason));
  StreamLine(console, console.lines.back());
}

ProgressStep ConsoleProgress(Console& console, std::string verb, std::string noun) {
  return [&console, verb = std::move(verb), noun = std::move(noun), shown = std::size_t{0}](std::size_t done,
                                                                                          std::size_t total) mutable {
    if (total == 0 || done == 0 || done > total || shown > 100) return;
    const std::size_t percent = done * 100 / total;
    // With 800 units, 1 to 7 are 0 percent and print nothing, and 8 prints at 1 percent; the call
    // with 800 prints and stores 101, which silences the step from then on.
    if (done < total && percent <= shown) return;
    shown = done < total ? percent : 101;  // past every percent: the step has ended
    ConsoleNote(console, verb + " " + std::to_string(done) + " of " + std::to_string(total) + " " + noun);
  };
}

void ConsoleFlush(Console& console, const std::string& path) {
  if (console.stream >= 0) {
    ::close(console.stream);
    // Lines noted after the flush must not go to the closed descriptor.
    console.stream = -1;
  }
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
  // Standard error comes first, from a static array, as the steps in the try block may throw.
  std::fputs(kMarker, stderr);
  try {
    ConsoleFatal(console, "out of memory");
    ConsoleFlush(console, path);
    return;
  } catch (const std::bad_alloc&) {
  }
  // O_TRUNC drops whatever was streamed so far, leaving the marker as the sole text.
  const int fd = path.empty() ? STDOUT_FILENO : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return;
  const ssize_t written = ::write(fd, kMarker, sizeof kMarker - 1);
  (void)written;
  if (fd != STDOUT_FILENO) ::close(fd);
}

}  // namespace brask
