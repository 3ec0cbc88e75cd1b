/*
 * Sorts file names into fixed-form and free-form Fortran by comparing the extension, case
 * included, with two constant lists, and turns such lists into chooser patterns.
 */
#include "project/fortran_sources.h"

#include <algorithm>

namespace {

const std::vector<std::string> kFixed = {".f", ".for", ".ftn", ".f77", ".F", ".FOR", ".FTN", ".fpp", ".FPP"};
const std::vector<std::string> kFree = {".f90", ".F90", ".f95", ".F95", ".f03",
                                        ".F03", ".f08", ".F08", ".f18", ".F18"};

bool Contains(const std::vector<std::string>& list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

const std::vector<std::string>& FortranFixedFormExtensions() { return kFixed; }
const std::vector<std::string>& FortranFreeFormExtensions() { return kFree; }

const std::vector<std::string>& FortranSourceExtensions() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out = kFixed;
    out.insert(out.end(), kFree.begin(), kFree.end());
    return out;
  }();
  return all;
}

std::optional<FortranSourceKind> FortranSourceKindOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A name that only starts with a dot has no extension: ".f90" alone gives none, while
  // "src/a.b.F90" gives ".F90", free form and preprocessed.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view ext = name.substr(dot);
  // The lists share no extension, so one that is not fixed form is either free form or no Fortran
  // source.
  const bool fixed = Contains(kFixed, ext);
  if (!fixed && !Contains(kFree, ext)) return std::nullopt;
  // An upper-case letter in the extension, or ".fpp", asks for the preprocessor.
  const bool pre = ext == ".fpp" || std::any_of(ext.begin(), ext.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  return FortranSourceKind{std::string(ext), fixed, pre};
}

std::vector<std::string> FortranSourcePatterns(const std::vector<std::string>& extensions) {
  std::vector<std::string> out;
  for (const std::string& e : extensions) out.push_back("*" + e);
  return out;
}
