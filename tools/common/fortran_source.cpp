#include "fortran_source.h"

#include <array>

#include "base/text_case.h"

namespace kelvane::tools {

namespace {

std::string ExtensionLower(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  return TextLowerCopy(path.substr(dot + 1));
}

constexpr std::array kFixedExtensions = {"f", "for", "ftn", "f77", "fpp"};
constexpr std::array kFreeExtensions = {"f90", "f95", "f03", "f08", "f18"};

template <typename List>
bool Contains(const List& list, const std::string& ext) {
  for (const char* item : list)
    if (ext == item) return true;
  return false;
}

size_t SkipBlanks(std::string_view line, size_t pos) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  return pos;
}

}  // namespace

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

SourceForm SourceFormFromPath(std::string_view path, SourceForm fallback) {
  std::string ext = ExtensionLower(path);
  if (Contains(kFixedExtensions, ext)) return SourceForm::Fixed;
  if (Contains(kFreeExtensions, ext)) return SourceForm::Free;
  return fallback;
}

bool IsFortranSourcePath(std::string_view path) {
  std::string ext = ExtensionLower(path);
  return Contains(kFixedExtensions, ext) || Contains(kFreeExtensions, ext);
}

bool IsFixedFormCommentLine(std::string_view line) {
  if (line.empty()) return false;
  switch (line[0]) {
    case 'C': case 'c': case '*': case '!': case 'D': case 'd':
      return true;
    default:
      return false;
  }
}

size_t FortranCommentStart(std::string_view line, char& quote) {
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote != '\0') {
      if (c == quote) {
        if (i + 1 < line.size() && line[i + 1] == quote)
          ++i;  // a doubled quote stands for itself
        else
          quote = '\0';
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '!') {
      return i;
    }
  }
  return std::string_view::npos;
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
