// What usescan needs to know about one Fortran source: the modules it defines, the modules
// it uses, the ancestors of its submodules and the files it includes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fortran_source.h"

namespace kelvane::usescan {

struct ModuleUse {
  std::string name;        // lower case
  bool intrinsic = false;  // USE, INTRINSIC :: name
};

struct IncludeRef {
  std::string name;     // as written
  bool system = false;  // #include <name>
};

struct SourceFacts {
  std::vector<std::string> modules;     // MODULE name (lower case)
  std::vector<std::string> ancestors;   // SUBMODULE (ancestor) name: the ancestor module
  std::vector<ModuleUse> uses;
  std::vector<IncludeRef> includes;
};

// One statement of a source: comments removed, continuation lines joined.
struct Statement {
  std::string text;
  long line = 0;  // where it starts
};

// The statements of a source, split at ";" outside character literals. Preprocessor lines
// ("#...") are left out.
std::vector<Statement> FortranStatementsSplit(std::string_view text, tools::SourceForm form);

SourceFacts SourceFactsScan(std::string_view text, tools::SourceForm form);

// Modules that the compiler provides: iso_fortran_env, iso_c_binding, ieee_*, omp_lib*.
bool IsIntrinsicModule(std::string_view name);

}  // namespace kelvane::usescan
