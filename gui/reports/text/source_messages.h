// The analysis messages about one source file, taken from the analysis report and its links,
// for the margin of the built-in source view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/text/report_markup.h"

// The kinds of message, most severe first.
enum class SourceMessageClass : std::uint8_t { Error, Warning, Fyi, Other };

struct SourceMessage {
  std::int64_t line = 0;  // the source line the message is about
  SourceMessageClass cls = SourceMessageClass::Other;
  std::string text;       // the message lines, trimmed, one per line; several messages blank-separated
  int count = 0;          // the messages joined in text
  std::string quote;      // the source line as the first message that quotes it does (its report line)
};

// The class a message's text names: "ERROR", "WARNING" or "FYI" as its first word (any case).
SourceMessageClass SourceMessageClassOf(std::string_view message);

// The messages of the analysis report whose location links point at a file for which
// `isFile(linkFiles[index])` holds: per location link, the report lines after the quoted
// source and its pointer up to the next blank line. Messages on one line are joined, the most
// severe class winning, each once (the two location lines of an include location lead to
// one message; the same text twice is kept once); the result is in line order, one entry
// per line. Linear in the report and the links, however many messages share a line.
std::vector<SourceMessage> SourceMessagesOf(std::string_view report, const std::vector<ReportLink>& links,
                                            const std::vector<std::string>& linkFiles,
                                            const std::function<bool(const std::string&)>& isFile);
