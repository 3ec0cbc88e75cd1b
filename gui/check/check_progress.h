// The batch check's progress line: on a terminal, one line that each text replaces, clipped to
// the terminal's width so that it never wraps (a wrapped line would leave its first rows
// behind at every update), and taken away before the findings are printed.
#pragma once

#include <cstddef>
#include <string>

// The text clipped to `width` columns: the part after "Analyzing n of m: " loses its beginning
// to "...", so the file's own name stays in view. A column is a character (UTF-8 sequences
// count once). A control character of a file's name (an escape sequence) is shown as "?", so
// that a name cannot command the terminal.
std::string CheckProgressClip(const std::string& text, std::size_t width);

class CheckProgressLine {
 public:
  // On when standard error is a terminal and `quiet` is not set: only there does the line go.
  explicit CheckProgressLine(bool quiet);
  CheckProgressLine(const CheckProgressLine&) = delete;
  CheckProgressLine& operator=(const CheckProgressLine&) = delete;
  ~CheckProgressLine() { Clear(); }

  void Show(const std::string& text);
  void Clear();

 private:
  bool on_;
  std::size_t width_ = 80;  // the terminal's columns when it tells them
  bool shown_ = false;
};
