/*
 * Turns Fortran source into coloured stretches in a single pass over its lines. Each line is first
 * classed as preprocessor line, whole-line comment or statement, and statements are scanned for
 * literals, comments and keywords. The one state carried between lines is the open quote
 * character, so lines must be handled in order from the top of the text.
 */
#include "fortran_colour.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/text_case.h"

namespace {

// Sorted, lower case: looked up by binary search.
constexpr std::array<std::string_view, 93> kKeywords = {
    "abstract", "allocatable", "allocate", "assign", "associate", "backspace", "block", "call",
    "case", "character", "class", "close", "common", "complex", "contains", "contiguous",
    "continue", "cycle", "data", "deallocate", "default", "dimension", "do", "double", "elemental",
    "else", "elseif", "elsewhere", "end", "enddo", "endfile", "endif", "entry", "enum",
    "equivalence", "exit", "extends", "external", "file", "forall", "format", "function", "go",
    "goto", "if", "implicit", "import", "in", "include", "inout", "inquire", "integer", "intent",
    "interface", "intrinsic", "logical", "module", "namelist", "none", "nullify", "only", "open",
    "optional", "out", "parameter", "pointer", "precision", "print", "private", "procedure",
    "program", "public", "pure", "read", "real", "recursive", "result", "return", "rewind", "save",
    "select", "sequence", "stop", "subroutine", "target", "then", "to", "type", "use", "value",
    "where", "while", "write",
};

// Keywords by first letter: [first, last) of kKeywords for each of a to z.
struct KeywordIndex {
  std::array<std::pair<std::uint8_t, std::uint8_t>, 26> range{};
  constexpr KeywordIndex() {
    for (std::size_t i = 0; i < kKeywords.size(); ++i) {
      auto& r = range[static_cast<std::size_t>(kKeywords[i][0] - 'a')];
      // Equal ends mark a letter not met yet, and letters without keywords keep the empty range 0,
      // 0. For "b" the entries 5 and 6 give [5, 7). This needs words with the same first letter to
      // stand together in the table.
      if (r.first == r.second) r.first = static_cast<std::uint8_t>(i);
      r.second = static_cast<std::uint8_t>(i + 1);
    }
  }
};
constexpr KeywordIndex kKeywordIndex;

bool IsKeyword(std::string_view word) {
  // The shortest keywords have 2 letters and the longest, such as "equivalence", 11. A longer
  // keyword added to the table would never match unless this bound grows too.
  if (word.size() < 2 || word.size() > 11) return false;
  const char first = TextLower(word[0]);
  if (first < 'a' || first > 'z') return false;
  const auto [from, to] = kKeywordIndex.range[static_cast<std::size_t>(first - 'a')];
  // Walks the few words that share the first letter and compares lengths before text.
  for (std::size_t i = from; i < to; ++i)
    if (kKeywords[i].size() == word.size() && TextEqualNoCase(kKeywords[i], word)) return true;
  return false;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWord(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

void Add(std::vector<FortranColourRange>& out, int line, size_t from, size_t to, FortranColour c) {
  // Empty stretches are dropped, so callers needn't test for them.
  if (to > from) out.push_back({line, static_cast<int>(from), static_cast<int>(to), c});
}

// The statement part of one line from column `start`: literals (carrying an open one in
// `quote`), the "!" comment and keywords.
void StatementColour(std::vector<FortranColourRange>& out, int n, std::string_view l, size_t start, char& quote) {
  size_t i = start;
  while (i < l.size()) {
    const char c = l[i];
    if (quote != '\0' || c == '\'' || c == '"') {
      const size_t open = i;
      // A new literal steps past its opening quote, or the search below would take that for the
      // closing one. A literal carried over from the line before has no opening quote here and is
      // coloured from the current column.
      if (quote == '\0') quote = l[i++];
      for (; i < l.size(); ++i) {
        if (l[i] != quote) continue;
        // In 'it''s' the quotes at columns 3 and 4 are skipped as a pair, and the one at column 6
        // closes the literal, giving [0, 7).
        if (i + 1 < l.size() && l[i + 1] == quote) {
          ++i;  // a doubled quote stands for itself
          continue;
        }
        // Reached only at a closing quote. If the line runs out first, quote stays set and the
        // next statement line resumes inside the literal.
        quote = '\0';
        ++i;
        break;
      }
      Add(out, n, open, i, FortranColour::String);
      continue;
    }
    if (c == '!') {
      Add(out, n, i, l.size(), FortranColour::Comment);
      return;
    }
    // A word must start here: the "e" of 1e5 follows a digit and is passed over. The dot tests
    // here and below keep operators such as .in. from being coloured as keywords.
    if (IsLetter(c) && (i == 0 || (!IsWord(l[i - 1]) && l[i - 1] != '.'))) {
      size_t e = i;
      while (e < l.size() && IsWord(l[e])) ++e;
      if (IsKeyword(l.substr(i, e - i)) && (e >= l.size() || l[e] != '.')) Add(out, n, i, e, FortranColour::Keyword);
      // Skips the whole word, keyword or not, so its tail isn't tried as a word of its own.
      i = e;
      continue;
    }
    ++i;
  }
}

}  // namespace

FortranForm FortranFormOf(std::string_view path, std::string_view projectFormat) {
  if (TextEqualNoCase(projectFormat, "fixed")) return FortranForm::Fixed;
  if (TextEqualNoCase(projectFormat, "free")) return FortranForm::Free;
  return SourceFormFromPath(path, FortranForm::Free);
}

std::vector<FortranColourRange> FortranColourRanges(std::string_view text, FortranForm form) {
  std::vector<FortranColourRange> out;
  // Preprocessor lines and fixed-form comment lines leave this untouched, so a literal open before
  // them goes on after them.
  char quote = '\0';
  int n = 0;
  for (size_t at = 0; at < text.size();) {
    const char* nl = static_cast<const char*>(std::memchr(text.data() + at, '\n', text.size() - at));
    const size_t end = nl ? static_cast<size_t>(nl - text.data()) : text.size();
    std::string_view l = text.substr(at, end - at);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    ++n;
    // Steps over the line feed. Text that ends in one adds no empty last line, and without one
    // this passes the size and ends the loop.
    at = end + 1;
    const size_t first = l.find_first_not_of(" \t");
    if (first != std::string_view::npos && l[first] == '#') {
      Add(out, n, 0, l.size(), FortranColour::Preprocessor);
    } else if (form == FortranForm::Free) {
      StatementColour(out, n, l, 0, quote);
    } else if (IsFixedFormCommentLine(l)) {
      Add(out, n, 0, l.size(), FortranColour::Comment);
    } else if (const size_t bang = l.substr(0, std::min<size_t>(5, l.size())).find('!');
               bang != std::string_view::npos) {
      // A "!" in the label field starts a comment; column 6 is the continuation mark.
      Add(out, n, bang, l.size(), FortranColour::Comment);
    } else {
      // The statement starts at byte 6, which is column 7. A shorter line starts at its own end
      // and yields nothing.
      StatementColour(out, n, l, std::min<size_t>(6, l.size()), quote);
    }
  }
  return out;
}
