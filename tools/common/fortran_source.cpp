/*
 * Recognises the two kinds of source line that pull in another file and extracts the name, opening
 * nothing. Both parsers move one position through the line from left to right, skipping blanks
 * between the parts, and give up at the first part that does not fit.
 */
#include "fortran_source.h"

#include "base/text_case.h"

namespace kelvane::tools {

namespace {

size_t SkipBlanks(std::string_view line, size_t pos) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  return pos;
}

}  // namespace

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::optional<std::string> FortranIncludeParse(std::string_view line, SourceForm form) {
  if (form == SourceForm::Fixed && IsFixedFormCommentLine(line)) return std::nullopt;
  size_t pos = SkipBlanks(line, 0);
  if (!TextAtNoCase(line, pos, "include")) return std::nullopt;
  pos = SkipBlanks(line, pos + 7);
  if (pos >= line.size() || (line[pos] != '\'' && line[pos] != '"')) return std::nullopt;
  char quote = line[pos];
  std::string name;
  for (++pos; pos < line.size(); ++pos) {
    if (line[pos] == quote) {
      // A doubled quote stands for one quote character: 'it''s.inc' gives it's.inc. Without the
      // extra step its second half would end the name.
      if (pos + 1 < line.size() && line[pos + 1] == quote) {
        name += quote;
        ++pos;
        continue;
      }
      break;
    }
    name += line[pos];
  }
  if (pos >= line.size()) return std::nullopt;  // unterminated name
  pos = SkipBlanks(line, pos + 1);
  if (pos < line.size() && line[pos] != '!') return std::nullopt;
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<CInclude> CIncludeParse(std::string_view line) {
  size_t pos = SkipBlanks(line, 0);
  if (pos >= line.size() || line[pos] != '#') return std::nullopt;
  pos = SkipBlanks(line, pos + 1);
  // Here pos is at most line.size(), so substr cannot throw; on a short line it yields fewer
  // characters and the comparison fails.
  if (line.substr(pos, 7) != "include") return std::nullopt;
  pos = SkipBlanks(line, pos + 7);
  if (pos >= line.size()) return std::nullopt;
  char close = line[pos] == '"' ? '"' : line[pos] == '<' ? '>' : '\0';
  if (close == '\0') return std::nullopt;
  size_t end = line.find(close, pos + 1);
  if (end == std::string_view::npos || end == pos + 1) return std::nullopt;
  return CInclude{std::string(line.substr(pos + 1, end - pos - 1)), close == '>'};
}

}  // namespace kelvane::tools
