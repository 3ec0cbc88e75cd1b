// A project from the user's own build: the compile database that CMake, Meson or a wrapper
// around Make writes (compile_commands.json), or one compiler command line, read into the
// files, include folders, symbols and preprocessing that the build uses; and the plan that
// merges them into a project, with the summary shown before anything changes. Pure: values
// in, values out.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A symbol of the build with the value most of its entries give it.
struct ImportedSymbol {
  std::string name;
  std::optional<std::string> value;  // none for "-DNAME"
  // When entries disagree: every value with the number of entries that give it, the value
  // used first (the most entries; of equal counts the first seen).
  std::vector<std::pair<std::optional<std::string>, std::size_t>> values;
};

struct BuildImport {
  std::size_t entries = 0;         // entries of the database (1 for a command line)
  std::size_t fortranEntries = 0;  // entries whose file is a Fortran source
  std::vector<std::string> files;        // absolute and normalised, first seen first, each once
  std::vector<std::string> includeDirs;  // the same
  std::vector<ImportedSymbol> defines;   // in the order first seen
  std::vector<std::string> undefines;
  std::size_t preprocessedFiles = 0;
  std::vector<std::string> notes;  // options passed over, each with its entry
  std::string error;               // what is wrong and in which entry; nothing else is set then
};

// Reads the text of a compile database. An entry whose file is not a Fortran source is
// passed over; one that is not an object, has no "file", or has neither "command" nor
// "arguments" (or a command that cannot be split) makes the whole database an error.
BuildImport BuildImportFromDatabase(std::string_view json);

// Reads one compiler command line; relative folders are taken in `directory`.
BuildImport BuildImportFromCommandLine(std::string_view command, const std::string& directory);

// The absolute, normalised form of a path given in a folder ("/" separators, no "." or ".."
// parts, no trailing "/").
std::string BuildImportPathResolve(const std::string& path, const std::string& directory);

// What the project holds now, as far as an import changes it.
struct ImportProjectNow {
  std::vector<std::string> files;  // stored paths of the file list
  std::set<std::string> missing;   // files of the build that do not exist (left out)
  std::string includeList;         // SWITCH_LIST_INCLDIRS
  std::string definesList;         // SWITCH_LIST_DEFINES
  std::string undefinesList;       // SWITCH_LIST_UNDEFINES
  bool preprocessor = false;       // OPT_BOX_C_PREPROCESSOR
};

// What the import will set: the files to add, and the new values of the lists and box.
// A symbol of the build replaces the project's entry of that name; folders and undefines
// already listed stay once. Values that the project file's list form cannot keep (a double
// quote, a ";", a tab or a run of blanks) are left out and named.
struct ImportPlan {
  std::vector<std::string> newFiles;
  std::size_t knownFiles = 0;  // files of the build already in the list
  std::vector<std::string> missingFiles;  // files of the build that do not exist
  std::string includeList, definesList, undefinesList;
  bool preprocessor = false;
  std::vector<std::string> leftOut;
};
ImportPlan ImportPlanMake(const BuildImport& build, const ImportProjectNow& now);

// The summary dialog's text: files, include folders, symbols (with the disagreements and the
// value used), preprocessing, and what is left out or passed over. Long lists show their
// first entries and the count of the rest.
std::string ImportSummaryText(const BuildImport& build, const ImportPlan& plan, bool withFiles);

// The list form of one entry: in double quotes when it holds a blank.
std::string ImportListEntryForm(const std::string& entry);
