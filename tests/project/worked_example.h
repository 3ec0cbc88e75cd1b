// The worked example project: two sources, two defines, an include directory with a blank,
// editor Vim in /usr/bin, dialect SUN, Fortran 90/95, free form, portability for ANSI90 and
// SUN, the USE hierarchy on, everything else at its default.
#pragma once

#include <string>

#include "test_support.h"

inline std::string WorkedExampleBytes() {
  return FileRead(std::string(KELVANE_PROJECT_TEST_DATA) + "/worked_example.zpk");
}

inline void WorkedExampleSet(ProjectStore& p) {
  auto& r = p.Project;
  ProjectFileListAdd(p, {"/data/wave/src/solver.f90", "/data/wave/src/main.f90"});
  r["SWITCH_LIST_DEFINES"] = "DEBUG=1 USE_MPI";
  r["SWITCH_LIST_INCLDIRS"] = "/data/wave/include \"/data/shared incs\"";
  r["SWITCH_LIST_EDITOR"] = "/usr/bin";
  r["DATA_ENTRY_EDITOR"] = "Vim";
  r["DATA_ENTRY_DIALECT"] = "SUN";
  r["DATA_ENTRY_LANGUAGE"] = "Fortran 90/95";
  r["DATA_ENTRY_SOURCE_FORMAT"] = "Free";
  r["OPT_BOX_PORTABILITY"] = "1";
  r["OPT_BOX_USE"] = "1";
  p.targets->SetEnabled(true);
  p.targets->Select("SUN");
  p.targets->Select("ANSI90");
}
