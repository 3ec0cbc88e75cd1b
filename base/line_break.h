// Values that the line-based files (project, settings, editor list) cannot hold: a carriage
// return or line feed inside a name would start a new line there, and so inject entries or
// whole sections into the file. Such names are refused where they enter, and every writer
// checks again before it writes.
#pragma once

#include <string>
#include <string_view>

// True when the text holds a carriage return or a line feed.
bool TextLineBreakQuery(std::string_view text);

// The text with each carriage return, line feed and form feed shown as \r, \n and \f, for
// messages.
std::string TextLineBreakShown(std::string_view text);

// The message for a refused name: `what` names its kind ("The file name", "The path", ...).
std::string TextLineBreakMessage(std::string_view what, std::string_view text);
