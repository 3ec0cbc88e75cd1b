/*
 * Parses macro definitions and expands macros in a text. MacroExpand runs an Expander, whose
 * Expand copies literals and numbers and passes names to Identifier; that collects arguments,
 * fills in the body through Substitute and sends the result back to Expand through Rescan. The
 * recursion is held in check by the list of disabled names, a depth limit and a character budget.
 * Budget use, the overflow flag and messages live in the caller's ExpandContext and are not reset
 * here, so a context that has overflowed stays that way.
 */
#include "macro_table.h"

#include <algorithm>

#include "base/text_case.h"

namespace kelvane::qzpp {

bool IsIdentStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r';
}

// Never moves past the end of the text, so the result can be given to substr or compare, which
// throw beyond it.
size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

size_t IdentEnd(std::string_view text, size_t pos) {
  while (pos < text.size() && IsIdentChar(text[pos])) ++pos;
  return pos;
}

// Parameter list after "(" at `pos`; returns the position after ")" or npos.
size_t ParamsParse(std::string_view text, size_t pos, Macro& macro, std::string& error) {
  pos = SkipBlanks(text, pos);
  // "()" gives a function-like macro with no parameters. An empty place elsewhere is malformed:
  // after the comma in "(a,)" the loop finds ")" where a name must start.
  if (pos < text.size() && text[pos] == ')') return pos + 1;
  while (pos < text.size()) {
    pos = SkipBlanks(text, pos);
    if (text.substr(pos, 3) == "...") {
      macro.variadic = true;
      // The variable part becomes an ordinary last parameter, so a variadic macro has at least one
      // entry in params; ArgumentCountFits relies on that when it subtracts 1.
      macro.params.emplace_back("__VA_ARGS__");
      pos = SkipBlanks(text, pos + 3);
      if (pos < text.size() && text[pos] == ')') return pos + 1;
      break;
    }
    if (pos >= text.size() || !IsIdentStart(text[pos])) break;
    size_t end = IdentEnd(text, pos);
    std::string param(text.substr(pos, end - pos));
    if (std::find(macro.params.begin(), macro.params.end(), param) != macro.params.end()) {
      error = "duplicate macro parameter \"" + param + "\"";
      return std::string_view::npos;
    }
    macro.params.push_back(std::move(param));
    pos = SkipBlanks(text, end);
    if (pos < text.size() && text[pos] == ')') return pos + 1;
    if (pos >= text.size() || text[pos] != ',') break;
    ++pos;
  }
  error = "malformed macro parameter list";
  return std::string_view::npos;
}

}  // namespace

std::optional<Macro> MacroDefineParse(std::string_view text, std::string& error) {
  size_t pos = SkipBlanks(text, 0);
  if (pos >= text.size() || !IsIdentStart(text[pos])) {
    error = "macro name missing or not an identifier";
    return std::nullopt;
  }
  size_t end = IdentEnd(text, pos);
  Macro macro;
  macro.name = std::string(text.substr(pos, end - pos));
  // The name is reserved because conditions treat it as an operator.
  if (macro.name == "defined") {
    error = "\"defined\" cannot be a macro name";
    return std::nullopt;
  }
  pos = end;
  // The parenthesis must touch the name: "F(x) x" takes a parameter, while "F (x)" defines F with
  // the body "(x)".
  if (pos < text.size() && text[pos] == '(') {
    macro.functionLike = true;
    pos = ParamsParse(text, pos + 1, macro, error);
    if (pos == std::string_view::npos) return std::nullopt;
  }
  macro.body = TextTrim(text.substr(pos), kTextLineSpace);
  return macro;
}

// Rewrites the option into the form used after "#define": "N=3" becomes "N 3", "N" becomes "N 1",
// and "N=" gives an empty body. Only the first "=" is replaced, so the body may hold more of them.
std::optional<Macro> MacroCommandLineParse(std::string_view text, std::string& error) {
  size_t eq = text.find('=');
  std::string definition(text.substr(0, eq));
  definition += ' ';
  definition += eq == std::string_view::npos ? std::string_view("1") : text.substr(eq + 1);
  return MacroDefineParse(definition, error);
}

namespace {

// One expansion pass over a text; `disabled` holds the macros whose expansion is being
// rescanned, so that they stay as they are.
class Expander {
 public:
  Expander(ExpandContext& context, ExpandMode mode) : context_(context), mode_(mode) {}

  // Literals are tested first and numbers second, so that names inside either are passed over.
  // When the depth limit is hit, the text comes back unexpanded.
  std::string Expand(std::string_view text) {
    std::string out;
    if (!Enter()) return std::string(text);
    size_t pos = 0;
    while (pos < text.size()) {
      // After an overflow the rest is copied as it is, which lets all outer levels finish quickly.
      if (context_.overflow) {
        Append(out, text.substr(pos));
        break;
      }
      char c = text[pos];
      size_t literal = LiteralEnd(text, pos);
      if (literal != pos) {
        Append(out, text.substr(pos, literal - pos));
        pos = literal;
      } else if (c >= '0' && c <= '9') {
        size_t end = NumberEnd(text, pos);
        Append(out, text.substr(pos, end - pos));
        pos = end;
      } else if (IsIdentStart(c)) {
        pos = Identifier(text, pos, out);
      } else {
        out += c;
        Count(1);
        ++pos;
      }
    }
    --depth_;
    return out;
  }

 private:
  bool Enter() {
    if (depth_ >= context_.maxDepth) {
      Overflow("macro expansion nested too deeply");
      return false;
    }
    ++depth_;
    return true;
  }

  // Reports the first overflow only, as the outer levels go on appending and would repeat the
  // message.
  void Overflow(const char* why) {
    if (!context_.overflow) context_.errors.emplace_back(why);
    context_.overflow = true;
  }

  // Counts text at each level it passes through, not just the final length: with N defined as 3,
  // expanding "N" counts 2, once in the rescan and once in the outer text. This bounds the work as
  // well as the output.
  void Count(size_t n) {
    context_.produced += n;
    if (context_.produced > context_.budget) Overflow("macro expansion too large");
  }

  void Append(std::string& out, std::string_view piece) {
    out += piece;
    Count(piece.size());
  }

  // End of a literal or comment starting at `pos` (pos itself when none starts there).
  size_t LiteralEnd(std::string_view text, size_t pos) const {
    char c = text[pos];
    if (mode_ == ExpandMode::FortranLine && c == '!') return text.size();
    if (c != '\'' && c != '"') return pos;
    for (size_t i = pos + 1; i < text.size(); ++i) {
      if (mode_ == ExpandMode::Directive && text[i] == '\\') {
        ++i;
      } else if (text[i] == c) {
        // A doubled quote stands for one quote inside a Fortran literal, so 'it''s' is a single
        // literal.
        if (mode_ == ExpandMode::FortranLine && i + 1 < text.size() && text[i + 1] == c) {
          ++i;
          continue;
        }
        return i + 1;
      }
    }
    // An unterminated literal runs to the end of the text, so nothing in it is expanded.
    return text.size();
  }

  // Takes letters along with the digits, so the "d0" in 1d0 is not looked up as a macro.
  static size_t NumberEnd(std::string_view text, size_t pos) {
    while (pos < text.size() && (IsIdentChar(text[pos]) || text[pos] == '.')) ++pos;
    return pos;
  }

  bool Disabled(const std::string& name) const {
    return std::find(disabled_.begin(), disabled_.end(), name) != disabled_.end();
  }

  // Appends what the name at pos turns into and returns where scanning goes on, which is after the
  // closing parenthesis when arguments were used.
  size_t Identifier(std::string_view text, size_t pos, std::string& out) {
    size_t end = IdentEnd(text, pos);
    std::string name(text.substr(pos, end - pos));
    auto found = context_.macros.find(name);
    // The table is consulted before the built-in names, so a macro defined as __LINE__ takes
    // precedence over the line number.
    if (found == context_.macros.end() || Disabled(name)) {
      Append(out, BuiltinOr(name));
      return end;
    }
    const Macro& macro = found->second;
    if (!macro.functionLike) {
      Append(out, Rescan(macro, macro.body));
      return end;
    }
    std::vector<std::string> args;
    size_t after = ArgumentsParse(text, end, args);
    if (after == std::string_view::npos) {  // a function-like name without "(": left alone
      Append(out, name);
      return end;
    }
    if (!ArgumentCountFits(macro, args)) {
      context_.errors.push_back("macro \"" + name + "\" given " + std::to_string(args.size()) +
                                " arguments, takes " + std::to_string(macro.params.size()));
      // The whole call is copied as written and skipped, so its arguments are not expanded either.
      Append(out, text.substr(pos, after - pos));
      return after;
    }
    // Substitute finishes before Rescan disables the macro, so a call nested in an argument still
    // expands. With F(x) defined as x+1, "F(F(1))" first turns the argument into 1+1 and then
    // gives 1+1+1.
    Append(out, Rescan(macro, Substitute(macro, args)));
    return after;
  }

  std::string BuiltinOr(const std::string& name) const {
    if (name == "__LINE__") return std::to_string(context_.line);
    if (name == "__FILE__") return "\"" + context_.file + "\"";
    return name;
  }

  // Disables the macro just while its own result is scanned, which ends self-reference: N defined
  // as "N + 1" gives "N + 1" once. The result is scanned by itself, without the text that follows
  // the call.
  std::string Rescan(const Macro& macro, std::string_view text) {
    disabled_.push_back(macro.name);
    std::string result = Expand(text);
    disabled_.pop_back();
    return result;
  }

  // Arguments of an invocation whose name ends at `pos`: the parenthesised, comma-separated
  // list, literals respected. Returns the position after ")" or npos when there is none.
  size_t ArgumentsParse(std::string_view text, size_t pos, std::vector<std::string>& args) const {
    // Blanks may stand between name and parenthesis in a call, unlike in a definition.
    pos = SkipBlanks(text, pos);
    if (pos >= text.size() || text[pos] != '(') return std::string_view::npos;
    int level = 0;
    std::string current;
    for (size_t i = pos + 1; i < text.size();) {
      size_t literal = LiteralEnd(text, i);
      if (literal != i) {
        if (text[i] == '!') return std::string_view::npos;  // the comment ends the line's code
        current.append(text.substr(i, literal - i));
        i = literal;
        continue;
      }
      char c = text[i++];
      if (c == '(') {
        ++level;
      } else if (c == ')' && level > 0) {
        --level;
      } else if (c == ')') {
        args.push_back(TextTrim(current, kTextLineSpace));
        return i;
      } else if (c == ',' && level == 0) {
        // Only commas outside inner parentheses separate arguments: "(a, g(b, c))" gives "a" and
        // "g(b, c)".
        args.push_back(TextTrim(current, kTextLineSpace));
        current.clear();
        continue;
      }
      current += c;
    }
    // The call must close within this text; otherwise the caller leaves the name alone.
    return std::string_view::npos;
  }

  // Also reshapes args, so that on success there is exactly one per parameter and Substitute can
  // index them unchecked.
  static bool ArgumentCountFits(const Macro& macro, std::vector<std::string>& args) {
    size_t want = macro.params.size();
    // The parser reports "()" as one empty argument, which for a macro without parameters means
    // none.
    if (want == 0 && args.size() == 1 && args[0].empty()) {
      args.clear();
      return true;
    }
    if (macro.variadic && args.size() >= want - 1) {
      std::string rest;
      // Joins the surplus into the last parameter: with (f, ...) and the arguments a, b, c the
      // list becomes "a" and "b, c". With a alone the last one is empty.
      for (size_t i = want - 1; i < args.size(); ++i) rest += (i > want - 1 ? ", " : "") + args[i];
      args.resize(want - 1);
      args.push_back(rest);
      return true;
    }
    return args.size() == want;
  }

  // Escapes quotes and backslashes in the C manner, so that the argument stays one literal.
  static std::string Stringize(std::string_view raw) {
    std::string out = "\"";
    for (char c : raw) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  }

  static void TrimTrailingBlanks(std::string& text) {
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
  }

  int ParamIndex(const Macro& macro, std::string_view name) const {
    for (size_t i = 0; i < macro.params.size(); ++i)
      if (macro.params[i] == name) return static_cast<int>(i);
    return -1;
  }

  // The body with each parameter replaced: "#p" by the argument as a string, a parameter
  // next to "##" by the argument as written, any other by the expanded argument; "##"
  // joins its neighbours.
  std::string Substitute(const Macro& macro, const std::vector<std::string>& args) {
    const std::string& body = macro.body;
    std::string out;
    bool pasteNext = false;
    for (size_t pos = 0; pos < body.size() && !context_.overflow;) {
      // Must come before the test for a single "#". Blanks on both sides are dropped, so "a ## b"
      // with x and 1 gives x1, which the rescan then sees as one name.
      if (body.compare(pos, 2, "##") == 0) {
        TrimTrailingBlanks(out);
        pos = SkipBlanks(body, pos + 2);
        pasteNext = true;
        continue;
      }
      if (body[pos] == '#') {
        size_t start = SkipBlanks(body, pos + 1);
        size_t end = IdentEnd(body, start);
        // A "#" that no parameter follows falls through and is copied like any other character.
        int index = end > start ? ParamIndex(macro, body.substr(start, end - start)) : -1;
        if (index >= 0) {
          Append(out, Stringize(args[static_cast<size_t>(index)]));
          pos = end;
          pasteNext = false;
          continue;
        }
      }
      if (IsIdentStart(body[pos])) {
        size_t end = IdentEnd(body, pos);
        int index = ParamIndex(macro, std::string_view(body).substr(pos, end - pos));
        if (index < 0) {
          Append(out, std::string_view(body).substr(pos, end - pos));
        } else {
          const std::string& arg = args[static_cast<size_t>(index)];
          // Looks ahead for "##", as the left operand too must go in unexpanded; pasteNext covers
          // the right one.
          bool pasteAfter = body.compare(SkipBlanks(body, end), 2, "##") == 0;
          Append(out, pasteNext || pasteAfter ? arg : Expand(arg));
        }
        pos = end;
        pasteNext = false;
        continue;
      }
      // Literals in the body are copied whole, so a parameter name inside quotes is not replaced.
      size_t literal = LiteralEnd(body, pos);
      size_t next = literal != pos ? literal : pos + 1;
      Append(out, std::string_view(body).substr(pos, next - pos));
      pos = next;
      pasteNext = false;
    }
    return out;
  }

  ExpandContext& context_;
  ExpandMode mode_;
  std::vector<std::string> disabled_;
  int depth_ = 0;
};

}  // namespace

std::string MacroExpand(std::string_view text, ExpandContext& context, ExpandMode mode) {
  Expander expander(context, mode);
  return expander.Expand(text);
}

}  // namespace kelvane::qzpp
