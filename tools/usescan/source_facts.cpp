/*
 * Turns Fortran text into the module and include names that describe its dependencies, by pattern
 * matching rather than real parsing. Text is cut into lines, then a splitter for the source form
 * feeds cleaned pieces to a builder that joins them into statements. Each statement is broken into
 * lower-case tokens, and its leading words decide whether it adds a fact. Includes take a separate
 * path over the raw lines, because the splitters drop "#" lines. Conditionals are not evaluated,
 * so every branch of an #if contributes, and repeated names are kept.
 */
#include "source_facts.h"

#include "base/text_case.h"
#include "text_file.h"

namespace kelvane::usescan {

namespace {

using tools::SourceForm;

bool IsPreprocessorLine(std::string_view line) {
  std::string trimmed = TextTrim(line);
  return !trimmed.empty() && trimmed[0] == '#';
}

// Collects statements from code pieces, joining continuations and splitting at ";".
class StatementBuilder {
 public:
  // The start line is taken only while nothing is buffered, so a joined statement reports its
  // first line, not its last.
  void Add(std::string_view code, long line) {
    if (current_.empty()) start_ = line;
    current_ += code;
  }

  void Finish(std::vector<Statement>& out) {
    char quote = '\0';
    size_t begin = 0;
    for (size_t i = 0; i <= current_.size(); ++i) {
      // One step past the end acts as a closing ";", which flushes the last piece without a
      // separate case.
      char c = i < current_.size() ? current_[i] : ';';
      if (quote != '\0') {
        if (c == quote) quote = '\0';
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == ';') {
        std::string piece = TextTrim(std::string_view(current_).substr(begin, i - begin));
        if (!piece.empty()) out.push_back({piece, start_});
        begin = i + 1;
      }
    }
    current_.clear();
  }

 private:
  std::string current_;
  long start_ = 0;
};

void FreeFormSplit(const std::vector<std::string>& lines, std::vector<Statement>& out) {
  StatementBuilder builder;
  char quote = '\0';
  bool continued = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsPreprocessorLine(lines[i])) continue;
    std::string_view code = lines[i];
    size_t comment = tools::FortranCommentStart(code, quote);
    if (comment != std::string_view::npos) code = code.substr(0, comment);
    std::string piece = TextTrim(code);
    // The leading "&" goes before the empty test, so a lone "&" counts as blank. "use m, &" then
    // "& only: x" joins to "use m,  only: x".
    if (continued && !piece.empty() && piece[0] == '&') piece.erase(0, 1);
    if (piece.empty() && continued) continue;  // comment lines inside a continued statement
    continued = !piece.empty() && piece.back() == '&';
    if (continued) piece.pop_back();
    builder.Add(piece, static_cast<long>(i + 1));
    if (!continued) {
      builder.Finish(out);
      quote = '\0';
    }
  }
  builder.Finish(out);
}

// With a tab in column 1, a digit 1 to 9 must follow. Otherwise column 6 (index 5) decides, and
// columns 1 to 5 must be blank, so a labelled line starts a new statement.
bool IsFixedContinuation(std::string_view line) {
  if (!line.empty() && line[0] == '\t') return line.size() > 1 && line[1] >= '1' && line[1] <= '9';
  return line.size() > 5 && line[5] != ' ' && line[5] != '0' && TextTrim(line.substr(0, 5)).empty();
}

std::string_view FixedCode(std::string_view line) {
  if (!line.empty() && line[0] == '\t') return line.substr(IsFixedContinuation(line) ? 2 : 1);
  if (line.size() <= 6) return {};
  return line.substr(6, 66);  // columns 7 to 72
}

void FixedFormSplit(const std::vector<std::string>& lines, std::vector<Statement>& out) {
  StatementBuilder builder;
  char quote = '\0';
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (tools::IsFixedFormCommentLine(line) || IsPreprocessorLine(line)) continue;
    bool continuation = IsFixedContinuation(line);
    char carried = continuation ? quote : '\0';
    std::string_view code = FixedCode(line);
    size_t comment = tools::FortranCommentStart(code, carried);
    if (comment != std::string_view::npos) code = code.substr(0, comment);
    if (!continuation && TextTrim(code).empty()) continue;  // blank or comment-only line
    // Only the next initial line shows that a statement has ended, so the buffer is flushed here,
    // before the new code is added. Comments and blank lines in between do not break a
    // continuation.
    if (!continuation) builder.Finish(out);
    // Stored only once the line is accepted, so a skipped blank line does not lose the state of a
    // literal that continues below it.
    quote = carried;
    builder.Add(code, static_cast<long>(i + 1));
  }
  builder.Finish(out);
}

// Words and punctuation of a statement, lower case: "::" is one token, literals are skipped.
std::vector<std::string> Tokens(std::string_view statement) {
  std::vector<std::string> tokens;
  for (size_t i = 0; i < statement.size();) {
    char c = statement[i];
    if (tools::IsWordChar(c)) {
      size_t end = i;
      while (end < statement.size() && tools::IsWordChar(statement[end])) ++end;
      tokens.push_back(TextLowerCopy(statement.substr(i, end - i)));
      i = end;
    } else if (statement.substr(i, 2) == "::") {
      tokens.emplace_back("::");
      i += 2;
    } else if (c == '\'' || c == '"') {
      size_t close = statement.find(c, i + 1);
      i = close == std::string_view::npos ? statement.size() : close + 1;
    } else {
      if (c != ' ' && c != '\t') tokens.emplace_back(1, c);
      ++i;
    }
  }
  return tokens;
}

// USE [, INTRINSIC | NON_INTRINSIC] [::] name
void UseMatch(const std::vector<std::string>& t, SourceFacts& facts) {
  size_t i = 1;
  ModuleUse use;
  if (i < t.size() && t[i] == ",") {
    if (i + 1 >= t.size()) return;
    use.intrinsic = t[i + 1] == "intrinsic";
    i += 2;
  }
  if (i < t.size() && t[i] == "::") ++i;
  // The name must end the statement or be followed by ",", which rejects assignments to a variable
  // called use, such as "use = 3".
  if (i >= t.size() || !tools::IsWordChar(t[i][0]) || (i + 1 < t.size() && t[i + 1] != ",")) return;
  use.name = t[i];
  facts.uses.push_back(use);
}

// Requiring exactly two tokens keeps out "module procedure p" and "module function f(x)", which
// start with the same word.
void StatementMatch(const std::string& statement, SourceFacts& facts) {
  std::vector<std::string> t = Tokens(statement);
  if (t.empty()) return;
  if (t[0] == "use") {
    UseMatch(t, facts);
  } else if (t[0] == "module" && t.size() == 2 && t[1] != "procedure") {
    facts.modules.push_back(t[1]);
  } else if (t[0] == "submodule" && t.size() >= 5 && t[1] == "(" && tools::IsWordChar(t[2][0])) {
    // For "submodule (a:b) c" this stores a, the root module, and not the parent b.
    facts.ancestors.push_back(t[2]);
  }
}

}  // namespace

std::vector<Statement> FortranStatementsSplit(std::string_view text, SourceForm form) {
  std::vector<std::string> lines = tools::TextLinesSplit(text);
  std::vector<Statement> statements;
  if (form == SourceForm::Fixed)
    FixedFormSplit(lines, statements);
  else
    FreeFormSplit(lines, statements);
  return statements;
}

SourceFacts SourceFactsScan(std::string_view text, SourceForm form) {
  SourceFacts facts;
  for (const std::string& line : tools::TextLinesSplit(text)) {
    if (auto include = tools::CIncludeParse(line))
      facts.includes.push_back({include->name, include->system});
    else if (auto name = tools::FortranIncludeParse(line, form))
      facts.includes.push_back({*name, false});
  }
  for (const Statement& statement : FortranStatementsSplit(text, form)) StatementMatch(statement.text, facts);
  return facts;
}

// Judges by name alone, in any letter case, and ignores how the USE statement was written.
bool IsIntrinsicModule(std::string_view name) {
  std::string lower = TextLowerCopy(name);
  return lower == "iso_fortran_env" || lower == "iso_c_binding" || lower.starts_with("ieee_") ||
         lower.starts_with("omp_lib");
}

}  // namespace kelvane::usescan
