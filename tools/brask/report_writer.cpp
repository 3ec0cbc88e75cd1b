#include "report_writer.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "banner.h"
#include "text_util.h"

namespace brask {

namespace {
// Text collected before a block goes to the sink.
constexpr std::size_t kBlockBytes = 1 << 20;
}  // namespace

ReportWriter::ReportWriter(std::string title, const Options& opt, std::string date)
    : title_(std::move(title)), date_(std::move(date)), width_(static_cast<std::size_t>(opt.width)) {
  Header();
  Line(BannerLine());
  OptionsSection("Default options:  ", OptionDefaultsList());
  std::vector<std::string> given = opt.given;
  if (given.empty()) given.emplace_back("(none)");
  OptionsSection("Command options:  ", given);
  Blank();
}

void ReportWriter::OptionsSection(const std::string& head, const std::vector<std::string>& items) {
  std::string text = head;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : " ") + items[i];
  Wrapped(text, head.size());
}

void ReportWriter::Header() {
  ++page_;
  onPage_ = 0;
  if (page_ > 1) out_ += '\f';
  std::string left = "KELVANE  " + title_;
  const std::string right = date_ + "   Page " + std::to_string(page_);
  // Sets the right part flush with the width, but leaves at least 2 spaces when both parts are too
  // long for it.
  const std::size_t pad = left.size() + right.size() + 2 < width_ ? width_ - left.size() - right.size() : 2;
  out_ += left + std::string(pad, ' ') + right + "\n";
}

void ReportWriter::Line(const std::string& text) {
  const bool blank = TextTrimView(text, kBlanksAndLineEnds).empty();
  // New pages start between paragraphs, so no message is split.
  if (!blank && onPage_ >= kPageLines && (lastBlank_ || onPage_ >= 2 * kPageLines)) Header();
  // Only the header writes a form feed: one in a quoted source line or a file name would
  // start a page there, and the reader would take what follows for report lines of its own.
  // In Fortran source text a form feed is white space, and a blank keeps the caret's column.
  const std::size_t start = out_.size();
  out_ += text;
  if (text.find('\f') != std::string::npos) {
    std::replace(out_.begin() + static_cast<std::ptrdiff_t>(start), out_.end(), '\f', ' ');
  }
  out_ += '\n';
  ++onPage_;
  lastBlank_ = blank;
  if (sink_ && out_.size() >= kBlockBytes) Send();
}

void ReportWriter::SendTo(std::function<bool(std::string_view)> sink) {
  sink_ = std::move(sink);
  Send();
}

void ReportWriter::Send() {
  if (!sink_) return;
  if (!sinkFailed_ && !out_.empty()) sinkFailed_ = !sink_(out_);
  out_.clear();
}

bool ReportWriter::Finish() {
  Send();
  return !sinkFailed_;
}

void ReportWriter::Blank() { Line(""); }

void ReportWriter::Wrapped(const std::string& text, std::size_t indent) {
  for (const std::string& line : WrapWords(text, width_, indent)) Line(line);
}

std::string ReportDate() {
  std::time_t now = std::time(nullptr);
  // A fixed time in the environment makes repeated runs give identical reports; UTC below keeps
  // them independent of the time zone.
  if (const char* fixed = std::getenv("SOURCE_DATE_EPOCH"); fixed != nullptr && *fixed != '\0') {
    now = static_cast<std::time_t>(std::strtoll(fixed, nullptr, 10));
  }
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

}  // namespace brask
