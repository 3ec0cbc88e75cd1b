/*
 * Turns a compiler command into the facts a project needs. ShellWordsSplit cuts the text into
 * words in one pass, and CompilerFlagsParse walks such words, or a ready argument list, once from
 * left to right. Each option is looked up in kRules, and Take files its argument by the rule's
 * kind. Unreadable arguments are collected as problems and parsing goes on, whereas an open quote
 * ends the splitting at once.
 */
#include "project/compiler_flags.h"

#include <algorithm>
#include <array>

#include "project/fortran_sources.h"

ShellWords ShellWordsSplit(std::string_view command) {
  ShellWords out;
  std::string word;
  // Kept apart from word.empty() so that a quoted empty argument ('' or "") still counts as a
  // word.
  bool inWord = false;
  std::size_t i = 0;
  auto end = [&] {
    if (inWord) out.words.push_back(word);
    word.clear();
    inWord = false;
  };
  while (i < command.size()) {
    const char c = command[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      end();
      ++i;
    } else if (c == '\\') {
      inWord = true;
      if (i + 1 < command.size()) {
        if (command[i + 1] != '\n') word += command[i + 1];  // a backslash-newline joins lines
        i += 2;
      } else {
        // A backslash at the very end has no character to keep, so it stands for itself.
        word += c;
        ++i;
      }
    } else if (c == '\'') {
      const std::size_t close = command.find('\'', i + 1);
      if (close == std::string_view::npos) {
        out.error = "a single quote is not closed";
        // Words completed before the open quote stay in the result, so a caller has to look at
        // error before using them.
        return out;
      }
      word.append(command.substr(i + 1, close - i - 1));
      inWord = true;
      i = close + 1;
    } else if (c == '"') {
      inWord = true;
      ++i;
      for (;;) {
        if (i >= command.size()) {
          out.error = "a double quote is not closed";
          return out;
        }
        const char d = command[i];
        if (d == '"') break;
        // Inside double quotes a backslash is dropped only before these five characters: "a\$b"
        // gives a$b, while "a\tb" keeps both the backslash and the t.
        if (d == '\\' && i + 1 < command.size() &&
            std::string_view("$`\"\\\n").find(command[i + 1]) != std::string_view::npos) {
          if (command[i + 1] != '\n') word += command[i + 1];
          i += 2;
          continue;
        }
        word += d;
        ++i;
      }
      ++i;
    } else {
      word += c;
      inWord = true;
      ++i;
    }
  }
  // The last word usually has no blank after it, so it is stored here.
  end();
  return out;
}

namespace {

// What is done with an option's argument. Skip still consumes the argument, so that it is not
// taken for a source or another option.
enum class Into { IncludeDir, Define, Undefine, Skip, Language };

struct OptionRule {
  std::string_view name;
  Into into;
  bool attached;  // the argument may follow the name directly ("-Idir")
};

// Longer names first, so that "-isystem" is not read as "-i" followed by "system".
constexpr std::array kRules = {
    OptionRule{"-isystem", Into::IncludeDir, true}, OptionRule{"-idirafter", Into::IncludeDir, true},
    OptionRule{"-iquote", Into::IncludeDir, true},  OptionRule{"-module", Into::IncludeDir, false},
    OptionRule{"-include", Into::Skip, false},      OptionRule{"-imacros", Into::Skip, false},
    OptionRule{"-MF", Into::Skip, false},           OptionRule{"-MT", Into::Skip, false},
    OptionRule{"-MQ", Into::Skip, false},           OptionRule{"-I", Into::IncludeDir, true},
    OptionRule{"-J", Into::IncludeDir, true},       OptionRule{"-D", Into::Define, true},
    OptionRule{"-U", Into::Undefine, true},         OptionRule{"-o", Into::Skip, true},
    OptionRule{"-x", Into::Language, true},         OptionRule{"-L", Into::Skip, true},
    OptionRule{"-l", Into::Skip, true},
};

// Accepts a letter or underscore followed by letters, digits or underscores. Empty text fails,
// which is how a -D or -U at the end of the arguments becomes a problem.
bool SymbolNameQuery(std::string_view s) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (s.empty() || !letter(s.front())) return false;
  return std::all_of(s.begin(), s.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

void Take(CompilerFlags& f, Into into, std::string_view option, const std::string& arg) {
  switch (into) {
    case Into::IncludeDir:
      if (arg.empty()) f.problems.push_back(std::string(option) + " without a folder");
      else f.includeDirs.push_back(arg);
      return;
    case Into::Define: {
      const std::size_t eq = arg.find('=');
      // Splits at the first "=": "N=4" gives N with value 4, and "A=B=C" gives A with value B=C.
      // Without "=", eq is npos and substr takes the whole text. "N=" has an empty value, which
      // differs from no value.
      CompilerSymbol s{arg.substr(0, eq), std::nullopt};
      if (eq != std::string::npos) s.value = arg.substr(eq + 1);
      if (!SymbolNameQuery(s.name)) f.problems.push_back("-D with an invalid symbol name \"" + s.name + "\"");
      else f.defines.push_back(std::move(s));
      return;
    }
    case Into::Undefine:
      if (!SymbolNameQuery(arg)) f.problems.push_back("-U with an invalid symbol name \"" + arg + "\"");
      else f.undefines.push_back(arg);
      return;
    case Into::Language:
      if (arg.find("cpp-input") != std::string::npos) f.preprocess = true;
      return;
    case Into::Skip:
      return;
  }
}

// Sets both fields together so that the last of these switches wins: "-cpp -nocpp" ends with
// preprocess false and noPreprocess true.
void PreprocessSet(CompilerFlags& f, bool on) {
  f.preprocess = on;
  f.noPreprocess = !on;
}

}  // namespace

CompilerFlags CompilerFlagsParse(const std::vector<std::string>& args) {
  CompilerFlags f;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-cpp" || a == "-fpp" || a == "-Mpreprocess") {
      PreprocessSet(f, true);
      continue;
    }
    if (a == "-nocpp" || a == "-nofpp") {
      PreprocessSet(f, false);
      continue;
    }
    if (a.empty() || a.front() != '-') {
      if (FortranSourceKindOf(a)) f.sources.push_back(a);
      continue;
    }
    for (const OptionRule& rule : kRules) {
      // The first rule that fits ends the search, so the order of kRules decides between names
      // that share a beginning.
      if (a.compare(0, rule.name.size(), rule.name) != 0) continue;
      if (a.size() > rule.name.size() && !rule.attached) continue;
      std::string arg;
      if (a.size() > rule.name.size()) {
        arg = a.substr(rule.name.size());
      } else if (i + 1 < args.size()) {
        // Moves the outer loop past the argument as well: with "-o", "x.f90" the second word is
        // skipped and does not become a source. If no word follows, arg stays empty and Take
        // decides what that means.
        arg = args[++i];
      }
      Take(f, rule.into, rule.name, arg);
      break;
    }
  }
  return f;
}

std::string CompilerSymbolText(const CompilerSymbol& s) { return s.value ? s.name + "=" + *s.value : s.name; }
