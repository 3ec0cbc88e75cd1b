// Analyzer options: the switches of the command line and of the command file.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace brask {

enum class SourceForm { Automatic, Free, Fixed };

struct Options {
  // Files.
  std::string outputFile;    // -r: console output
  std::string commandFile;   // -E
  std::string reportBase;    // -S
  std::string sarifFile;     // -sarif: the findings as a SARIF log
  std::string preprocessor;  // -#
  std::string cppOptions;    // -Mcpp:
  std::vector<std::string> sources;

  // Reports and checks switched on (-x) and off (--x).
  bool xref = true;            // -x
  bool warnings = true;        // -w
  bool twoByteInts = false;    // -2
  bool statistics = true;      // -s
  bool listSource = false;     // -l
  bool implicitTyping = false; // -m
  bool globalMode = true;      // -g
  bool fyis = false;           // -f
  bool debugLines = false;     // -d
  bool dataUsage = true;       // -u
  bool usePreprocessor = false;// -p
  bool ansiMaxloc = false;     // -a
  bool columns132 = false;     // -e
  bool callTree = true;        // -t
  bool dataFlow = false;       // -Fon

  // Cross reference.
  bool xrefTabular = false;
  bool xrefLower = false;
  bool xrefLineNumbers = true;
  std::vector<std::string> xrefFilters;  // "no.unreferenced.parameters", ...

  // Call tree.
  bool treeTrim = true;
  bool treeSquish = false;
  bool treeAlphabetic = false;
  bool treeNoUndefined = false;
  bool treeNoLibrary = false;
  bool treeCondensed = true;
  std::vector<std::string> treeRoots;

  // Preprocessing and language.
  std::vector<std::string> includeDirs;
  std::vector<std::string> defines;
  std::vector<std::string> undefines;
  bool ignorePaths = false;  // -Mpath_ignore / -Mignore_logicals
  std::vector<std::string> targets;  // -P
  std::string dialect;               // -V
  char language = 0;                 // '7', '9' or 0 for automatic
  SourceForm form = SourceForm::Automatic;
  int width = 75;

  // Message switches in the order given: (number or 0 for all, enable?).
  std::vector<std::pair<int, bool>> messageSwitches;

  // Bookkeeping for the reports and the console.
  std::vector<std::string> given;    // every switch as given
  std::vector<std::string> problems; // unknown or malformed switches
};

// Applies one argument: a switch changes the options, anything else is a
// source. Unknown and malformed switches are noted in `problems`.
void OptionApply(Options& opt, const std::string& arg);

// The options that the analyzer uses when no switch says otherwise, in the
// form of switches, for the reports' options section.
std::vector<std::string> OptionDefaultsList();

// The portability targets that -P and -V accept.
bool OptionTargetKnown(const std::string& name);

}  // namespace brask
