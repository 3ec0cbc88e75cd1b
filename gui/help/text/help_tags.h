// The tag lexer of the help markup: recognises one tag at a position of a page's text.
// A tag is "<", an optional "/", a name of letters and underscores, then optional
// attributes (NAME, NAME=value, NAME="value") separated by white space, and ">". A tag lies
// on one line and is at most kHelpTagMaxLength characters long; anything else is text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kHelpTagMaxLength = 512;

struct HelpAttribute {
  std::string name;   // upper case
  std::string value;  // without its double quotes
  bool hasValue = false;
};

struct HelpTag {
  std::size_t begin = 0;  // position of "<"
  std::size_t end = 0;    // position after ">"
  bool closing = false;   // "</NAME>"
  std::string name;       // upper case
  std::vector<HelpAttribute> attributes;

  // The value of an attribute (upper-case name), if the tag has it.
  const HelpAttribute* Find(std::string_view attribute) const;
};

// The tag that starts at `at` (where text[at] is '<'), if there is one.
std::optional<HelpTag> HelpTagAt(std::string_view text, std::size_t at);

// The tag written in its canonical form: upper-case names, every value in double quotes.
std::string HelpTagWrite(const HelpTag& tag);
