// What usescan reads from a source: defined modules, used modules, submodule ancestors and
// include files, in free and fixed form.
#include <gtest/gtest.h>

#include <string>

#include "source_facts.h"

namespace kelvane::usescan {
namespace {

using tools::SourceForm;

// Modules used (with "!" after an intrinsic one), modules defined and includes, as one line.
std::string Summary(const char* text, SourceForm form) {
  // The facts are flattened into one string, so a row checks names, order and markers in a single
  // comparison.
  SourceFacts facts = SourceFactsScan(text, form);
  std::string summary = "uses:";
  for (const ModuleUse& use : facts.uses) summary += " " + use.name + (use.intrinsic ? "!" : "");
  summary += " defines:";
  for (const std::string& module : facts.modules) summary += " " + module;
  // The ancestors of submodules follow the defined modules in parentheses: "submodule (m:sub)
  // impl" adds "(m)", without the parent submodule.
  for (const std::string& ancestor : facts.ancestors) summary += " (" + ancestor + ")";
  summary += " includes:";
  // "<>" marks an include written with angle brackets; quoted and Fortran includes have no mark.
  for (const IncludeRef& include : facts.includes) summary += " " + include.name + (include.system ? "<>" : "");
  return summary;
}

struct FactsCase {
  const char* name;
  SourceForm form;
  const char* text;
  const char* summary;
};

// Names come out in lower case. A word alone is not enough: "use = 2" is an assignment, and
// "module procedure", "module subroutine" and "end module" define no module. Comments and string
// contents are skipped.
TEST(UsescanFacts, ReadsUsesDefinitionsAndIncludes) {
  // In fixed form the statement field ends at column 72, so "xcomment" does not become part of the
  // name a, and a leading tab takes the place of the blank columns. A continued "use &" with
  // nothing after it gives no use at all.
  const FactsCase cases[] = {
      {"use_forms", SourceForm::Free,
       "use Mod_A, only: x\nuse :: b\nuse, intrinsic :: iso_c_binding\nuse, non_intrinsic :: c\n",
       "uses: mod_a b iso_c_binding! c defines: includes:"},
      {"not_uses", SourceForm::Free, "! use foo\nprint *, 'use bar'\nuser = 1\nuse = 2\n",
       "uses: defines: includes:"},
      {"free_continuation", SourceForm::Free, "use &\n  ! note\n  & long_name, &\n  only: y\n",
       "uses: long_name defines: includes:"},
      {"module_forms", SourceForm::Free,
       "module m\nmodule procedure p\nmodule subroutine s(x)\nend module m\nsubmodule (m:sub) impl\n",
       "uses: defines: m (m) includes:"},
      {"statements_after_semicolon", SourceForm::Free, "x = 1; use m2\n", "uses: m2 defines: includes:"},
      {"includes", SourceForm::Free, "#include \"a.h\"\n#include <b.h>\n  include 'c.inc'\n",
       "uses: defines: includes: a.h b.h<> c.inc"},
      {"fixed_form", SourceForm::Fixed,
       "C     use nothing\n      MODULE FIXED\n      USE\n     &  OTHER\n      INCLUDE 'x.inc'\n      END\n",
       "uses: other defines: fixed includes: x.inc"},
      {"fixed_form_columns", SourceForm::Fixed,
       "      use a                                                             xcomment\n\tuse tabbed\n",
       "uses: a tabbed defines: includes:"},
      {"unterminated", SourceForm::Free, "print *, 'open\nuse &\n", "uses: defines: includes:"},
  };
  // The row name is printed on failure, as the source texts span several lines.
  for (const FactsCase& c : cases) EXPECT_EQ(Summary(c.text, c.form), c.summary) << c.name;
}

// Case does not matter, and a familiar prefix is not enough: "iso_mine" and "ieee" must be
// refused.
TEST(UsescanFacts, IntrinsicModules) {
  for (const char* name : {"iso_fortran_env", "ISO_C_BINDING", "ieee_arithmetic", "ieee_exceptions", "omp_lib",
                           "omp_lib_kinds"})
    EXPECT_TRUE(IsIntrinsicModule(name)) << name;
  for (const char* name : {"iso_mine", "openmp", "ieee", "mpi"}) EXPECT_FALSE(IsIntrinsicModule(name)) << name;
}

}  // namespace
}  // namespace kelvane::usescan
