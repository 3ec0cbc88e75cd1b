#include "preprocessor.h"

#include <algorithm>
#include <filesystem>

#include "base/line_break.h"
#include "base/text_case.h"
#include "directive.h"
#include "expression.h"
#include "fortran_source.h"
#include "line_marker.h"

namespace kelvane::qzpp {

namespace {

using tools::ReadResult;
using tools::ReadStatus;
using tools::SourceForm;

// One open "#if" group of the file being read.
struct Conditional {
  // State of the enclosing code when the group was opened. A branch can be active only if this is
  // true, so an #else inside skipped text stays skipped.
  bool parentActive = true;
  bool active = false;
  bool taken = false;  // some branch of the group was taken
  bool seenElse = false;
  long line = 0;
};

// Holds a reference to the path, so a Location must not outlive the string it was built from.
struct Location {
  const std::string& path;
  long line;
};

// Gives "" for a name without a slash, which PathJoin then leaves as it is: a file included from
// "a.F" is looked up by its bare name. The root keeps its slash, so "/a.F" gives "/".
std::string DirOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string PathJoin(const std::string& dir, const std::string& name) {
  if (dir.empty() || name.starts_with('/')) return name;
  return dir.ends_with('/') ? dir + name : dir + "/" + name;
}

// Makes different spellings of a path comparable for the cycle check: "inc/../b.h" and "b.h" both
// become "b.h". This works on the text alone and does not look at the disk.
std::string PathKey(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

// What became of an include: its file's text was written, the file could not be read (missing,
// unreadable, binary, no name), or it was read but skipped (a cycle, nesting or count limits).
enum class IncludeOutcome { Included, NotRead, Skipped };

// A line that macro expansion made begin with "#" gets a blank in front: only the tool's own
// markers begin a line with "#" in its output (directive lines are never written), so a
// macro cannot forge a "#line" marker that moves the following lines into another file.
std::string MarkerEscape(std::string line) {
  if (line.starts_with('#')) line.insert(line.begin(), ' ');
  return line;
}

// Testing the innermost group is enough, because its active flag already includes parentActive,
// and an outer group cannot change while an inner one is open.
bool AllActive(const std::vector<Conditional>& groups) {
  return groups.empty() || groups.back().active;
}

class Engine {
 public:
  Engine(const PreprocessorOptions& options, std::ostream& out, std::ostream& err, const FileAccess& access)
      : options_(options), out_(out), err_(err), access_(access) {}

  RunSummary Run(const std::string& source) {
    SymbolsApply();
    ReadResult file = access_.read(source);
    if (TextLineBreakQuery(source)) {
      Error(nullptr, TextLineBreakMessage("The file name", source));
    } else if (file.status == ReadStatus::Binary) {
      Error(nullptr, "source file \"" + source + "\" is binary, skipped");
    } else if (file.status != ReadStatus::Ok) {
      Error(nullptr, "cannot open source file \"" + source + "\": " + file.error);
    } else {
      // Set before processing because an #error found on the way clears it again. The failures
      // above leave it false.
      summary_.complete = true;
      FileProcess(source, file.text, 0, false, tools::SourceFormFromPath(source, SourceForm::Free));
    }
    return summary_;
  }

 private:
  // The listing on standard error is read line by line and its form feeds taken for line ends,
  // so one in a message text or a file name would forge lines of the tree: it is written as a
  // blank.
  void Listed(std::string text) {
    std::replace(text.begin(), text.end(), '\f', ' ');
    err_ << text;
  }

  void Message(const char* kind, const Location* where, const std::string& text) {
    std::string line = "qzfs1/qzpp " + std::string(kind) + ": ";
    if (where != nullptr) line += where->path + ":" + std::to_string(where->line) + ": ";
    Listed(line + text + "\n");
  }

  void Error(const Location* where, const std::string& text) {
    ++summary_.errors;
    Message("ERR", where, text);
  }

  void Warning(const Location* where, const std::string& text) { Message("WARN", where, text); }

  // Works through -D and -U in order, so a later one wins: -DX followed by -UX leaves X undefined.
  // A malformed -D is a warning and does not raise the error count.
  void SymbolsApply() {
    for (const SymbolAction& action : options_.symbols) {
      std::string error;
      if (!action.define) {
        macros_.erase(action.text);
      } else if (auto macro = MacroCommandLineParse(action.text, error)) {
        macros_[macro->name] = std::move(*macro);
      } else {
        Warning(nullptr, "-D" + action.text + " ignored: " + error);
      }
    }
  }

  // In tree mode the text is dropped here, but the lines are still processed in full, since macros
  // and conditions decide which files are included.
  void Emit(const std::string& text) {
    if (!options_.tree) out_ << text << '\n';
  }

  void Marker(long line, const std::string& path) {
    if (!options_.tree && options_.lineMarkers) out_ << tools::LineMarkerWrite(line, path) << '\n';
  }

  void TreeLine(const std::string& path, int depth, bool system) {
    if (!options_.tree) return;
    Listed(std::string(static_cast<size_t>(depth * kTreeIndent), ' ') + (system ? "<" + path + ">" : path) + "\n");
  }

  void FileProcess(const std::string& path, const std::string& text, int depth, bool system, SourceForm form) {
    // A line break in the name would end the #line marker (and the tree line) inside it.
    if (TextLineBreakQuery(path)) {
      Error(nullptr, TextLineBreakMessage("The file name", path));
      return;
    }
    TreeLine(path, depth, system);
    stack_.push_back(PathKey(path));
    Marker(1, path);
    std::vector<std::string> lines = tools::TextLinesSplit(text);
    std::vector<Conditional> groups;
    char quote = '\0';  // literal left open by a continued line
    for (size_t i = 0; i < lines.size();) {
      Location where{path, static_cast<long>(i + 1)};
      if (IsDirectiveLine(lines[i])) {
        size_t used = 0;
        std::string joined = DirectiveJoin(lines, i, used);
        i += used;
        if (DirectiveHandle(joined, where, groups, depth, form))
          Marker(static_cast<long>(i + 1), path);
        else
          for (size_t k = 0; k < used; ++k) Emit("");
        continue;
      }
      ++i;
      if (!AllActive(groups)) {
        Emit("");
      } else if (auto name = tools::FortranIncludeParse(lines[i - 1], form)) {
        FortranInclude(*name, lines[i - 1], where, depth, form);
      } else {
        Emit(MarkerEscape(LineExpand(lines[i - 1], where, form, quote)));
      }
    }
    for (const Conditional& group : groups) {
      Location open{path, group.line};
      Error(&open, "#if without #endif");
    }
    stack_.pop_back();
  }

  // A Fortran INCLUDE line: the file's text between markers. A file that cannot be read
  // leaves the line as it is, as a compiler's preprocessor leaves it, so that whoever reads
  // the output (the analyzer) finds the same INCLUDE line and reports it where it stands.
  // Files skipped for a cycle or the limits leave an empty line: their text was read already.
  void FortranInclude(const std::string& name, const std::string& line, const Location& where, int depth,
                      SourceForm form) {
    switch (Include(name, false, true, where, depth, form)) {
      case IncludeOutcome::Included:
        Marker(where.line + 1, where.path);
        break;
      case IncludeOutcome::NotRead:
        Emit(line);
        break;
      case IncludeOutcome::Skipped:
        Emit("");
        break;
    }
  }

  // The directive starting at lines[first] with its "\" continuation lines joined.
  static std::string DirectiveJoin(const std::vector<std::string>& lines, size_t first, size_t& used) {
    std::string joined = lines[first];
    used = 1;
    // Each round drops the trailing backslash and appends the next line, whose own ending is then
    // tested. A backslash on the last line of the file is dropped with nothing to join.
    while (DirectiveContinues(joined)) {
      joined.pop_back();
      if (first + used >= lines.size()) break;
      joined += lines[first + used++];
    }
    return joined;
  }

  // Expands macros in a source line. `quote` is the quote of a free-form character literal
  // that the previous line left open with "&"; that literal's rest is not expanded.
  std::string LineExpand(const std::string& line, const Location& where, SourceForm form, char& quote) {
    if (form == SourceForm::Fixed && tools::IsFixedFormCommentLine(line)) return line;
    std::string_view text(line);
    size_t start = form == SourceForm::Free ? LiteralRestEnd(text, quote) : 0;
    if (start == std::string_view::npos) {  // the whole line is inside the literal
      // Without a trailing "&" the literal cannot go on, so the next line is read as ordinary code
      // again.
      if (!EndsWithAmpersand(text)) quote = '\0';
      return line;
    }
    ExpandContext context(macros_, where.path, where.line);
    // Text before start belongs to the continued literal and is copied unchanged; macros are
    // expanded after it.
    std::string result = line.substr(0, start) + MacroExpand(text.substr(start), context, ExpandMode::FortranLine);
    for (const std::string& error : context.errors) Error(&where, error);
    quote = '\0';
    if (form == SourceForm::Free) {
      char open = '\0';
      // Looks at the unexpanded source text. A literal is carried to the next line only when no
      // comment starts here and the line ends with "&"; an "&" inside a comment continues nothing.
      size_t comment = tools::FortranCommentStart(text.substr(start), open);
      if (comment == std::string_view::npos && EndsWithAmpersand(text)) quote = open;
    }
    return result;
  }

  static bool EndsWithAmpersand(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return !text.empty() && text.back() == '&';
  }

  // Where a literal continued from the previous line ends: 0 when none is open, npos when
  // it does not end in this line.
  static size_t LiteralRestEnd(std::string_view line, char quote) {
    if (quote == '\0') return 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != quote) continue;
      // A doubled quote stands for one quote character inside the literal and does not end it.
      // With an open ' and the line it''s' // x, the pair at 2 and 3 is skipped and the quote at 5
      // ends the literal, giving 6.
      if (i + 1 < line.size() && line[i + 1] == quote) {
        ++i;
        continue;
      }
      return i + 1;
    }
    return std::string_view::npos;
  }

  // A condition that cannot be read is reported and counts as false, for #ifndef as well as
  // #ifdef, so its branch is skipped and a later #elif or #else may still be taken.
  bool ConditionTrue(const Directive& directive, const Location& where) {
    if (directive.kind == DirectiveKind::Ifdef || directive.kind == DirectiveKind::Ifndef) {
      size_t end = 0;
      while (end < directive.rest.size() && IsIdentChar(directive.rest[end])) ++end;
      if (end == 0 || !IsIdentStart(directive.rest[0])) {
        Error(&where, "#" + directive.keyword + " without a macro name");
        return false;
      }
      bool defined = macros_.find(directive.rest.substr(0, end)) != macros_.end();
      // Equality covers both directives: with the macro defined, #ifdef compares true with true,
      // and #ifndef compares true with false.
      return defined == (directive.kind == DirectiveKind::Ifdef);
    }
    ExpandContext context(macros_, where.path, where.line);
    ExprResult result = ConditionEvaluate(directive.rest, context);
    if (!result.ok) {
      Error(&where, "#" + directive.keyword + " " + directive.rest + ": " + result.error);
      return false;
    }
    return result.value != 0;
  }

  void ConditionalHandle(const Directive& directive, const Location& where, std::vector<Conditional>& groups) {
    if (directive.kind == DirectiveKind::If || directive.kind == DirectiveKind::Ifdef ||
        directive.kind == DirectiveKind::Ifndef) {
      Conditional group{.parentActive = AllActive(groups), .line = where.line};
      // The condition is evaluated only in active code, so a bad expression inside a skipped
      // region gives no message. The group is pushed all the same, to pair with its #endif.
      group.active = group.parentActive && ConditionTrue(directive, where);
      group.taken = group.active;
      groups.push_back(group);
      return;
    }
    if (groups.empty()) {
      Error(&where, "#" + directive.keyword + " without #if");
      return;
    }
    Conditional& group = groups.back();
    // Must be tested before seenElse, since an #endif is the one directive allowed after #else.
    // The pop ends the life of the object group refers to.
    if (directive.kind == DirectiveKind::Endif) {
      groups.pop_back();
    } else if (group.seenElse) {
      Error(&where, "#" + directive.keyword + " after #else");
      group.active = false;
    } else if (directive.kind == DirectiveKind::Else) {
      group.seenElse = true;
      group.active = group.parentActive && !group.taken;
      group.taken = true;
    } else {  // #elif
      // Once a branch has been taken, later conditions are not evaluated. For #if 0, #elif 1,
      // #else, taken becomes true at the #elif, and the #else is therefore inactive.
      group.active = group.parentActive && !group.taken && ConditionTrue(directive, where);
      group.taken = group.taken || group.active;
    }
  }

  // Returns true when an included file was read (so a line marker must follow).
  bool DirectiveHandle(const std::string& line, const Location& where, std::vector<Conditional>& groups, int depth,
                       SourceForm form) {
    Directive directive = DirectiveParse(line);
    // Conditionals are handled before the test for active code, because nested groups in skipped
    // text must be tracked too. Otherwise an inner #endif would close the outer group.
    if (IsConditional(directive.kind)) {
      ConditionalHandle(directive, where, groups);
      return false;
    }
    if (!AllActive(groups)) return false;
    switch (directive.kind) {
      case DirectiveKind::Include:
        return IncludeDirective(directive.rest, where, depth, form);
      case DirectiveKind::Define:
        Define(directive.rest, where);
        break;
      case DirectiveKind::Undef:
        Undefine(directive.rest, where);
        break;
      case DirectiveKind::Error:
        Error(&where, "#error " + directive.rest);
        // Marks the run as incomplete; the lines after the #error are still processed.
        summary_.complete = false;
        break;
      case DirectiveKind::Warning:
        Warning(&where, "#warning " + directive.rest);
        break;
      case DirectiveKind::Unknown:
        Warning(&where, "unknown directive #" + directive.keyword + " ignored");
        break;
      default:  // null directive, #line, #pragma, #ident: nothing to do
        break;
    }
    return false;
  }

  void Define(const std::string& text, const Location& where) {
    std::string error;
    auto macro = MacroDefineParse(text, error);
    if (!macro) {
      Error(&where, "#define " + text + ": " + error);
      return;
    }
    auto old = macros_.find(macro->name);
    // Repeating an identical definition is silent. One that differs in body, parameters or kind
    // gives a warning, and the new definition replaces the old.
    if (old != macros_.end() && (old->second.body != macro->body || old->second.params != macro->params ||
                                 old->second.functionLike != macro->functionLike))
      Warning(&where, "macro \"" + macro->name + "\" redefined");
    macros_[macro->name] = std::move(*macro);
  }

  // Takes the leading identifier and ignores what follows it. Removing a macro that is not defined
  // does nothing.
  void Undefine(const std::string& text, const Location& where) {
    size_t end = 0;
    while (end < text.size() && IsIdentChar(text[end])) ++end;
    if (end == 0 || !IsIdentStart(text[0])) {
      Error(&where, "#undef without a macro name");
      return;
    }
    macros_.erase(text.substr(0, end));
  }

  bool IncludeDirective(const std::string& rest, const Location& where, int depth, SourceForm form) {
    auto target = tools::CIncludeParse("#include " + rest);
    if (!target) {  // a macro that names the file
      ExpandContext context(macros_, where.path, where.line);
      target = tools::CIncludeParse("#include " + MacroExpand(rest, context, ExpandMode::Directive));
    }
    if (!target) {
      Error(&where, "#include expects \"file\" or <file>");
      return false;
    }
    return Include(target->name, target->system, false, where, depth, form) == IncludeOutcome::Included;
  }

  // The order of the result is the search order. A quoted name is tried beside its includer and
  // then in the -I directories, but not in the system ones; a <name> skips the includer's
  // directory and ends with the system ones. An absolute name is its own only candidate.
  std::vector<std::string> Candidates(const std::string& name, bool system, const std::string& includer) const {
    if (name.starts_with('/')) return {name};
    std::vector<std::string> candidates;
    if (!system) candidates.push_back(PathJoin(DirOf(includer), name));
    for (const std::string& dir : options_.includeDirs) candidates.push_back(PathJoin(dir, name));
    if (system)
      for (const std::string& dir : options_.systemDirs) candidates.push_back(PathJoin(dir, name));
    return candidates;
  }

  IncludeOutcome Include(std::string name, bool system, bool fortran, const Location& where, int depth, SourceForm form) {
    if (fortran && options_.ignorePaths) name = IncludeNameStrip(name);
    std::string shown = system ? "<" + name + ">" : "\"" + name + "\"";
    if (name.empty()) {
      Error(&where, "empty include file name");
      return IncludeOutcome::NotRead;
    }
    std::string path;
    ReadResult file;
    for (const std::string& candidate : Candidates(name, system, where.path)) {
      file = access_.read(candidate);
      path = candidate;
      if (file.status != ReadStatus::Missing) break;
    }
    switch (file.status) {
      case ReadStatus::Missing:
        Error(&where, "cannot find include file " + shown);
        return IncludeOutcome::NotRead;
      case ReadStatus::Unreadable:
        Error(&where, "cannot read include file \"" + path + "\": " + file.error);
        return IncludeOutcome::NotRead;
      case ReadStatus::Binary:
        Error(&where, "include file \"" + path + "\" is binary, skipped");
        return IncludeOutcome::NotRead;
      case ReadStatus::Ok:
        break;
    }
    std::string key = PathKey(path);
    for (const std::string& open : stack_) {
      if (open == key) {
        Error(&where, "include cycle: \"" + path + "\" is already being included");
        return IncludeOutcome::Skipped;
      }
    }
    if (depth + 1 > options_.maxIncludeDepth) {
      Error(&where, "includes nested too deeply at \"" + path + "\"");
      return IncludeOutcome::Skipped;
    }
    if (++includes_ > options_.maxIncludes) {
      if (includes_ == options_.maxIncludes + 1)
        Error(&where, "more than " + std::to_string(options_.maxIncludes) + " included files, the rest skipped");
      return IncludeOutcome::Skipped;
    }
    FileProcess(path, file.text, depth + 1, system, tools::SourceFormFromPath(path, form));
    return IncludeOutcome::Included;
  }

  const PreprocessorOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  const FileAccess& access_;
  MacroTable macros_;
  std::vector<std::string> stack_;  // files being read, outermost first
  RunSummary summary_;
  long includes_ = 0;
};

// Only the text is lowered, so the suffix must be given in lower case. The length test comes first
// because the subtraction would wrap around for a shorter text.
bool EndsWithIgnoringCase(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && TextLowerCopy(text.substr(text.size() - suffix.size())) == suffix;
}

}  // namespace

// The qualifier has to go first, since its slash would otherwise be taken for a directory
// separator. "LIB:[A.B]X.INC/LIST" becomes "LIB:[A.B]X.INC", and the cut after the last "]" leaves
// "X.INC".
std::string IncludeNameStrip(const std::string& name) {
  std::string stripped = name;
  for (std::string_view qualifier : {"/nolist", "/list"}) {
    if (EndsWithIgnoringCase(stripped, qualifier)) {
      stripped.erase(stripped.size() - qualifier.size());
      break;
    }
  }
  size_t cut = stripped.find_last_of("/\\:]");
  return cut == std::string::npos ? stripped : stripped.substr(cut + 1);
}

RunSummary PreprocessorRun(const PreprocessorOptions& options, const std::string& source, std::ostream& out,
                    std::ostream& err, const FileAccess& access) {
  Engine engine(options, out, err, access);
  return engine.Run(source);
}

}  // namespace kelvane::qzpp
