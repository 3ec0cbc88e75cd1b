// The analyzer's argument list, its environment and its executable.
#include "analysis/run/arg_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "analysis/run/run_dialogs.h"
#include "analysis/run/run_context.h"
#include "base/file_kind.h"
#include "base/line_break.h"
#include "base/text_case.h"
#include "profile/brask_switches.h"
#include "project/option_controls.h"
#include "project/project_settings.h"
#include "project/project_model.h"
#include "util/diag.h"
#include "util/path.h"
#include "util/sys.h"
#include "util/text.h"

namespace {

// The build under way: its input (the project record is the build's own copy) and what it
// has made so far.
struct ArgBuild {
  // Both members are references: a step that edits the project record, as PreprocessorAdd does,
  // changes what the later steps read.
  ArgListInput& in;
  ArgListResult& out;
};

// A setting of the project record ("" when absent), and whether an option is on.
std::string Setting(const ArgBuild& b, const std::string& key) {
  // Uses find because operator[] would insert the missing key into the record.
  auto it = b.in.project.find(key);
  return it == b.in.project.end() ? std::string() : it->second;
}

bool OptionOn(const ArgBuild& b, const std::string& key) { return UtilRecordFlagOn(b.in.project, key); }

// An empty argument is a programming error, so the steps test for an empty word before they call
// this.
void ArgAdd(ArgBuild& b, const std::string& arg) {
  if (arg.empty()) UtilPanic("AppArgAdd");
  b.out.args.push_back(arg);
}

bool ContainsNoCase(std::string_view text, std::string_view what) {
  return TextFindNoCase(text, what) != std::string_view::npos;
}

// True for anything stat can reach, directories included. A relative path is taken from the
// current directory.
bool Exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}


// Removes the first matching prefix of the list (longest first is the caller's order).
std::string StripPrefix(std::string word, std::initializer_list<std::string_view> prefixes) {
  // At most one prefix goes, and the order decides which: with "-X=" before "-X", "-X=A" gives
  // "A"; the other way round it would give "=A".
  for (std::string_view p : prefixes)
    if (word.compare(0, p.size(), p) == 0) return word.substr(p.size());
  return word;
}

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// A directory in the form the run uses: one trailing separator removed (kept after ':', '/'
// or '\'), every separator turned into the platform's.
std::string DirNormalise(std::string dir, char slash) {
  // "/usr/lib/" becomes "/usr/lib", while "/", "C:\" and "a//" keep their ending. Cutting "C:\" to
  // "C:" would name the drive's current directory instead of its root.
  const std::size_t n = dir.size();
  if (n >= 2 && (dir[n - 1] == '/' || dir[n - 1] == '\\') && dir[n - 2] != ':' && dir[n - 2] != '/' &&
      dir[n - 2] != '\\')
    dir.pop_back();
  for (char& c : dir)
    if (c == '/' || c == '\\') c = slash;
  return dir;
}

// Arguments and incdirs grow together because incdirs is what the callers search for duplicates. A
// directory already in the input's incdirs therefore gets no "-I" from this build.
void IncludeDirAdd(ArgBuild& b, const std::string& dir) {
  ArgAdd(b, "-I" + dir);
  b.out.incdirs.push_back(dir);
}

// The whole string has to match. With a value allowed, "A", "A=" and "A=x y" pass and "=1" does
// not; [\s\S] also accepts line breaks, which "." would not.
bool SymbolName(const std::string& s, bool valueAllowed) {
  static const std::regex name("[A-Za-z_][A-Za-z0-9_]*");
  static const std::regex nameValue("[A-Za-z_][A-Za-z0-9_]*(=[\\s\\S]*)?");
  return std::regex_match(s, valueAllowed ? nameValue : name);
}

// The build stops at a setting that fails validation: its error, or a dialog of its own.
bool Fail(ArgBuild& b, const std::string& text) {
  // The false result lets a step end with "return Fail(...)". The error flag selects
  // RunErrorDialog in BRASK_RuntimeSwitchesSet, while FailWithDialog's problems get a titled
  // dialog.
  b.out.problem = ArgListProblem{.error = true, .text = text};
  return false;
}

bool FailWithDialog(ArgBuild& b, const std::string& title, const std::string& text) {
  b.out.problem = ArgListProblem{.error = false, .title = title, .text = text};
  return false;
}

// The settings that become analyzer arguments, with the names the setup screen shows them
// under. A line break in one would start a new line of the command file, which the analyzer
// reads as an argument of its own.
constexpr std::pair<const char*, const char*> kArgSettings[] = {
    {"SWITCH_LIST_XREFFILT", "Cross Reference Filters"}, {"SWITCH_LIST_PREPROC", "Preprocessor location"},
    {"SWITCH_LIST_DEFINES", "Define symbols"},           {"SWITCH_LIST_UNDEFINES", "Undefine symbols"},
    {"SWITCH_LIST_INCLDIRS", "\"Include\" directories"}, {"SWITCH_LIST_TREE_ROOTS", "Call Tree Roots"},
    {"SWITCH_LIST_DISABLE", "Disable these messages"},   {"SWITCH_LIST_ENABLE", "Enable these messages"},
    {"DATA_ENTRY_LANGUAGE", "Language"},                 {"DATA_ENTRY_DIALECT", "Dialect"},
    {"DATA_ENTRY_SOURCE_FORMAT", "Source Format"},       {"DATA_ENTRY_REPORT_WIDTH", "Report width"},
};

// Before the switches: no setting that becomes an argument holds a line break. False after
// its dialog.
bool ArgSettingsLineBreakCheck(ArgBuild& b) {
  for (const auto& [key, label] : kArgSettings) {
    const std::string value = Setting(b, key);
    if (TextLineBreakQuery(value)) return Fail(b, ArgLineBreakText(std::string("The setting \"") + label + "\"", value));
  }
  return true;
}

// Step 2: the files' directories. The names are taken exactly as they are stored: a double
// quote or a run of blanks is part of a file's name.
void SourceDirsAdd(ArgBuild& b, const std::vector<std::string>& files) {
  const Platform p = b.in.platform;
  for (const std::string& file : files) {
    std::string dir = UtilFileDirGet(file, {.mustexist = true, .platform = p});
    // A file that yields no directory is passed over and does not stop the build.
    if (dir.empty()) continue;
    dir = DirNormalise(dir, b.in.slash);
    if (!Contains(b.out.incdirs, dir)) IncludeDirAdd(b, dir);
  }
}

// Step 3.
void XrefFiltersAdd(ArgBuild& b) {
  // Commas separate as blanks do, so "-X=A,B" becomes "-Xa" and "-Xb".
  for (std::string w : ArgListSplitWords(Setting(b, "SWITCH_LIST_XREFFILT"))) {
    w = StripPrefix(w, {"-X=", "-X"});
    if (!w.empty()) ArgAdd(b, "-X" + TextLowerCopy(w));
  }
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Where `word` stands alone in the text (at its start or after a blank, and at its end or
// before a blank); npos when it does not. "-include" holds no standalone "-i".
std::size_t ArgWordFind(std::string_view text, std::string_view word) {
  // A hit inside a longer word moves the search on by one character: for "-i" in "-include -i" the
  // hit at 0 fails because "n" follows, and the one at 9 is returned.
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || Blank(text[at - 1])) && (end == text.size() || Blank(text[end]))) return at;
  }
  return std::string_view::npos;
}

// Removes the first standalone `word` with the blank that separated it; the rest of the
// setting stays as the user wrote it.
void ArgWordErase(std::string& text, std::string_view word) {
  const std::size_t at = ArgWordFind(text, word);
  if (at == std::string::npos) return;
  // One neighbouring blank goes too, so no double blank is left: "cpp -i -P" becomes "cpp -P", and
  // "-i -P" becomes "-P". A text that is just the word becomes empty.
  if (at > 0) text.erase(at - 1, word.size() + 1);
  else text.erase(0, word.size() + (word.size() < text.size() ? 1 : 0));
}

// The start of the first word that begins with "-"; npos when there is none.
std::size_t ArgOptionsStart(std::string_view setting) {
  for (std::size_t at = setting.find('-'); at != std::string_view::npos; at = setting.find('-', at + 1))
    if (at == 0 || Blank(setting[at - 1])) return at;
  return std::string_view::npos;
}

// Step 4: the C preprocessor setting: the path, then its options from the first word that
// begins with "-" (a "-" inside the path, as in "x86_64-linux-gnu-cpp", belongs to the path).
bool PreprocessorAdd(ArgBuild& b) {
  // A reference into the build's record, created empty when the key is absent. Edits made through
  // it are what ArgSteps later hands out as preprocessorSetting.
  std::string& setting = b.in.project["SWITCH_LIST_PREPROC"];
  if (OptionOn(b, "OPT_BOX_IGNORE_VMS_LOGICALS") || OptionOn(b, "OPT_BOX_IGNORE_PATHS")) {
    // The standalone test keeps repeated builds from adding a second "-i", since the edited
    // setting is stored back in the project. The other branch takes it out once neither option is
    // on.
    if (ArgWordFind(setting, "-i") == std::string::npos && ContainsNoCase(setting, "qzfs1")) setting += " -i";
  } else {
    ArgWordErase(setting, "-i");
  }
  if (!setting.empty()) {
    std::string path = setting;
    // "/opt/cpp -P -C" has its options at 9, which gives globcpp the text -Mcpp:"-P -C" and leaves
    // the path "/opt/cpp". A setting that begins with "-" leaves an empty path and fails the test
    // below.
    if (std::size_t dash = ArgOptionsStart(setting); dash != std::string::npos) {
      b.out.globcpp = "-Mcpp:\"" + setting.substr(dash) + "\"";
      path = TextTrim(std::string_view(setting).substr(0, dash), kTextBlanks);
    }
    if (!Exists(path)) {
      // Tells BRASK_RuntimeSwitchesSet to switch the preprocessor option off after the dialog.
      b.out.preprocessorOff = true;
      return FailWithDialog(b, "Preprocessor not found",
                            "The specified preprocessor was not found;\nspecify a new preprocessor path.");
    }
    ArgAdd(b, "-#" + path);
    return true;
  }
  // Reached with an empty setting. On Windows a cpp.exe must then be found by the search;
  // elsewhere the build goes on without a "-#" argument.
  if (b.in.platform == Platform::Windows && UtilPathSearch("cpp.exe", {.platform = Platform::Windows}).empty()) {
    b.out.preprocessorOff = true;
    return FailWithDialog(b, "No preprocessor defined",
                          "No preprocessor has been specified.  Select the preprocessor path below.");
  }
  return true;
}

// Step 5: every checkbox key, in descending byte order.
void CheckboxSwitchesAdd(ArgBuild& b) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : b.in.project)
    if (key.find("_BOX_") != std::string::npos) keys.push_back(key);
  // Sorting the reversed range in ascending order leaves the vector itself in descending order, so
  // "OPT_BOX_B" comes before "OPT_BOX_A".
  std::sort(keys.rbegin(), keys.rend());
  for (const auto& key : keys) {
    const std::string arg = ArgSwitchForProjectKey(b.in, key);
    // Empty means that the key has no switch, or none for its present state.
    if (!arg.empty()) ArgAdd(b, arg);
  }
}

// Step 6.
bool PortabilityAdd(ArgBuild& b) {
  if (!OptionOn(b, "OPT_BOX_PORTABILITY")) return true;
  const auto& names = b.in.portabilityTargets;
  // The option without a target would check nothing, so it stops the build instead of being
  // ignored.
  if (names.empty())
    return Fail(b, "Error: Portability checking is enabled, but\nno portability targets are selected\n");
  for (const auto& n : names) ArgAdd(b, "-P" + n);
  return true;
}

// Steps 8 to 12: language, the fixed switch, dialect, source format and report width.
void SourceSettingsAdd(ArgBuild& b) {
  const std::string language = Setting(b, "DATA_ENTRY_LANGUAGE");
  // Any other language must hold a 9 or a 7, and the 9 is looked for first. An absent setting
  // holds neither and panics.
  if (!ContainsNoCase(language, "automatic")) {
    if (language.find('9') != std::string::npos) ArgAdd(b, "-9");
    else if (language.find('7') != std::string::npos) ArgAdd(b, "-7");
    else UtilPanic("_RuntimeSwitchesSet-L");
  }
  ArgAdd(b, "-Mdepend");
  const std::string dialect = Setting(b, "DATA_ENTRY_DIALECT");
  if (!dialect.empty() && !ContainsNoCase(dialect, "automatic")) ArgAdd(b, "-V" + dialect);
  const std::string format = Setting(b, "DATA_ENTRY_SOURCE_FORMAT");
  if (!format.empty() && !ContainsNoCase(format, "automatic")) ArgAdd(b, "-R" + TextLowerCopy(format));
  std::string width = Setting(b, "DATA_ENTRY_REPORT_WIDTH");
  // A width that is empty or not all digits is dropped without a message, as is one that is too
  // large; the analyzer then gets no "-W".
  if (width.empty() || !std::all_of(width.begin(), width.end(), [](unsigned char c) { return std::isdigit(c); }))
    return;
  // The length limit keeps std::stol within its range, since it would throw on a very long number.
  if (width.size() > 6) return;
  const long n = std::stol(width);
  // Small widths are raised and large ones dropped: "40" gives "-W50", "132" gives "-W132" and
  // "151" gives nothing.
  if (n < 50) width = "50";
  else if (n > 150) return;
  ArgAdd(b, "-W" + width);
}

// Steps 13 and 14.
bool DefinesAdd(ArgBuild& b) {
  for (std::string e : ArgListSplitQuoted(Setting(b, "SWITCH_LIST_DEFINES"))) {
    // The splitter leaves quotes in place, so the outer ones go first to uncover the prefix. The
    // quoted entry "-DNAME=a b" becomes NAME=a b here and ends as -DNAME=a_b.
    e.erase(0, e.find_first_not_of('"') == std::string::npos ? e.size() : e.find_first_not_of('"'));
    while (!e.empty() && e.back() == '"') e.pop_back();
    e = StripPrefix(e, {"-D", "-"});
    if (e.empty()) continue;
    // Checked before blanks are replaced below, so a blank in the name itself is refused and not
    // turned into an underscore.
    if (!SymbolName(e, true))
      return Fail(b, UtilDoubleSpace("Error in Define Symbol settings\nInvalid symbol name: " + e));
    std::erase(e, '"');
    // A whole run of blanks, single quotes and backslashes becomes one underscore.
    e = std::regex_replace(e, std::regex("[ '\\\\]+"), "_");
    ArgAdd(b, "-D" + e);
  }
  for (std::string e : ArgListSplitQuoted(Setting(b, "SWITCH_LIST_UNDEFINES"))) {
    e = StripPrefix(e, {"-U=", "-U"});
    if (e.empty()) continue;
    // An undefine takes no value, so "NAME=1" is refused here although a define accepts it.
    if (!SymbolName(e, false))
      return Fail(b, UtilDoubleSpace("Error in Undefine Symbol settings\nInvalid symbol name: " + e));
    ArgAdd(b, "-U" + e);
  }
  return true;
}

// Steps 15 and 16.
bool IncludeDirsAdd(ArgBuild& b) {
  for (std::string e : ArgListSplitQuoted(Setting(b, "SWITCH_LIST_INCLDIRS"))) {
    // Quotes have done their work once the list is split: they let a directory's name hold blanks.
    // They must go before the directory is looked up on disk.
    std::erase(e, '"');
    e = StripPrefix(e, {"-I=", "-I"});
    // Duplicates are compared as typed, and are skipped before the directory test.
    if (e.empty() || Contains(b.out.incdirs, e)) continue;
    if (e.empty() || !FileIsDirectory(e))
      return Fail(b, UtilDoubleSpace("Error in Include Directory settings\nInvalid directory: " + e));
    IncludeDirAdd(b, e);
  }
  if (!OptionOn(b, "OPT_BOX_COMP_TEST")) return true;
  // The result gets its own copy of useincs. The loop normalises that copy in place, and
  // BRASK_RuntimeSwitchesSet later stores it in the run; without this option the run's list stays
  // as it was.
  b.out.useincs = b.in.useincs;
  for (std::string& dir : *b.out.useincs) {
    if (dir.empty()) continue;
    dir = DirNormalise(dir, b.in.slash);
    if (!Contains(b.out.incdirs, dir)) IncludeDirAdd(b, dir);
  }
  return true;
}

// Step 17.
bool TreeRootsAdd(ArgBuild& b) {
  // The "+" asks for a second character, so a name of one letter is refused.
  static const std::regex root("[A-Za-z_$][A-Za-z0-9_$]+");
  for (std::string w : ArgListSplitWords(Setting(b, "SWITCH_LIST_TREE_ROOTS"))) {
    if (w.compare(0, 6, "-Thead") == 0) {
      w.erase(0, 6);
      // "-Thead:=MAIN" is cut to ":=MAIN" and then to "MAIN". When nothing but separators is left,
      // find_first_not_of gives npos, and the min turns that into erasing the rest; the empty word
      // is then skipped.
      w.erase(0, std::min(w.find_first_not_of(":="), w.size()));
    }
    if (w.empty()) continue;
    if (!std::regex_match(w, root))
      return Fail(b, UtilDoubleSpace("Error in Call Tree Root settings\nInvalid symbol name: " + w));
    ArgAdd(b, "-Thead:" + w);
  }
  return true;
}

bool MessageNumber(const std::string& w) {
  // Five digits at most keeps std::stoi from overflowing; the range test then refuses "0" and
  // "32001".
  if (w.empty() || w.size() > 5 || !std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  const int n = std::stoi(w);
  return n >= 1 && n <= 32000;
}

// Steps 18 and 19: one message list; `sign` is "" for disable and "+" for enable.
bool MessagesAdd(ArgBuild& b, const std::string& key, const std::string& sign) {
  for (std::string w : ArgListSplitWords(Setting(b, key))) {
    // The longer prefixes come first, so "-O+=12" in the enable list gives "12" and ends as
    // "-O+12".
    w = sign.empty() ? StripPrefix(w, {"-O=", "-O"}) : StripPrefix(w, {"-O+=", "-O=", "-O+", "-O"});
    if (w.empty()) continue;
    // Matches "all" in any case and anywhere in the word, and passes it on in lower case.
    if (ContainsNoCase(w, "all")) {
      ArgAdd(b, "-O" + sign + "all");
    } else if (MessageNumber(w)) {
      ArgAdd(b, "-O" + sign + w);
    } else {
      std::string text = std::string("Error in ") + (sign.empty() ? "Disable" : "Enable") +
                         " Message settings\nInvalid message number: " + w + "\nShould be 1 to 32000, or \"all\"\n";
      return Fail(b, sign.empty() ? text : UtilDoubleSpace(text));
    }
  }
  return true;
}

// The steps in their order; false at the first setting that fails.
bool ArgSteps(ArgBuild& b) {
  // Comes first so that no argument is made from a setting that could split in the command file.
  if (!ArgSettingsLineBreakCheck(b)) return false;
  SourceDirsAdd(b, b.in.files);
  XrefFiltersAdd(b);
  if (OptionOn(b, "OPT_BOX_C_PREPROCESSOR")) {
    const bool added = PreprocessorAdd(b);
    // Recorded before the result is tested, so that the edited setting reaches the project even
    // when the preprocessor was not found.
    b.out.preprocessorSetting = b.in.project["SWITCH_LIST_PREPROC"];
    if (!added) return false;
  }
  CheckboxSwitchesAdd(b);
  if (!PortabilityAdd(b)) return false;
  ArgAdd(b, "-S" + b.in.reportBase);
  SourceSettingsAdd(b);
  // The && chain keeps the order and stops at the first failure, so one problem at most is
  // reported. Disabled messages come before enabled ones.
  return DefinesAdd(b) && IncludeDirsAdd(b) && TreeRootsAdd(b) && MessagesAdd(b, "SWITCH_LIST_DISABLE", "") &&
         MessagesAdd(b, "SWITCH_LIST_ENABLE", "+");
}

}  // namespace

namespace {

// Splits at the separator characters; inside a double-quoted stretch (when quotes count)
// nothing separates. Empty words are dropped.
std::vector<std::string> SplitAt(std::string_view list, bool quotesCount, bool commas) {
  std::vector<std::string> out;
  std::string word;
  bool quoted = false;
  for (char c : list) {
    // The quote only toggles the state and stays in the word, so callers remove it themselves. An
    // unclosed quote makes the rest of the list one word.
    if (quotesCount && c == '"') quoted = !quoted;
    const bool sep = std::isspace(static_cast<unsigned char>(c)) || (commas && c == ',');
    if (!quoted && sep) {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

}  // namespace

// Commas are ordinary characters here: a "b c",d gives two words, a and "b c",d.
std::vector<std::string> ArgListSplitQuoted(std::string_view list) { return SplitAt(list, true, false); }

// Quotes are ordinary characters here and do not protect a blank.
std::vector<std::string> ArgListSplitWords(std::string_view list) { return SplitAt(list, false, true); }

std::string ArgLineBreakText(const std::string& what, std::string_view value) {
  return what + " holds a line break, which the analyzer would read\nas a separate argument:\n\"" +
         TextLineBreakShown(value) + "\"";
}

// Takes the quotes off the form PreprocessorAdd makes: -Mcpp:"-P -C" becomes -Mcpp:-P -C. An empty
// globcpp gives the bare head, and the min keeps substr from throwing on it.
std::string ArgCppOptionsArg(const std::string& globcpp) {
  constexpr std::string_view head = "-Mcpp:";
  std::string_view options = std::string_view(globcpp).substr(std::min(globcpp.size(), head.size()));
  if (options.size() >= 2 && options.front() == '"' && options.back() == '"')
    options = options.substr(1, options.size() - 2);
  return std::string(head) + std::string(options);
}

void AppArgAdd(const RunContext& ctx, const std::string& arg) {
  if (arg.empty()) UtilPanic("AppArgAdd");
  ctx.run.ArgList.push_back(arg);
}

// Picks one side of a "(on|off)" group and keeps the text around it: "-x(a|b)c" gives "-xac" when
// on and "-xbc" when off. Without a complete group the text is a plain switch, given when on and
// left out when off.
std::string ArgSwitchForState(std::string_view text, bool on) {
  const std::size_t open = text.find('(');
  // A failed search passes its npos on, so the one test of close covers a missing "(", "|" or ")".
  const std::size_t bar = open == std::string_view::npos ? open : text.find('|', open);
  const std::size_t close = bar == std::string_view::npos ? bar : text.find(')', bar);
  if (close == std::string_view::npos) return on ? std::string(text) : std::string();
  std::string_view alt = on ? text.substr(open + 1, bar - open - 1) : text.substr(bar + 1, close - bar - 1);
  return std::string(text.substr(0, open)) + std::string(alt) + std::string(text.substr(close + 1));
}

std::string ArgSwitchForProjectKey(const ArgListInput& in, const std::string& key) {
  if (key.find("_BOX_") == std::string::npos) UtilPanic("AppArgSwitchAddForProjectKey-1");
  auto value = in.project.find(key);
  if (value == in.project.end()) UtilPanic("AppArgSwitchAddForProjectKey-2");
  const auto& table = in.switches;
  auto entry = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == key; });
  // Returns before the checkbox is looked up, so a key without a switch needs no control, while
  // one with a switch panics when its control is missing.
  if (entry == table.end()) return "";
  const std::string text = UtilAdjustSpace(entry->second);
  if (text.empty()) return "";
  const std::string box = AppProjectKeyToCheckboxKey(key);
  auto control = in.boxesOn.find(box);
  if (box.empty()) UtilPanic("AppArgSwitchAddForProjectKey-3");
  if (control == in.boxesOn.end()) UtilPanic("AppArgSwitchAddForProjectKey-4");
  // The stored flag and a usable checkbox are both needed. A disabled box counts as off, which
  // still yields the off side of a switch that has one; a value that cannot be read as a flag is
  // off too.
  const bool on = UtilFlagGet(value->second, {.errok = true}).value_or(false) && control->second;
  return ArgSwitchForState(text, on);
}

ArgListInput AppArgListInput(const RunContext& ctx, const std::vector<std::string>& files) {
  RunState& run = ctx.run;
  // The table is made on first use and kept in the run state for later builds.
  if (run.ProjectKeyToSwitch.empty())
    run.ProjectKeyToSwitch = BRASK_ProjectKeyToSwitch(ctx.layout.platform, ctx.layout.SysTempPrefix, ctx.layout.PID);
  ArgListInput in;
  in.project = ctx.project.Project;
  in.switches = run.ProjectKeyToSwitch;
  const OptionControls& oc = ctx.controls;
  // A box must be enabled itself and also be absent from DisabledBoxes to count as on.
  for (const auto& [box, control] : oc.Checkbox) in.boxesOn[box] = control.enabled && !oc.DisabledBoxes.count(box);
  if (ctx.project.targets) in.portabilityTargets = ctx.project.targets->SelectedNames();
  in.files = files;
  in.incdirs = run.incdirs;
  in.useincs = run.useincs;
  // Without the port's slot the reports go to the layout's temporary base.
  in.reportBase = ctx.ports.runReports.reportBase ? ctx.ports.runReports.reportBase() : ctx.layout.ReportTmpBase;
  in.platform = ctx.layout.platform;
  in.slash = ctx.layout.slash;
  return in;
}

void AppArgSwitchAddForProjectKey(const RunContext& ctx, const std::string& key) {
  // The empty file list is fine for a single key, which never looks at it; ArgListBuild would
  // panic on it.
  const std::string arg = ArgSwitchForProjectKey(AppArgListInput(ctx, {}), key);
  if (!arg.empty()) AppArgAdd(ctx, arg);
}

// Works on its own copy of the input and touches neither project nor run, which
// BRASK_RuntimeSwitchesSet updates from the result.
ArgListResult ArgListBuild(ArgListInput in) {
  if (in.files.empty()) UtilPanic("_RuntimeSwitchesSet-1");
  for (const auto& f : in.files)
    if (f.empty()) UtilPanic("_RuntimeSwitchesSet-2");
  ArgListResult out;
  out.incdirs = in.incdirs;
  ArgBuild b{in, out};
  // The result can be ignored because a failure is recorded in out.problem; the arguments made
  // before it stay in out.
  ArgSteps(b);
  return out;
}

// Stores the build's results in the run and the project before it looks at the problem, so a
// failed build leaves its partial results behind too. False means that a dialog has been shown and
// the run should not start.
bool BRASK_RuntimeSwitchesSet(const RunContext& ctx, const std::vector<std::string>& files) {
  ArgListResult built = ArgListBuild(AppArgListInput(ctx, files));
  RunState& run = ctx.run;
  run.LastFileGroup = files;
  run.globcpp = std::move(built.globcpp);
  // These are appended to what ArgList already holds; nothing here empties it.
  for (std::string& arg : built.args) AppArgAdd(ctx, arg);
  run.incdirs = std::move(built.incdirs);
  if (built.useincs) run.useincs = std::move(*built.useincs);
  if (built.preprocessorSetting) ProjectSettingSet(ctx.project, "SWITCH_LIST_PREPROC", *built.preprocessorSetting);
  if (!built.problem) return true;
  if (built.problem->error) RunErrorDialog(ctx, built.problem->text);
  else RunDialog(ctx, built.problem->title, built.problem->text, "OK", {});
  // With the option off, the next run does not stop at the same preprocessor. The second call
  // brings the checkboxes that depend on it into line.
  if (built.preprocessorOff) {
    ProjectSettingSet(ctx.project, "OPT_BOX_C_PREPROCESSOR", "0");
    AppCheckboxDependentSetByKey(ctx.controls, ctx.project, {"C_PREPROCESSOR"});
  }
  return false;
}

bool AppRuntimeSwitchesSet(const RunContext& ctx, const std::vector<std::string>& files) {
  return BRASK_RuntimeSwitchesSet(ctx, files);
}

void BRASK_RuntimeEnvSet(const RunContext& ctx, Sys& sys) {
  // The marker set at the end makes this run once, which keeps PATH from growing with each call.
  // It also holds for a process that inherits the variable.
  if (sys.envGet("ZPKRTE")) return;
  const std::string prog = ctx.layout.SysProgDir;
  sys.envSet("BRASKHOME", prog);
  // The program directory goes in front, so its programs are found before others of the same name.
  sys.envSet("PATH", prog + ctx.layout.DIRSEPENV + sys.envGet("PATH").value_or(""));
  sys.envSet("ZPKRTE", "1");
}

void AppRuntimeEnvSet(const RunContext& ctx, Sys& sys) { BRASK_RuntimeEnvSet(ctx, sys); }
void AppRegisterEnvSet(const RunContext& ctx, Sys& sys) { AppRuntimeEnvSet(ctx, sys); }

