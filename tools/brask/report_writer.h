// Paged report text: a page header ("KELVANE ... Page n") on every page,
// the banner and the options section on the first.
#pragma once

#include <functional>
#include <string>
#include <string_view>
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
  // The text made so far (the text not yet handed to the sink, when there is one).
  const std::string& Text() const { return out_; }
  // From now on the text goes to `sink` a block at a time, so that a large report is never
  // held whole; the sink returns false when it could not take a block.
  void SendTo(std::function<bool(std::string_view)> sink);
  // Hands the rest of the text to the sink; false when the sink failed at any block.
  bool Finish();

 private:
  void Header();
  void Send();
  void OptionsSection(const std::string& head, const std::vector<std::string>& items);

  std::string title_;
  std::string date_;
  std::size_t width_;
  std::string out_;
  int page_ = 0;
  int onPage_ = 0;
  bool lastBlank_ = true;
  std::function<bool(std::string_view)> sink_;  // where the text goes, when set
  bool sinkFailed_ = false;
};

// Date and time for page headers; SOURCE_DATE_EPOCH fixes it for
// reproducible output.
std::string ReportDate();

}  // namespace brask
