// Preprocessor macros: parsing "#define" text, the table of defined macros, and expansion of
// object-like and function-like macros in Fortran lines and directive lines.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane::qzpp {

struct Macro {
  std::string name;
  bool functionLike = false;
  bool variadic = false;             // last parameter is "..." (used as __VA_ARGS__)
  std::vector<std::string> params;
  std::string body;
};

using MacroTable = std::map<std::string, Macro, std::less<>>;

// Parses the text after "#define": NAME, NAME body, NAME(params) body. On failure returns
// nothing and sets `error`.
std::optional<Macro> MacroDefineParse(std::string_view text, std::string& error);

// Parses a command-line definition NAME, NAME=value or NAME(params)=body (value "1" when absent).
std::optional<Macro> MacroCommandLineParse(std::string_view text, std::string& error);

// How literals and comments look in the text being expanded: Fortran source lines skip
// '...' and "..." literals and "!" comments; directive lines skip C string and character
// literals only.
enum class ExpandMode { FortranLine, Directive };

struct ExpandContext {
  explicit ExpandContext(const MacroTable& table, std::string path = "", long lineNumber = 0)
      : macros(table), file(std::move(path)), line(lineNumber) {}

  const MacroTable& macros;
  std::string file;          // for __FILE__
  long line = 0;             // for __LINE__
  size_t budget = 1u << 20;  // characters that one expansion may produce in total
  int maxDepth = 200;        // nesting of rescans
  // Filled during expansion.
  size_t produced = 0;
  bool overflow = false;
  std::vector<std::string> errors;
};

// Expands every macro in the text; macros do not expand inside their own expansion.
std::string MacroExpand(std::string_view text, ExpandContext& context, ExpandMode mode);

bool IsIdentStart(char c);
bool IsIdentChar(char c);

}  // namespace kelvane::qzpp
