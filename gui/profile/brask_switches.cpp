/*
 * Builds the table that turns checkbox keys into analyzer switch texts, working out the OpenMP
 * file name from the arguments. The result is a vector because its order is the order of emission,
 * which a sorted map would lose. Record keys without a switch, such as OPT_BOX_USE, have no entry.
 */
#include "profile/brask_switches.h"

std::vector<std::pair<std::string, std::string>> BRASK_ProjectKeyToSwitch(Platform platform,
                                                                          const std::string& tempPrefix,
                                                                          long pid) {
  // The prefix is joined as it stands, so it must bring its own final separator: "/tmp/" with pid
  // 4321 gives "/tmp/braskomp.4321" on Unix.
  const std::string ompFile = tempPrefix + (platform == Platform::Windows
                                                ? std::string("braskomp.dat")
                                                : "braskomp." + std::to_string(pid));
  // For example, "-T(trim|notrim)" stands for -Ttrim when on and -Tnotrim when off, while "-Fon"
  // has no group and is left out when off.
  return {
      {"OPT_BOX_XREF_TABULAR", "-Xtabular"},
      {"OPT_BOX_XREF_LOWERCASE", "-Xlower"},
      {"OPT_BOX_XREF_FREEFORM", "-Xlinenumbers"},
      {"OPT_BOX_XREF", "(-x|--x)"},
      {"OPT_BOX_WARNINGS", "(-w|--w)"},
      {"OPT_BOX_TWO_BYTE_INTS", "(-2|--2)"},
      {"OPT_BOX_STATISTICS", "(-s|--s)"},
      {"OPT_BOX_LIST_SRC", "(-l|--l)"},
      {"OPT_BOX_LBTS_FIRST", "-Muselbt"},
      {"OPT_BOX_IMPLICIT_TYPING", "(-m|--m)"},
      {"OPT_BOX_IGNORE_VMS_LOGICALS", "-Mignore_logicals"},
      {"OPT_BOX_IGNORE_PATHS", "-Mpath_ignore"},
      {"OPT_BOX_GLOBAL_MODE", "(-g|--g)"},
      {"OPT_BOX_FYIS", "(-f|--f)"},
      {"OPT_BOX_DIRECTIVES_OPENMP", "-Mxomp=" + ompFile},
      {"OPT_BOX_DIRECTIVES_HPF", "-Mhpf"},
      {"OPT_BOX_DIRECTIVES_DEBUG", "(-d|--d)"},
      {"OPT_BOX_DATA_USAGE", "(-u|--u)"},
      {"OPT_BOX_DATA_FLOW", "-Fon"},
      {"OPT_BOX_C_PREPROCESSOR", "(-p|--p)"},
      {"OPT_BOX_CTREE_TRIM", "-T(trim|notrim)"},
      {"OPT_BOX_CTREE_SQUASH", "-T(squish|nosquish)"},
      {"OPT_BOX_CTREE_SORTED", "-T(alphabetic|noalpha)"},
      {"OPT_BOX_CTREE_NO_UNDEFINED", "-Tnoundefined"},
      {"OPT_BOX_CTREE_NO_LIBRARY", "-Tnolibrary"},
      {"OPT_BOX_CTREE_CONDENSE", "-T(condensed|nocondensed)"},
      {"OPT_BOX_CTREE", "(-t|--t)"},
      {"OPT_BOX_ANSI_MAXLOC", "(-a|--a)"},
      {"OPT_BOX_132_COLUMNS", "(-e|--e)"},
  };
}
