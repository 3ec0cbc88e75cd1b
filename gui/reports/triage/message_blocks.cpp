#include "reports/triage/message_blocks.h"

#include <algorithm>
#include <charconv>

#include "base/text_case.h"
#include "reports/text/text_scan.h"

namespace {

bool Blank(std::string_view line) { return TextTrimView(line, kTextLineSpace).empty(); }

// Reads digits at `at` (at most nine, so the value fits); false without any.
bool Digits(std::string_view s, std::size_t& at, long& value) {
  // A tenth digit stays unread, so callers that check the next character reject the number instead
  // of taking a cut-off value.
  const std::size_t start = at;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9' && at - start < 9) ++at;
  if (at == start) return false;
  std::from_chars(s.data() + start, s.data() + at, value);
  return true;
}

// "  ERROR #31: text": the class and number of a message's head line.
bool HeadParse(std::string_view line, MessageClass& cls, int& number) {
  std::size_t at = line.find_first_not_of(" \t");
  // A head must be indented; the same words at column 0 are ordinary text.
  if (at == std::string_view::npos || at == 0) return false;
  static constexpr std::pair<std::string_view, MessageClass> kWords[] = {
      {"ERROR #", MessageClass::Error}, {"WARNING #", MessageClass::Warning}, {"FYI #", MessageClass::Fyi}};
  for (const auto& [word, c] : kWords) {
    if (line.substr(at, word.size()) != word) continue;
    std::size_t i = at + word.size();
    long n = 0;
    if (!Digits(line, i, n) || i >= line.size() || line[i] != ':') return false;
    cls = c;
    number = static_cast<int>(n);
    return true;
  }
  return false;
}

// "path:UNIT line 12:": the file, unit and line number of a location line.
bool LocationParse(std::string_view line, std::string& file, std::string& unit, int& number) {
  if (line.empty() || line.back() != ':') return false;
  const std::size_t word = line.rfind(" line ");
  if (word == std::string_view::npos) return false;
  std::size_t at = word + 6;
  long value = 0;
  number = Digits(line, at, value) && at + 1 == line.size() ? static_cast<int>(value) : 0;
  const std::string_view where = line.substr(0, word);
  const std::size_t colon = where.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  file = std::string(where.substr(0, colon));
  unit = std::string(where.substr(colon + 1));
  return true;
}

// The "N word(s)" at `at`, past blanks; advances `at`.
bool CountedParse(std::string_view s, std::size_t& at, std::string_view word, long& value) {
  while (at < s.size() && s[at] == ' ') ++at;
  if (!Digits(s, at, value) || at >= s.size() || s[at] != ' ') return false;
  ++at;
  if (s.substr(at, word.size()) != word) return false;
  at += word.size();
  if (at < s.size() && s[at] == 's') ++at;
  return true;
}

std::string Counted(long n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::size_t Indent(std::string_view line) { return std::min(line.find_first_not_of(" \t"), line.size()); }

bool PointerAt(const std::vector<std::string_view>& lines, std::size_t i) {
  return i < lines.size() && reports_text::IsPointerLine(lines[i]);
}

// The end of the message whose head is at `head`: its continuation lines, up to an empty
// line, or a head line as far in as its own (a message's text wraps further in, so a
// continuation line that reads like a head is still the message's text).
std::size_t MessageEnd(const std::vector<std::string_view>& lines, std::size_t head) {
  const std::size_t indent = Indent(lines[head]);
  std::size_t end = head;
  MessageClass cls;
  int number = 0;
  while (end + 1 < lines.size() && !Blank(lines[end + 1]) &&
         !(Indent(lines[end + 1]) <= indent && HeadParse(lines[end + 1], cls, number)))
    ++end;
  return end;
}

// The message's lines [head, end] as one line, so that a message wrapped at another width
// reads the same.
std::string MessageText(const std::vector<std::string_view>& lines, std::size_t head, std::size_t end) {
  std::string text;
  for (std::size_t k = head; k <= end; ++k) {
    if (k > head) text += ' ';
    text += TextTrimView(lines[k], kTextLineSpace);
  }
  return text;
}

}  // namespace

// A block is read from the report's structure: the location line, the include location, the
// quoted source line, the pointer line under it, then the head. A line that reads like a head
// is one only right after a pointer line or, for a message without a location, where no
// pointer line follows: a quoted source line always has its pointer under it.
std::vector<MessageBlock> MessageBlocksParse(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  std::vector<MessageBlock> blocks;
  std::size_t paragraph = 0;  // 0-based first line after the last empty line or block
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (Blank(lines[i])) {
      paragraph = i + 1;
      continue;
    }
    MessageBlock b;
    if (!HeadParse(lines[i], b.cls, b.number)) continue;
    const bool pointed = i > paragraph && PointerAt(lines, i - 1);
    if (!pointed && PointerAt(lines, i + 1)) continue;  // a quoted source line
    // The location is the first line of the paragraph that names a place, above the quoted
    // line; the lines before it (a page heading) are not the message's.
    std::size_t start = i;
    for (std::size_t k = paragraph; pointed && k + 2 < i; ++k) {
      if (LocationParse(lines[k], b.file, b.unit, b.line)) {
        start = k;
        break;
      }
    }
    const bool located = start < i;
    std::size_t end = MessageEnd(lines, i);
    b.message = MessageText(lines, i, end);
    if (end + 1 < lines.size() && Blank(lines[end + 1])) ++end;  // the empty line that ends it
    b.first = static_cast<int>(start) + 1;
    b.last = static_cast<int>(end) + 1;
    b.head = static_cast<int>(i) + 1;
    b.source = std::string(TextTrimView(lines[located ? i - 2 : i], kTextLineSpace));
    blocks.push_back(std::move(b));
    paragraph = end + 1;
    i = end;
  }
  return blocks;
}

MessageFiles MessageFilesAnalysed(std::string_view text) {
  static constexpr std::string_view kHead = ">>> Source analysis: ";
  MessageFiles files;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    if (line.starts_with(kHead)) files.emplace(line.substr(kHead.size()));
    at = end + 1;
  }
  return files;
}

MessageCounts MessageBlocksCount(const std::vector<MessageBlock>& blocks) {
  MessageCounts c;
  for (const MessageBlock& b : blocks) {
    switch (b.cls) {
      case MessageClass::Error: ++c.errors; break;
      case MessageClass::Warning: ++c.warnings; break;
      case MessageClass::Fyi: ++c.fyis; break;
    }
  }
  return c;
}

bool MessageSummaryParse(std::string_view text, MessageCounts& counts) {
  static constexpr std::string_view kHead = ">>> Summary:";
  std::size_t at = text.rfind(kHead);
  // The last summary counts, and only when it starts a line.
  if (at == std::string_view::npos || (at > 0 && text[at - 1] != '\n')) return false;
  std::string_view line = text.substr(at + kHead.size());
  line = line.substr(0, line.find('\n'));
  MessageCounts c;
  std::size_t i = 0;
  if (!CountedParse(line, i, "error", c.errors) || line.substr(i, 1) != ",") return false;
  ++i;
  if (!CountedParse(line, i, "warning", c.warnings) || line.substr(i, 1) != ",") return false;
  ++i;
  if (!CountedParse(line, i, "FYI", c.fyis)) return false;
  // Assigned only after all three counts parse, so a failed parse leaves the caller's counts
  // untouched.
  counts = c;
  return true;
}

MessageCounts MessageCountsOf(std::string_view text, const std::vector<MessageBlock>& blocks) {
  MessageCounts c;
  return MessageSummaryParse(text, c) ? c : MessageBlocksCount(blocks);
}

std::string MessageCountsText(const MessageCounts& c) {
  return Counted(c.errors, "error") + ", " + Counted(c.warnings, "warning") + ", " + Counted(c.fyis, "FYI");
}
