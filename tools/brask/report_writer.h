// Paged report text: a page header ("KELVANE ... Page n") on every page,
// the banner and the options section on the first.
#pragma once

#include <string>
#include <vector>

#include "options.h"

namespace brask {

inline constexpr int kPageLines = 60;

class ReportWriter {
 public:
  ReportWriter(std::string title, const Options& opt, std::string date);

  // One line of the report; a form feed in it is written as a blank.
  void Line(const std::string& text);
  void Blank();
  // A new page may start before the next line (as it may after a blank line).
  void BreakHint() { lastBlank_ = true; }
  // Wraps `text` at the report width; continuation lines get `indent` blanks.
  void Wrapped(const std::string& text, std::size_t indent);
  std::size_t Width() const { return width_; }
  const std::string& Text() const { return out_; }

 private:
  void Header();
  void OptionsSection(const std::string& head, const std::vector<std::string>& items);

  std::string title_;
  std::string date_;
  std::size_t width_;
  std::string out_;
  int page_ = 0;
  int onPage_ = 0;
  bool lastBlank_ = true;
};

// Date and time for page headers; SOURCE_DATE_EPOCH fixes it for
// reproducible output.
std::string ReportDate();

}  // namespace brask
