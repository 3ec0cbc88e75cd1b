/*
 * Classifies Fortran files by their extension and finds comments in their lines. Both path tests
 * lower-case the extension and look it up in the same two tables. The comment scan holds no state
 * of its own: the caller passes the same quote variable from line to line, starting with '\0'.
 */
#include "fortran_form.h"

#include <array>
#include <string>

#include "text_case.h"

namespace {

std::string ExtensionLower(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "v1.2/main" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  return TextLowerCopy(path.substr(dot + 1));
}

// Entries must be lower case, since the extension is folded before it is compared.
constexpr std::array kFixedExtensions = {"f", "for", "ftn", "f77", "fpp"};
constexpr std::array kFreeExtensions = {"f90", "f95", "f03", "f08", "f18"};

template <typename List>
bool Contains(const List& list, const std::string& ext) {
  for (const char* item : list)
    if (ext == item) return true;
  return false;
}

}  // namespace

FortranForm SourceFormFromPath(std::string_view path, FortranForm fallback) {
  std::string ext = ExtensionLower(path);
  if (Contains(kFixedExtensions, ext)) return FortranForm::Fixed;
  if (Contains(kFreeExtensions, ext)) return FortranForm::Free;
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
    // Inside a literal only the same quote character can close it: in 'say "hi!"' the double
    // quotes and the "!" are plain text.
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
