// Tokens of one Fortran statement. Names are upper case; blanks separate
// tokens but are otherwise insignificant. In fixed form blanks mean nothing
// outside character context: operators, numbers, names and keyword phrases
// written with blanks inside come out as one token.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brask {

enum class Tok : std::uint8_t {
  Name,
  Number,
  String,
  Op,       // arithmetic, relational, dotted and concatenation operators
  LParen,   // "(" or "["
  RParen,   // ")" or "]"
  Comma,
  Assign,   // =
  Arrow,    // =>
  Colon,
  DColon,   // ::
  Percent,
  Slash,    // a lone "/", also the delimiter of COMMON and DATA lists
  Star,
  Other,
};

struct Token {
  Tok kind;
  std::string text;      // upper case for names and dotted operators
  std::uint32_t pos;     // offset in the statement text
  std::string kindName;  // for numbers with a named kind ("1.0_DP" gives "DP")
};

std::vector<Token> Tokenize(std::string_view text, bool fixedForm = false);

// For each token, the index of the parenthesis that closes it when it is "(" (toks.size() when
// it is never closed, and for every other token): one pass, however deep the nesting.
std::vector<std::size_t> MatchTable(const std::vector<Token>& toks);

}  // namespace brask
