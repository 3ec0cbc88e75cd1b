/*
 * Turns command line arguments into fields of Options, one argument per call. OptionApply sorts an
 * argument into a source, the -sarif switch or a lettered switch; a lettered switch is tried as a
 * plain on/off letter, then as a letter with a value, and last by the handler for its second
 * character. On/off choices are table rows that pair a spelling with the bool member it sets, so
 * one loop serves many switches. A rejected argument is noted in opt.problems and reading goes on.
 * Single values are overwritten by later switches, while lists grow in the order given.
 */
#include "options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "text_util.h"

namespace brask {

namespace {

struct LetterSwitch {
  char letter;
  bool Options::*flag;
};

// The row order is also the order in which OptionDefaultsList prints these switches. The count
// must match the rows: a larger one would leave a row with a null member pointer, which both loops
// over the table would follow.
constexpr std::array<LetterSwitch, 14> kLetterSwitches{{
    {'x', &Options::xref},
    {'w', &Options::warnings},
    {'2', &Options::twoByteInts},
    {'s', &Options::statistics},
    {'l', &Options::listSource},
    {'m', &Options::implicitTyping},
    {'g', &Options::globalMode},
    {'f', &Options::fyis},
    {'d', &Options::debugLines},
    {'u', &Options::dataUsage},
    {'p', &Options::usePreprocessor},
    {'a', &Options::ansiMaxloc},
    {'e', &Options::columns132},
    {'t', &Options::callTree},
}};

// Each row carries its value because two opposite words, such as trim and notrim, set the same
// flag.
struct WordSwitch {
  const char* word;
  bool Options::*flag;
  bool value;
};

// Words stand here in lower case, since ApplyWord lowers the argument and not the table. Mind the
// sense of the treeNo... flags: "undefined" clears treeNoUndefined.
constexpr std::array<WordSwitch, 12> kTreeSwitches{{
    {"trim", &Options::treeTrim, true},
    {"notrim", &Options::treeTrim, false},
    {"squish", &Options::treeSquish, true},
    {"nosquish", &Options::treeSquish, false},
    {"alphabetic", &Options::treeAlphabetic, true},
    {"noalpha", &Options::treeAlphabetic, false},
    {"noundefined", &Options::treeNoUndefined, true},
    {"undefined", &Options::treeNoUndefined, false},
    {"nolibrary", &Options::treeNoLibrary, true},
    {"library", &Options::treeNoLibrary, false},
    {"condensed", &Options::treeCondensed, true},
    {"nocondensed", &Options::treeCondensed, false},
}};

constexpr std::array<WordSwitch, 6> kXrefSwitches{{
    {"tabular", &Options::xrefTabular, true},
    {"freeform", &Options::xrefTabular, false},
    {"lower", &Options::xrefLower, true},
    {"upper", &Options::xrefLower, false},
    {"linenumbers", &Options::xrefLineNumbers, true},
    {"nolinenumbers", &Options::xrefLineNumbers, false},
}};

// -M switches that are accepted and only recorded.
constexpr std::array<const char*, 4> kAcceptedM{{"depend", "uselbt", "hpf", "nodepend"}};

// Upper case, because ApplyTarget raises the argument before it is compared.
constexpr std::array<const char*, 12> kTargets{{"ANSI77", "ANSI90", "CRAY", "DECNT", "DECUNIX", "DECVMS",
                                                "EPC", "HPUX", "LAHEY", "SGI", "SUN", "VAXULTRIX"}};

void Problem(Options& opt, const std::string& arg, const char* why) {
  opt.problems.push_back("switch " + arg + " ignored: " + why);
}

// True when a row matched. On false nothing has changed, so the caller can still try other
// meanings of the word before it reports a problem.
template <std::size_t N>
bool ApplyWord(Options& opt, const std::array<WordSwitch, N>& table, const std::string& word) {
  const std::string lower = TextLowerCopy(word);
  for (const auto& s : table) {
    if (lower == s.word) {
      opt.*s.flag = s.value;
      return true;
    }
  }
  return false;
}

bool IsSymbolName(std::string_view s) {
  // The casts keep a negative char out of isalpha and isalnum, where it would be undefined
  // behaviour. An empty name is refused before s[0] is read.
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_' || s[0] == '$')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
  });
}

// Accepts -O, an optional "+", an optional "=", then a number or "all". -O76 stores (76, false),
// -O+76 stores (76, true) and -O+all stores (0, true). Entries are kept in order so that a later
// one can override an earlier one.
void ApplyMessageSwitch(Options& opt, const std::string& arg) {
  std::string rest = arg.substr(2);
  bool enable = false;
  if (!rest.empty() && rest[0] == '+') {
    enable = true;
    rest.erase(0, 1);
  }
  if (!rest.empty() && rest[0] == '=') rest.erase(0, 1);
  if (TextLowerCopy(rest) == "all") {
    opt.messageSwitches.emplace_back(0, enable);
    return;
  }
  // Five digits at most keep std::stoi within int; the range test below then turns away 0 and, for
  // example, 40000.
  if (rest.empty() || rest.size() > 5 || !AllDigits(rest)) return Problem(opt, arg, "not a message number");
  const int n = std::stoi(rest);
  if (n < 1 || n > 32000) return Problem(opt, arg, "message numbers run from 1 to 32000");
  opt.messageSwitches.emplace_back(n, enable);
}

void ApplyTreeSwitch(Options& opt, const std::string& arg) {
  const std::string word = arg.substr(2);
  // A root is given as -Thead:main or -Thead=main; the separators are stripped and MAIN is stored.
  // This test comes before the table, so every word that starts with "head" is read as a root.
  if (TextLowerCopy(word).rfind("head", 0) == 0) {
    std::string root = word.substr(4);
    while (!root.empty() && (root[0] == ':' || root[0] == '=')) root.erase(0, 1);
    if (!IsSymbolName(root)) return Problem(opt, arg, "not a routine name");
    opt.treeRoots.push_back(TextUpperCopy(root));
    return;
  }
  if (!ApplyWord(opt, kTreeSwitches, word)) Problem(opt, arg, "unknown call tree option");
}

void ApplyXrefSwitch(Options& opt, const std::string& arg) {
  std::string word = arg.substr(2);
  if (!word.empty() && word[0] == '=') word.erase(0, 1);
  if (ApplyWord(opt, kXrefSwitches, word)) return;
  const std::string lower = TextLowerCopy(word);
  if (lower == "no.unreferenced.parameters" || lower == "no.unused.common.variables" ||
      lower == "no.unreferenced.variables") {
    opt.xrefFilters.push_back(lower);
    return;
  }
  Problem(opt, arg, "unknown cross reference option");
}

// Words are compared as typed here, unlike those of -T and -X, which ignore case.
void ApplyMSwitch(Options& opt, const std::string& arg) {
  const std::string word = arg.substr(2);
  if (word.rfind("cpp:", 0) == 0) {
    opt.cppOptions = Unquote(word.substr(4));
    return;
  }
  if (word == "ignore_logicals" || word == "path_ignore") {
    opt.ignorePaths = true;
    return;
  }
  if (word.rfind("xomp=", 0) == 0) return;  // OpenMP listing file: not produced
  for (const char* m : kAcceptedM) {
    if (word == m) return;
  }
  Problem(opt, arg, "unknown switch");
}

void ApplyWidth(Options& opt, const std::string& arg) {
  const std::string v = arg.substr(2);
  if (v.empty() || v.size() > 4 || !AllDigits(v)) return Problem(opt, arg, "width must be a number");
  // Values out of range are adjusted instead of refused: -W20 gives 50 and -W300 gives 250.
  opt.width = std::clamp(std::stoi(v), 50, 250);
}

void ApplyForm(Options& opt, const std::string& arg) {
  const std::string v = TextLowerCopy(arg.substr(2));
  if (v == "free") {
    opt.form = SourceForm::Free;
  } else if (v == "fixed") {
    opt.form = SourceForm::Fixed;
  } else {
    Problem(opt, arg, "source form must be free or fixed");
  }
}

// -V keeps one dialect, the last one given; -P collects targets.
void ApplyTarget(Options& opt, const std::string& arg, bool dialect) {
  const std::string v = TextUpperCopy(arg.substr(2));
  if (!OptionTargetKnown(v)) return Problem(opt, arg, "unknown target system");
  if (dialect) {
    opt.dialect = v;
  } else {
    opt.targets.push_back(v);
  }
}

// Switches that take the rest of the argument as a value: -r -E -S -# -I -D -U.
bool ApplyValueSwitch(Options& opt, const std::string& arg) {
  // -r, -E, -S and -# store even an empty value, which clears an earlier one; -I, -D and -U report
  // it.
  const std::string value = arg.substr(2);
  switch (arg[1]) {
    case 'r': opt.outputFile = value; return true;
    case 'E': opt.commandFile = value; return true;
    case 'S': opt.reportBase = value; return true;
    case '#': opt.preprocessor = value; return true;
    case 'I':
      if (value.empty()) Problem(opt, arg, "no directory");
      else opt.includeDirs.push_back(value);
      // True even after a problem, since the switch was recognised; otherwise OptionApply would
      // report it a second time.
      return true;
    case 'D':
      if (value.empty()) Problem(opt, arg, "no symbol");
      else opt.defines.push_back(value);
      return true;
    case 'U':
      if (value.empty()) Problem(opt, arg, "no symbol");
      else opt.undefines.push_back(value);
      return true;
    default: return false;
  }
}

bool ApplyLetterSwitch(Options& opt, const std::string& arg) {
  // "-x" switches on and "--x" off. Longer arguments are left to the other handlers, so "-s" is a
  // letter switch while "-Sbase" is not.
  const bool off = arg.size() == 3 && arg[1] == '-';
  if (arg.size() != 2 && !off) return false;
  const char letter = off ? arg[2] : arg[1];
  for (const auto& s : kLetterSwitches) {
    if (s.letter == letter) {
      opt.*s.flag = !off;
      return true;
    }
  }
  // -7 and -9 choose a language and have no off form, so --7 ends up as an unknown switch.
  if (!off && (letter == '7' || letter == '9')) {
    opt.language = letter;
    return true;
  }
  return false;
}

}  // namespace

bool OptionTargetKnown(const std::string& name) {
  return std::any_of(kTargets.begin(), kTargets.end(), [&](const char* t) { return name == t; });
}

void OptionApply(Options& opt, const std::string& arg) {
  // A lone "-" is too short to be a switch and counts as a source; an empty argument is dropped.
  if (arg.size() < 2 || arg[0] != '-') {
    if (!arg.empty()) opt.sources.push_back(arg);
    return;
  }
  // The file name follows directly, as in -sarifout.json. This branch returns before opt.given is
  // extended.
  if (arg.rfind("-sarif", 0) == 0) {
    opt.sarifFile = arg.substr(6);
    if (opt.sarifFile.empty()) Problem(opt, arg, "no file");
    return;
  }
  // -r and -E are applied but not recorded in opt.given.
  const bool isFile = arg[1] == 'r' || arg[1] == 'E';
  if (!isFile) opt.given.push_back(arg);
  if (ApplyLetterSwitch(opt, arg) || ApplyValueSwitch(opt, arg)) return;
  switch (arg[1]) {
    case 'O': return ApplyMessageSwitch(opt, arg);
    case 'T': return ApplyTreeSwitch(opt, arg);
    case 'X': return ApplyXrefSwitch(opt, arg);
    case 'M': return ApplyMSwitch(opt, arg);
    case 'W': return ApplyWidth(opt, arg);
    case 'R': return ApplyForm(opt, arg);
    case 'P': return ApplyTarget(opt, arg, false);
    case 'V': return ApplyTarget(opt, arg, true);
    case 'F':
      // Other spellings of -F break out of the switch and reach the unknown switch report below.
      if (arg == "-Fon" || arg == "-Foff") {
        opt.dataFlow = arg == "-Fon";
        return;
      }
      break;
    default: break;
  }
  Problem(opt, arg, "unknown switch");
}

std::vector<std::string> OptionDefaultsList() {
  // The letter switches are read from a default Options and follow its initialisers. The literal
  // list below does not: a changed default for the tree, the width or the disabled messages has to
  // be repeated there by hand.
  const Options d;
  std::vector<std::string> out;
  for (const auto& s : kLetterSwitches) {
    out.push_back(std::string(d.*s.flag ? "-" : "--") + s.letter);
  }
  out.insert(out.end(), {"-Ttrim", "-Tnosquish", "-Tnoalpha", "-Tcondensed", "-Xlinenumbers", "-W75",
                         "-O76", "-O207", "-O261", "-O176"});
  return out;
}

}  // namespace brask
