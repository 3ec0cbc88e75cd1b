// A prepared help page taken apart for display: its lines, the topic rows, the name map,
// the previous/next targets, and the spans, links and images to apply to the text.
// Pure: the viewer turns the result into Tk text, tags and images.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A place in the text: line from 1, column in characters from 0 (tags before it not counted).
struct HelpPosition {
  int line = 1;
  int column = 0;
  bool operator==(const HelpPosition&) const = default;
};

// Where a name leads: a line of this page, or a target to follow as a link.
struct HelpDestination {
  int line = 0;        // > 0: a line number
  std::string target;  // used when line is 0
  bool operator==(const HelpDestination&) const = default;
};

enum class HelpSpanKind { Style, Link, Colour };

// One tagged stretch of text. Style spans name a tag of the viewer ("bold", "center",
// "italics", "underline", "code" (a path or command inside flowing text), "pre", "prebold",
// "wrap"); links carry their target, colour spans
// their colour; both get a tag of their own numbered per page.
struct HelpSpan {
  HelpSpanKind kind = HelpSpanKind::Style;
  std::string tag;
  std::string value;  // link target or colour
  HelpPosition from;
  HelpPosition to;
};

struct HelpImage {
  HelpPosition at;
  std::string source;  // the SRC value without quotes and blanks
};

struct HelpPage {
  std::vector<std::string> lines;
  std::vector<std::string> topics;  // the topic list's rows; the first is always empty
  std::map<std::string, HelpDestination> names;  // normalised name -> destination
  std::optional<std::string> previous, next;
  std::vector<HelpSpan> spans;    // in the order their end tags were found
  std::vector<HelpImage> images;  // in page order
};

// Takes a prepared page apart. With usePrevNext, "previous" and "next" topics declare the
// page's previous and next targets instead of adding rows.
HelpPage HelpPageBuild(std::string_view prepared, bool usePrevNext = true);

// The page's text as the viewer inserts it: the lines joined by line feeds.
std::string HelpPageText(const HelpPage& page);
