/*
 * Detects line breaks in a value and builds the message that refuses it.
 */
#include "line_break.h"

bool TextLineBreakQuery(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Backslashes already in the text are not doubled, so the result can't be converted back reliably.
std::string TextLineBreakShown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\f') out += "\\f";
    else out += c;
  }
  return out;
}

std::string TextLineBreakMessage(std::string_view what, std::string_view text) {
  return std::string(what) + "\n\"" + TextLineBreakShown(text) + "\"\ncontains a line break, which can't be stored";
}
