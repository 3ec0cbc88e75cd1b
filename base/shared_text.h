// A text held once and shared by everything that shows or saves it: a report of megabytes is
// read into one buffer that the report store and its view both keep. Copies share the buffer;
// the text itself never changes (a new text replaces it whole).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class SharedText {
 public:
  SharedText() = default;
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }
  bool empty() const { return str().empty(); }
  std::size_t size() const { return str().size(); }
  const char* data() const { return str().data(); }
  void clear() { text_.reset(); }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  std::shared_ptr<const std::string> text_;
};
