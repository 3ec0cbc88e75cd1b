// Recognising a preprocessor directive line ("#" first, blanks allowed before and after it)
// and splitting it into its keyword and the rest, without C comments.
#pragma once

#include <string>
#include <string_view>

namespace kelvane::qzpp {

enum class DirectiveKind {
  NotDirective,
  Null,  // "#" alone
  Include,
  Define,
  Undef,
  If,
  Ifdef,
  Ifndef,
  Elif,
  Else,
  Endif,
  Error,
  Warning,
  Line,     // "#line" or "# 12 \"file\"": accepted and dropped
  Pragma,   // "#pragma", "#ident": accepted and dropped
  Unknown,
};

struct Directive {
  DirectiveKind kind = DirectiveKind::NotDirective;
  std::string keyword;
  std::string rest;  // trimmed, C comments removed
};

bool IsDirectiveLine(std::string_view line);

// A directive line ends with "\" when it goes on in the next line.
bool DirectiveContinues(std::string_view line);

Directive DirectiveParse(std::string_view line);

// Removes /* ... */ comments (an unterminated one runs to the end), keeping string literals.
std::string CCommentsRemove(std::string_view text);

// True when the conditional keyword changes the nesting (if, ifdef, ifndef, elif, else, endif).
bool IsConditional(DirectiveKind kind);

}  // namespace kelvane::qzpp
