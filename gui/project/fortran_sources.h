// Which files are Fortran sources, by their extension as the compilers read it: case matters
// (".F" is preprocessed fixed form, ".f" plain fixed form), and the extension is the text
// after the last dot of the file's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FortranSourceKind {
  std::string extension;  // with its dot: ".F90"
  bool fixedForm = false;
  bool preprocessed = false;  // the compilers run the preprocessor on it by default
};

// Every Fortran source extension, fixed form first, in the order the choosers list them.
const std::vector<std::string>& FortranSourceExtensions();
const std::vector<std::string>& FortranFixedFormExtensions();
const std::vector<std::string>& FortranFreeFormExtensions();

// The kind of a file by its name (a path's last component counts), or none when it is not a
// Fortran source.
std::optional<FortranSourceKind> FortranSourceKindOf(std::string_view path);

// The chooser's patterns of a list of extensions: "*.f90" for ".f90".
std::vector<std::string> FortranSourcePatterns(const std::vector<std::string>& extensions);
