/*
 * Holds the constant tables behind the project record and the project file. BRASK_Project builds
 * the record, one default string per key, while the section tables tie labels and headers of the
 * file to those same keys, so a key must be spelled alike in both places or its line points at
 * nothing in the record. The other functions hand out views of the tables without copying them,
 * and BRASK_CheckboxSectionsFor picks the checkbox layout by format code. The tables are
 * constants, so calls may come in any order.
 */
#include "profile/brask_project.h"

#include <array>

namespace {

// The size is written out: a thirteenth name fails to compile, but removing one without lowering
// the 12 leaves an empty view at the end of the list.
constexpr std::array<std::string_view, 12> kTargetSystems = {
    "ANSI77", "ANSI90", "CRAY", "DECNT", "DECUNIX", "DECVMS",
    "EPC",    "HPUX",   "LAHEY", "SGI", "SUN",     "VAXULTRIX"};

constexpr LabelKey kAnalysis[] = {
    {"Compontent test", "OPT_BOX_COMP_TEST"},
    {"Global analysis", "OPT_BOX_GLOBAL_MODE"},
    {"Enable warnings", "OPT_BOX_WARNINGS"},
    {"Enable FYIs", "OPT_BOX_FYIS"},
    {"Check data usage", "OPT_BOX_DATA_USAGE"},
    {"Data-flow analysis", "OPT_BOX_DATA_FLOW"},
    {"Implicit typing", "OPT_BOX_IMPLICIT_TYPING"},
    {"Portability", "OPT_BOX_PORTABILITY"},
    {"Two-byte integers", "OPT_BOX_TWO_BYTE_INTS"},
    {"ANSI MAXLOC rules", "OPT_BOX_ANSI_MAXLOC"},
};
// The last three lines have keys without DIRECTIVES in them; this table, not the spelling of the
// key, decides which section a checkbox belongs to.
constexpr LabelKey kDirectives[] = {
    {"DEBUG", "OPT_BOX_DIRECTIVES_DEBUG"},
    {"HPF", "OPT_BOX_DIRECTIVES_HPF"},
    {"OPENMP", "OPT_BOX_DIRECTIVES_OPENMP"},
    {"Use hierarchy", "OPT_BOX_USE"},
    {"Sort USE", "OPT_BOX_USE_SORT"},
    {"Include tree", "OPT_BOX_INCL"},
};
constexpr LabelKey kCallTree[] = {
    {"Call tree", "OPT_BOX_CTREE"},
    {"No library routines", "OPT_BOX_CTREE_NO_LIBRARY"},
    {"No undefined routines", "OPT_BOX_CTREE_NO_UNDEFINED"},
    {"Condense", "OPT_BOX_CTREE_CONDENSE"},
    {"Sort", "OPT_BOX_CTREE_SORTED"},
    {"Squash", "OPT_BOX_CTREE_SQUASH"},
    {"Trim", "OPT_BOX_CTREE_TRIM"},
};
constexpr LabelKey kCrossReference[] = {
    {"Cross-reference", "OPT_BOX_XREF"},
    {"Free-form", "OPT_BOX_XREF_FREEFORM"},
    {"Tabular", "OPT_BOX_XREF_TABULAR"},
    {"Lower-case", "OPT_BOX_XREF_LOWERCASE"},
};
constexpr LabelKey kSourceConfig[] = {
    {"132 columns", "OPT_BOX_132_COLUMNS"},
    {"Use 'C' preprocessor", "OPT_BOX_C_PREPROCESSOR"},
    {"Ignore paths", "OPT_BOX_IGNORE_PATHS"},
    {"Ignore VMS logicals", "OPT_BOX_IGNORE_VMS_LOGICALS"},
};
constexpr LabelKey kMisc[] = {
    {"Source listing", "OPT_BOX_LIST_SRC"},
    {"Statistics", "OPT_BOX_STATISTICS"},
    {"Search LBTs first", "OPT_BOX_LBTS_FIRST"},
    {"Auto-load reports", "OPT_BOX_LOAD_REPORTS"},
    {"Auto-save reports", "OPT_BOX_SAVE_REPORTS"},
};

// Each section stores a span of an array above, not a copy, so those arrays must keep static
// lifetime. Together the sections list each OPT_BOX_ key of BRASK_Project exactly once, so a new
// checkbox needs a line in both places.
constexpr LabelSection kCheckboxSections[] = {
    {"analysis checkboxes", kAnalysis},
    {"checkboxes for special directives", kDirectives},
    {"call-tree checkboxes", kCallTree},
    {"cross-reference checkboxes", kCrossReference},
    {"source configuration checkboxes", kSourceConfig},
    {"misc checkboxes", kMisc},
};

// The record keeps all entries of a list key in one blank-separated string: the default of
// SWITCH_LIST_DISABLE, "76 207 261 176", is four entries.
constexpr ListSection kListSections[] = {
    {"defines", "SWITCH_LIST_DEFINES"},
    {"undefines", "SWITCH_LIST_UNDEFINES"},
    {"include directories", "SWITCH_LIST_INCLDIRS"},
    {"preprocessor path", "SWITCH_LIST_PREPROC"},
    {"external editor path", "SWITCH_LIST_EDITOR"},
    {"local messages to disable", "SWITCH_LIST_DISABLE"},
    {"local messages to enable", "SWITCH_LIST_ENABLE"},
    {"call-tree roots", "SWITCH_LIST_TREE_ROOTS"},
    {"cross-reference filters", "SWITCH_LIST_XREFFILT"},
};

// These keys hold text such as "Automatic", whereas the similarly named kSourceConfig lists on/off
// boxes under a different header.
constexpr LabelKey kSourceConfiguration[] = {
    {"Dialect", "DATA_ENTRY_DIALECT"},
    {"Language", "DATA_ENTRY_LANGUAGE"},
    {"Source format", "DATA_ENTRY_SOURCE_FORMAT"},
};
// DATA_ENTRY_EDITOR is the choice of editor; its path is a separate key in kListSections.
// DATA_ENTRY_REPORT_WIDTH has a default in the record but no line here.
constexpr LabelKey kOtherSettings[] = {
    {"External editor", "DATA_ENTRY_EDITOR"},
    {"Printer command", "DATA_ENTRY_PRINTER_CMD"},
    {"Report color", "DATA_ENTRY_REPORT_COLOR"},
};
constexpr LabelSection kValueSections[] = {
    {"source configuration", kSourceConfiguration},
    {"other settings", kOtherSettings},
};

}  // namespace

std::vector<std::pair<std::string, std::string>> BRASK_Project(Platform platform) {
  // The cross-reference defaults must agree: OPT_RADIO_XREF_FORMAT names XREF_FREEFORM, so
  // OPT_BOX_XREF_FREEFORM is "1" and OPT_BOX_XREF_TABULAR is "0". The filter default needs an
  // explicit std::string, because a string_view does not convert to one implicitly.
  return {
      {"OPT_BOX_ANSI_MAXLOC", "0"},
      {"OPT_BOX_DATA_FLOW", "0"},
      {"OPT_BOX_DATA_USAGE", "1"},
      {"OPT_BOX_FYIS", "0"},
      {"OPT_BOX_COMP_TEST", "0"},
      {"OPT_BOX_GLOBAL_MODE", "1"},
      {"OPT_BOX_IMPLICIT_TYPING", "0"},
      {"OPT_BOX_LBTS_FIRST", "0"},
      {"OPT_BOX_PORTABILITY", "0"},
      {"OPT_BOX_WARNINGS", "1"},
      {"OPT_BOX_CTREE", "1"},
      {"OPT_BOX_CTREE_CONDENSE", "1"},
      {"OPT_BOX_CTREE_NO_LIBRARY", "0"},
      {"OPT_BOX_CTREE_NO_UNDEFINED", "0"},
      {"OPT_BOX_CTREE_SORTED", "0"},
      {"OPT_BOX_CTREE_SQUASH", "0"},
      {"OPT_BOX_CTREE_TRIM", "1"},
      {"OPT_BOX_LIST_SRC", "0"},
      {"OPT_BOX_STATISTICS", "1"},
      {"OPT_BOX_USE", "0"},
      {"OPT_BOX_USE_SORT", "0"},
      {"OPT_BOX_INCL", "0"},
      {"OPT_BOX_LOAD_REPORTS", "1"},
      {"OPT_BOX_SAVE_REPORTS", "1"},
      {"OPT_BOX_XREF", "1"},
      {"OPT_BOX_XREF_FREEFORM", "1"},
      {"OPT_BOX_XREF_TABULAR", "0"},
      {"OPT_BOX_XREF_LOWERCASE", "0"},
      {"OPT_RADIO_XREF_FORMAT", "XREF_FREEFORM"},
      {"OPT_BOX_DIRECTIVES_DEBUG", "0"},
      {"OPT_BOX_DIRECTIVES_HPF", "0"},
      {"OPT_BOX_DIRECTIVES_OPENMP", "0"},
      {"OPT_BOX_132_COLUMNS", "0"},
      {"OPT_BOX_C_PREPROCESSOR", "0"},
      {"OPT_BOX_IGNORE_PATHS", "0"},
      {"OPT_BOX_IGNORE_VMS_LOGICALS", "0"},
      {"OPT_BOX_TWO_BYTE_INTS", "0"},
      {"DATA_ENTRY_DIALECT", "Automatic"},
      {"DATA_ENTRY_LANGUAGE", "Automatic"},
      {"DATA_ENTRY_SOURCE_FORMAT", "Automatic"},
      {"DATA_ENTRY_REPORT_COLOR", "Black"},
      {"DATA_ENTRY_REPORT_WIDTH", "75"},
      {"DATA_ENTRY_PRINTER_CMD", platform == Platform::Windows ? "" : "|lpr"},
      {"DATA_ENTRY_EDITOR", "None"},
      {"SWITCH_LIST_DEFINES", ""},
      {"SWITCH_LIST_UNDEFINES", ""},
      {"SWITCH_LIST_INCLDIRS", ""},
      {"SWITCH_LIST_PREPROC", ""},
      {"SWITCH_LIST_EDITOR", ""},
      {"SWITCH_LIST_DISABLE", "76 207 261 176"},
      {"SWITCH_LIST_ENABLE", ""},
      {"SWITCH_LIST_TREE_ROOTS", ""},
      {"SWITCH_LIST_XREFFILT", std::string(BRASK_DEFAULT_XREFFILT)},
      {"EXTERNAL_CHANGE", "0"},
      {"FILE_LIST", ""},
  };
}

std::span<const std::string_view> BRASK_TargetSystemNames() { return kTargetSystems; }

std::span<const LabelSection> CheckboxSections_BRASK_020301() { return kCheckboxSections; }

// The match is exact and case-sensitive. Any other code gets a span of size zero, so a loop over
// the result simply does nothing.
std::span<const LabelSection> BRASK_CheckboxSectionsFor(std::string_view fmtcode) {
  if (fmtcode == BRASK_FMTCODE) return CheckboxSections_BRASK_020301();
  return {};
}

std::span<const ListSection> BRASK_ListSections() { return kListSections; }

std::span<const LabelSection> BRASK_ValueSections() { return kValueSections; }
