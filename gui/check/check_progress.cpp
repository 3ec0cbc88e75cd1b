#include "check/check_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>

namespace {

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t Columns(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += Continuation(c) ? 0 : 1;
  return n;
}

// The end of `text` that fills `columns` columns, starting on a character's first byte.
std::string Tail(const std::string& text, std::size_t columns) {
  std::size_t at = text.size(), n = 0;
  while (at > 0 && n < columns) {
    --at;
    if (!Continuation(text[at])) ++n;
  }
  while (at < text.size() && Continuation(text[at])) ++at;
  return text.substr(at);
}

}  // namespace

std::string CheckProgressClip(const std::string& raw, std::size_t width) {
  std::string text = raw;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (Columns(text) <= width) return text;
  const std::size_t colon = text.find(": ");
  const std::string head = colon == std::string::npos ? "" : text.substr(0, colon + 2);
  const std::string dots = "...";
  if (Columns(head) + dots.size() >= width) return Tail(text, width);
  return head + dots + Tail(text.substr(head.size()), width - Columns(head) - dots.size());
}

CheckProgressLine::CheckProgressLine(bool quiet) : on_(!quiet && ::isatty(STDERR_FILENO)) {
  winsize size{};
  if (on_ && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) width_ = size.ws_col;
}

void CheckProgressLine::Show(const std::string& text) {
  if (!on_) return;
  // One column short of the width: a line that reaches the last column makes some terminals
  // move to the next row.
  std::cerr << '\r' << CheckProgressClip(text, width_ - 1) << "\x1b[K" << std::flush;
  shown_ = true;
}

void CheckProgressLine::Clear() {
  if (shown_) std::cerr << "\r\x1b[K" << std::flush;
  shown_ = false;
}
