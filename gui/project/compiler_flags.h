// What a compiler's command line says about a Fortran source: its include and module folders,
// its preprocessor symbols, whether it is preprocessed, and the Fortran sources it names.
// The words come from a shell-style command (quotes and backslashes as a POSIX shell reads
// them, nothing expanded) or from a ready list of arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ShellWords {
  std::vector<std::string> words;
  std::string error;  // empty when the command was read whole
};

// Splits a command as a POSIX shell would split it into words, without expanding anything:
// blanks, tabs and line breaks separate words; '...' keeps everything; "..." keeps everything
// but a backslash before $ ` " \ or a line break; a backslash outside quotes keeps the next
// character. An unterminated quote is an error.
ShellWords ShellWordsSplit(std::string_view command);

struct CompilerSymbol {
  std::string name;
  std::optional<std::string> value;  // none for "-DNAME"
  bool operator==(const CompilerSymbol&) const = default;
};

struct CompilerFlags {
  std::vector<std::string> includeDirs;  // -I, -isystem, -idirafter, -iquote, -J and -module, in order
  std::vector<CompilerSymbol> defines;   // -D
  std::vector<std::string> undefines;    // -U
  bool preprocess = false;               // -cpp, -fpp or "-x f95-cpp-input"; -nocpp turns it off
  bool noPreprocess = false;             // -nocpp or -fpp off seen last
  std::vector<std::string> sources;      // words that name Fortran sources
  std::vector<std::string> problems;     // what could not be read ("-D without a symbol")
};

// Reads the arguments of one compiler call. The compiler's own name and every word that is
// not an option or a Fortran source is passed over; so is the argument of an option that
// takes one (-o, -MF, -x, ...).
CompilerFlags CompilerFlagsParse(const std::vector<std::string>& args);

// The symbol's form in the analyzer's and the compilers' notation: "NAME" or "NAME=value".
std::string CompilerSymbolText(const CompilerSymbol& s);
