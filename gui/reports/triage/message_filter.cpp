/*
 * Turns the typed number field into sets of message numbers, and turns a filter or a set of marks
 * into line ranges of the report. Parsing stops at the first bad word and returns its error text
 * without any numbers. Both range functions hand a per-block test to one joining helper, which
 * relies on the blocks coming in line order.
 */
#include "reports/triage/message_filter.h"

#include <algorithm>
#include <charconv>

namespace {

bool Separator(char c) { return c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The error text for a word that is not a message number, or empty with `number` set.
std::string WordParse(std::string_view word, bool& hide, int& number) {
  hide = word.front() == '-';
  std::string_view digits = hide ? word.substr(1) : word;
  const std::string quoted = "\"" + std::string(word.substr(0, 40)) + (word.size() > 40 ? "..." : "") + "\"";
  if (digits.empty()) return quoted + " is not a message number";
  // The leading minus is already off, so a dash past the first place means a range: "31-52" and
  // "-31-52" both land here, while "--31" fails the digit check below.
  const std::size_t dash = digits.find('-');
  if (dash != std::string_view::npos && dash > 0)
    return quoted + " is a range: give the message numbers one by one";
  for (char c : digits)
    if (c < '0' || c > '9') return quoted + " is not a message number";
  long value = 0;
  // The length test keeps long input out of the conversion. Leading zeros count towards it, so
  // "000031" is 31 but "0000031" is refused.
  if (digits.size() > 6 || std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc() ||
      value < 1 || value > kMessageNumberMax)
    return quoted + ": message numbers run from 1 to " + std::to_string(kMessageNumberMax);
  number = static_cast<int>(value);
  return "";
}

std::vector<std::pair<int, int>> JoinedLines(const std::vector<MessageBlock>& blocks, auto&& take) {
  std::vector<std::pair<int, int>> out;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!take(i)) continue;
    const MessageBlock& b = blocks[i];
    // Blocks 3-6 and 7-9 become 3-9, while one starting at 11 opens a new range. The maximum keeps
    // a range from shrinking when a block ends inside it.
    if (!out.empty() && out.back().second + 1 >= b.first) out.back().second = std::max(out.back().second, b.last);
    else out.emplace_back(b.first, b.last);
  }
  return out;
}

}  // namespace

MessageNumberField MessageNumberFieldParse(std::string_view text) {
  MessageNumberField field;
  for (std::size_t at = 0; at < text.size();) {
    while (at < text.size() && Separator(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !Separator(text[end])) ++end;
    // Trailing separators leave no word, and WordParse must not get an empty one because it reads
    // the first character.
    if (end == at) break;
    bool hide = false;
    int number = 0;
    std::string error = WordParse(text.substr(at, end - at), hide, number);
    if (!error.empty()) return {{}, {}, error};
    (hide ? field.hidden : field.only).insert(number);
    at = end;
  }
  return field;
}

bool MessageBlockShown(const MessageBlock& b, const MessageFilter& f, bool isNew) {
  const bool classShown = b.cls == MessageClass::Error     ? f.errors
                          : b.cls == MessageClass::Warning ? f.warnings
                                                           : f.fyis;
  // An empty `only` set lets all numbers through; a number in both sets is hidden.
  return classShown && (f.only.empty() || f.only.count(b.number)) && !f.hidden.count(b.number) &&
         (!f.newOnly || isNew);
}

std::vector<std::pair<int, int>> MessageHiddenLines(const std::vector<MessageBlock>& blocks,
                                                    const MessageFilter& filter,
                                                    const std::vector<char>& isNew) {
  return JoinedLines(blocks, [&](std::size_t i) {
    // A block past the end of `isNew` counts as old, so newOnly with an empty vector hides every
    // block.
    return !MessageBlockShown(blocks[i], filter, i < isNew.size() && isNew[i]);
  });
}

std::vector<std::pair<int, int>> MessageMarkedLines(const std::vector<MessageBlock>& blocks,
                                                    const std::vector<char>& marks) {
  return JoinedLines(blocks, [&](std::size_t i) { return i < marks.size() && marks[i]; });
}
