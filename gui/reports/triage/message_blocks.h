// The message blocks of an analysis report and its counts. A block is what the analyzer
// writes for one message: the location line (and the include location under it), the source
// line, the pointer under it, the message with its continuation lines, and the empty line
// that ends it. A message without a location is its message lines alone.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

enum class MessageClass : unsigned char { Error, Warning, Fyi };

struct MessageBlock {
  int first = 0;  // 1-based lines [first, last] of the report text
  int last = 0;
  int head = 0;   // the line of "ERROR #n:", "WARNING #n:" or "FYI #n:"
  MessageClass cls = MessageClass::Error;
  int number = 0;
  std::string file;    // from the location line; empty without one
  int line = 0;        // the location line's line number; 0 without one
  std::string unit;
  std::string source;  // the quoted source line, trimmed; the message line without a location
  std::string message; // the head line and its continuation lines, each trimmed, one blank between
};

struct MessageCounts {
  long errors = 0;
  long warnings = 0;
  long fyis = 0;
  long Total() const { return errors + warnings + fyis; }
  bool operator==(const MessageCounts&) const = default;
};

// Every message block of the text, in order. Linear in the text; a report cut short ends
// with its last block open, and a head line without a location makes a block of its own. A
// quoted source line is never a head, whatever it says.
std::vector<MessageBlock> MessageBlocksParse(std::string_view text);

// The files the report analysed, from its ">>> Source analysis: <file>" lines: the names
// its location lines give. Empty when the report names none.
using MessageFiles = std::set<std::string, std::less<>>;
MessageFiles MessageFilesAnalysed(std::string_view text);

// The counts of the blocks by class.
MessageCounts MessageBlocksCount(const std::vector<MessageBlock>& blocks);

// The counts of the analyzer's summary line (">>> Summary: 2 errors, 14 warnings, 3 FYIs in
// 4 files", the last one of the text); false when the text has none or it is garbled.
bool MessageSummaryParse(std::string_view text, MessageCounts& counts);

// The report's counts: the summary's when it has one, else the blocks'.
MessageCounts MessageCountsOf(std::string_view text, const std::vector<MessageBlock>& blocks);

// "2 errors, 14 warnings, 3 FYIs" (singular for one).
std::string MessageCountsText(const MessageCounts& counts);
