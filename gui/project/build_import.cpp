/*
 * Turns a JSON list of compile entries, or one compiler command line, into additions to a
 * project's files, include folders, defines and undefines. Both readers parse the compiler
 * arguments and feed a Gather, whose Finish yields a BuildImport; ImportPlanMake then merges that
 * with the project's present lists and ImportSummaryText words the outcome. The project itself is
 * not changed here: the plan is only returned. A failed read gives a BuildImport with nothing but
 * its error set, so error has to be looked at before the plan is made.
 */
#include "project/build_import.h"

#include <filesystem>
#include <map>
#include <set>

#include "base/text_lines.h"
#include "project/compiler_flags.h"
#include "project/fortran_sources.h"
#include "project/json_reader.h"
#include "project/option_controls.h"
#include "project/project_text.h"

// Works on the text alone: the disk is not asked, so the file need not exist and symbolic links
// stay as written. "../src/./a.f90" in "/w/build" becomes "/w/src/a.f90".
std::string BuildImportPathResolve(const std::string& path, const std::string& directory) {
  std::filesystem::path p(path);
  if (p.is_relative()) p = std::filesystem::path(directory) / p;
  // Normalising keeps a trailing slash, so it is cut afterwards; otherwise "inc" and "inc/" would
  // count as two folders. The length test leaves the root "/" whole.
  std::string out = p.lexically_normal().generic_string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

namespace {

// Gathers the entries one by one; Finish picks each symbol's value.
class Gather {
 public:
  // An empty file, as the single command line passes, adds nothing to the file list, yet the
  // entry's folders and symbols are gathered all the same.
  void Entry(const CompilerFlags& f, const std::string& directory, const std::string& file,
             const std::string& label) {
    ++out_.fortranEntries;
    if (!file.empty()) Once(out_.files, files_, BuildImportPathResolve(file, directory));
    const auto kind = FortranSourceKindOf(file);
    // An explicit preprocessing flag decides first. Without it, a source kind that is preprocessed
    // by default counts unless the flags switch that off.
    if (f.preprocess || (kind && kind->preprocessed && !f.noPreprocess)) ++out_.preprocessedFiles;
    for (const std::string& d : f.includeDirs) Once(out_.includeDirs, dirs_, BuildImportPathResolve(d, directory));
    for (const std::string& u : f.undefines) Once(out_.undefines, undefines_, u);
    // A symbol given twice in one call has its last value, as the compiler reads it.
    std::map<std::string, std::optional<std::string>> last;
    // The map sorts by name, so this list keeps the order of first appearance. With A=1, B, A=2 it
    // holds A, B, and A is counted once, with the value 2.
    std::vector<std::string> order;
    for (const CompilerSymbol& s : f.defines) {
      if (!last.count(s.name)) order.push_back(s.name);
      last[s.name] = s.value;
    }
    for (const std::string& name : order) Count(name, last[name]);
    for (const std::string& p : f.problems) out_.notes.push_back(label + ": " + p + " (passed over)");
  }

  void EntryCounted() { ++out_.entries; }

  // Picks the value that most entries gave. The comparison is strict, so a tie goes to the value
  // seen first: counts 2, 3, 3 choose the second. The result is moved out, so this is called once,
  // after the last entry.
  BuildImport Finish() {
    for (Symbol& s : symbols_) {
      ImportedSymbol is{s.name, s.values.front().first, {}};
      std::size_t best = 0;
      for (std::size_t i = 1; i < s.values.size(); ++i)
        if (s.values[i].second > s.values[best].second) best = i;
      is.value = s.values[best].first;
      // The list of values is filled only when entries disagree; SymbolLine takes an empty one as
      // agreement.
      if (s.values.size() > 1) is.values = s.values;
      out_.defines.push_back(std::move(is));
    }
    return std::move(out_);
  }

 private:
  struct Symbol {
    std::string name;
    // Each value with the number of entries that gave it. A symbol without a value is a case of
    // its own, distinct from one with an empty value.
    std::vector<std::pair<std::optional<std::string>, std::size_t>> values;  // in the order seen
  };

  // The list keeps the order of first sight and the set answers whether a text is already there,
  // so the two must be passed as a fixed pair.
  static void Once(std::vector<std::string>& list, std::set<std::string>& seen, const std::string& v) {
    if (seen.insert(v).second) list.push_back(v);
  }

  void Count(const std::string& name, const std::optional<std::string>& value) {
    // The index stored for a new name is the present size of symbols_, which holds only because
    // the symbol is appended at once.
    auto [it, fresh] = symbolIndex_.try_emplace(name, symbols_.size());
    if (fresh) symbols_.push_back({name, {}});
    auto& values = symbols_[it->second].values;
    for (auto& [v, n] : values)
      if (v == value) {
        ++n;
        return;
      }
    values.emplace_back(value, 1);
  }

  BuildImport out_;
  std::set<std::string> files_, dirs_, undefines_;
  std::map<std::string, std::size_t> symbolIndex_;
  std::vector<Symbol> symbols_;
};

BuildImport Failed(std::string error) {
  BuildImport b;
  b.error = std::move(error);
  return b;
}

std::string EntryLabel(std::size_t n, const std::string& file) {
  std::string t = "Entry " + std::to_string(n);
  if (!file.empty()) t += " (\"" + file + "\")";
  return t;
}

// The arguments of one entry, or an error naming it.
std::string EntryArguments(const JsonValue& e, const std::string& label, std::vector<std::string>& args) {
  // When an entry has both members, "arguments" wins and "command" is not looked at, even if
  // "arguments" turns out to be malformed.
  if (const JsonValue* a = e.Member("arguments")) {
    if (a->kind != JsonValue::Kind::Array) return label + ": \"arguments\" is " + JsonKindName(a->kind) + ", not a list";
    for (const JsonValue& w : a->items) {
      if (w.kind != JsonValue::Kind::String) return label + ": an argument is " + JsonKindName(w.kind) + ", not a string";
      args.push_back(w.text);
    }
    return "";
  }
  const JsonValue* c = e.Member("command");
  if (!c) return label + " has neither \"command\" nor \"arguments\"";
  if (c->kind != JsonValue::Kind::String) return label + ": \"command\" is " + JsonKindName(c->kind) + ", not a string";
  ShellWords words = ShellWordsSplit(c->text);
  if (!words.error.empty()) return label + ": in its command " + words.error;
  args = std::move(words.words);
  return "";
}

// Returns the problem, or an empty string on success. A missing optional member leaves out
// untouched, but one of the wrong type is an error even when optional.
std::string StringMember(const JsonValue& e, const char* name, const std::string& label, std::string& out,
                         bool required) {
  const JsonValue* v = e.Member(name);
  if (!v) return required ? label + " has no \"" + name + "\"" : "";
  if (v->kind != JsonValue::Kind::String) return label + ": \"" + name + "\" is " + JsonKindName(v->kind) + ", not a string";
  out = v->text;
  return "";
}

}  // namespace

// One malformed entry fails the whole import, and the entries gathered before it are dropped.
BuildImport BuildImportFromDatabase(std::string_view json) {
  JsonReadResult r = JsonRead(json);
  if (!r.error.empty()) return Failed("The file is not JSON: " + r.error + ".");
  if (r.value.kind != JsonValue::Kind::Array)
    return Failed("The file holds " + JsonKindName(r.value.kind) + ", not a list of compile entries.");
  Gather g;
  std::size_t n = 0;
  for (const JsonValue& e : r.value.items) {
    ++n;
    g.EntryCounted();
    if (e.kind != JsonValue::Kind::Object)
      return Failed(EntryLabel(n, "") + " is " + JsonKindName(e.kind) + ", not an object.");
    std::string file, directory;
    // The first problem found is the one reported: each later step runs only while problem is
    // still empty. The label gains the file name as soon as that is known.
    std::string problem = StringMember(e, "file", EntryLabel(n, ""), file, true);
    const std::string label = EntryLabel(n, file);
    if (problem.empty()) problem = StringMember(e, "directory", label, directory, false);
    std::vector<std::string> args;
    if (problem.empty()) problem = EntryArguments(e, label, args);
    // This has to come before the next test, which reads the first character of file.
    if (problem.empty() && file.empty()) problem = label + ": \"file\" is empty";
    if (problem.empty() && directory.empty() && file.front() != '/')
      problem = label + ": the file is relative, and the entry has no \"directory\"";
    if (!problem.empty()) return Failed(problem + ".");
    // Other sources are skipped only after the checks above, so they count as entries and their
    // mistakes still stop the import.
    if (!FortranSourceKindOf(file)) continue;
    // Here the file is known to begin with "/", so its own folder can serve as the base: for
    // "/w/src/a.f90" an include folder "inc" becomes "/w/src/inc".
    if (directory.empty()) directory = std::filesystem::path(file).parent_path().string();
    g.Entry(CompilerFlagsParse(args), directory, file, label);
  }
  return g.Finish();
}

BuildImport BuildImportFromCommandLine(std::string_view command, const std::string& directory) {
  ShellWords words = ShellWordsSplit(command);
  if (!words.error.empty()) return Failed("In the command line " + words.error + ".");
  if (words.words.empty()) return Failed("The command line is empty.");
  Gather g;
  g.EntryCounted();
  g.Entry(CompilerFlagsParse(words.words), directory, "", "The command line");
  return g.Finish();
}

// DefinesMerge passes imported symbols here only after ListFormProblem has turned down those with
// a double quote, so no escaping is needed for them.
std::string ImportListEntryForm(const std::string& entry) {
  return entry.find(' ') != std::string::npos ? "\"" + entry + "\"" : entry;
}

namespace {

// Why the project file's list form cannot keep a value, or empty.
std::string ListFormProblem(const std::string& v) {
  if (v.find('"') != std::string::npos) return "a double quote";
  if (v.find(';') != std::string::npos) return "a \";\"";
  if (v.find_first_of("\t\r\n\f\x01") != std::string::npos) return "a tab or line break";
  // Single blanks inside a value are fine, since the entry gets quoted; "a b" passes and "a  b"
  // does not. The value must hold at least one character.
  if (v.find("  ") != std::string::npos || v.front() == ' ' || v.back() == ' ') return "blanks that the list form squeezes";
  return "";
}

bool Kept(const std::string& what, const std::string& v, std::vector<std::string>& leftOut) {
  const std::string problem = ListFormProblem(v);
  if (problem.empty()) return true;
  leftOut.push_back(what + " \"" + v + "\" (it holds " + problem + ")");
  return false;
}

std::string SymbolNameOf(std::string word) {
  if (word.rfind("-D", 0) == 0) word.erase(0, 2);
  return word.substr(0, word.find('='));
}

// Imported symbols take the place of the project's entries of the same name, and new ones follow
// at the end. For the list "A=1 B A=2" and imported A=3 and C, the result holds the new A, B and
// C; the second A is dropped.
std::string DefinesMerge(const std::string& list, const BuildImport& build, std::vector<std::string>& leftOut) {
  std::map<std::string, std::string> imported;  // name -> entry
  for (const ImportedSymbol& s : build.defines) {
    const std::string text = CompilerSymbolText({s.name, s.value});
    // A symbol that cannot be kept stays out of the map, so the project's own entry for that name
    // survives.
    if (Kept("The symbol", text, leftOut)) imported[s.name] = text;
  }
  std::vector<std::string> entries;
  std::set<std::string> done;
  for (const std::string& word : TextCommandWords(list, " \t")) {
    const std::string name = SymbolNameOf(word);
    auto it = imported.find(name);
    if (it == imported.end()) {
      entries.push_back(ImportListEntryForm(word));
    } else if (done.insert(name).second) {
      entries.push_back(ImportListEntryForm(it->second));
    }
  }
  for (const ImportedSymbol& s : build.defines)
    if (imported.count(s.name) && done.insert(s.name).second) entries.push_back(ImportListEntryForm(imported[s.name]));
  return TextJoin(entries, " ");
}

}  // namespace

ImportPlan ImportPlanMake(const BuildImport& build, const ImportProjectNow& now) {
  ImportPlan plan;
  const std::set<std::string> known(now.files.begin(), now.files.end());
  // Paths are compared as exact text. A file the project already has counts as known even if it is
  // also among the missing ones.
  for (const std::string& f : build.files) {
    if (known.count(f)) ++plan.knownFiles;
    else if (now.missing.count(f)) plan.missingFiles.push_back(f);
    else plan.newFiles.push_back(f);
  }
  plan.includeList = now.includeList;
  for (const std::string& d : build.includeDirs)
    if (Kept("The include folder", d, plan.leftOut))
      DirListAppend(plan.includeList, DirListEntryForm(d, Platform::Unix), Platform::Unix);
  plan.definesList = DefinesMerge(now.definesList, build, plan.leftOut);
  plan.undefinesList = now.undefinesList;
  const std::vector<std::string> listed = TextCommandWords(now.undefinesList, " \t");
  std::set<std::string> undefines(listed.begin(), listed.end());
  for (const std::string& u : build.undefines)
    if (undefines.insert(u).second) plan.undefinesList += (plan.undefinesList.empty() ? "" : " ") + u;
  // An import can switch the preprocessor on but leaves it on if the project had it so.
  plan.preprocessor = now.preprocessor || build.preprocessedFiles > 0;
  return plan;
}

namespace {

constexpr std::size_t kSummaryListShown = 12;

void ListLines(std::string& t, const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size() && i < kSummaryListShown; ++i) t += "    " + items[i] + "\n";
  // Fifteen items give twelve lines and "... and 3 more".
  if (items.size() > kSummaryListShown) t += "    ... and " + std::to_string(items.size() - kSummaryListShown) + " more\n";
}

std::string ValueShown(const std::optional<std::string>& v) { return v ? "\"" + *v + "\"" : "(no value)"; }

std::string SymbolLine(const ImportedSymbol& s) {
  std::string line = CompilerSymbolText({s.name, s.value});
  if (s.values.empty()) return line;
  line += "   (entries disagree:";
  for (const auto& [v, n] : s.values) line += " " + ValueShown(v) + " in " + std::to_string(n) + ",";
  // The loop leaves a comma at the end, which becomes the semicolon: (entries disagree: "1" in 2,
  // "2" in 3; used "2").
  line.back() = ';';
  return line + " used " + ValueShown(s.value) + ")";
}

}  // namespace

// Folders and symbols are listed as found in the build, so one that the plan left out appears here
// and again under the left-out heading. The preprocessor state comes from the plan and can be on
// with no preprocessed files.
std::string ImportSummaryText(const BuildImport& build, const ImportPlan& plan, bool withFiles) {
  std::string t;
  if (withFiles) {
    t += "Entries: " + std::to_string(build.entries) + ", of them Fortran sources: " +
         std::to_string(build.fortranEntries) + "\n";
    t += "Files to add: " + std::to_string(plan.newFiles.size());
    if (plan.knownFiles) t += " (" + std::to_string(plan.knownFiles) + " more already in the project)";
    t += "\n";
  }
  t += "Include folders: " + std::to_string(build.includeDirs.size()) + "\n";
  ListLines(t, build.includeDirs);
  std::vector<std::string> symbols;
  for (const ImportedSymbol& s : build.defines) symbols.push_back(SymbolLine(s));
  t += "Symbols: " + std::to_string(build.defines.size()) + "\n";
  ListLines(t, symbols);
  if (!build.undefines.empty()) {
    t += "Undefined symbols: " + std::to_string(build.undefines.size()) + "\n";
    ListLines(t, build.undefines);
  }
  t += std::string("Preprocessor: ") + (plan.preprocessor ? "on" : "off");
  if (withFiles) t += " (" + std::to_string(build.preprocessedFiles) + " preprocessed files)";
  t += "\n";
  if (!plan.missingFiles.empty()) {
    t += "Files that do not exist, left out: " + std::to_string(plan.missingFiles.size()) + "\n";
    ListLines(t, plan.missingFiles);
  }
  if (!plan.leftOut.empty()) {
    t += "Left out, as the project file cannot keep them:\n";
    ListLines(t, plan.leftOut);
  }
  if (!build.notes.empty()) {
    t += "Passed over:\n";
    ListLines(t, build.notes);
  }
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}
