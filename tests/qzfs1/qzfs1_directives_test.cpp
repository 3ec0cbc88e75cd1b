// The include tool's engine on sources served from memory: directives, expressions,
// include search and bad input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "command_line.h"
#include "expression.h"
#include "preprocessor.h"

namespace kelvane::qzpp {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the preprocessing engine on Fortran sources held in a map and checks the text, the messages
// and the error count that come back. Preprocess wraps the map in a FileAccess, collects both
// output streams and returns them as an Outcome. CodeLines then reduces the output to its code, so
// a test can ignore markers and blank lines; tests about line numbers compare the raw text
// instead. Expressions, the stripping of include names and command-line parsing are called
// directly, without a run of the engine.
struct Outcome {
  std::string out;
  std::string err;
  int errors = 0;
};

// Runs the engine on "main.F90" with the given files; paths not in the map are missing.
Outcome Preprocess(const std::map<std::string, std::string>& files, PreprocessorOptions options = {},
               const std::string& source = "main.F90") {
  FileAccess access;
  // The map is captured by reference, which holds because the engine finishes before Preprocess
  // returns. A path that is not found leaves the result at its default status, and the
  // missing-file tests rely on the engine taking that default as missing.
  access.read = [&files](const std::string& path) {
    tools::ReadResult result;
    auto found = files.find(path);
    if (found != files.end()) {
      // A NUL byte anywhere makes the file Binary, so a test asks for a binary file just by
      // putting one in its text.
      result.status = found->second.find('\0') != std::string::npos ? tools::ReadStatus::Binary : tools::ReadStatus::Ok;
      result.text = found->second;
    }
    return result;
  };
  std::ostringstream out, err;
  Outcome run;
  run.errors = PreprocessorRun(options, source, out, err, access).errors;
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The symbol is written as it would follow -D: a bare name as in "X", a value as in "N=5", or a
// function macro as in "TWICE(a)=2*a".
PreprocessorOptions Defining(const char* symbol) {
  PreprocessorOptions options;
  options.symbols.push_back({.define = true, .text = symbol});
  return options;
}

// The text lines that are neither markers nor empty, joined by "|".
std::string CodeLines(const std::string& out) {
  std::istringstream in(out);
  std::string line, joined;
  while (std::getline(in, line)) {
    // Only lines of length zero count as empty, and a marker must start in the first column. A
    // line of blanks, or a "#line" with a blank in front, is kept.
    if (line.empty() || line.starts_with("#line")) continue;
    joined += (joined.empty() ? "" : "|") + line;
  }
  return joined;
}

struct DirectiveCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* source;
  const char* defines;  // one -D text, or ""
  // Compared with the result of CodeLines, so several output lines are written as one string with
  // "|" between them.
  const char* expected;
};

class DirectiveTable : public ::testing::TestWithParam<DirectiveCase> {};

TEST_P(DirectiveTable, GivesExpectedText) {
  const DirectiveCase& c = GetParam();
  // An empty text must not become a symbol, so that case runs with default options.
  Outcome run = Preprocess({{"main.F90", c.source}}, *c.defines != '\0' ? Defining(c.defines) : PreprocessorOptions{});
  EXPECT_EQ(CodeLines(run.out), c.expected) << run.err;
  EXPECT_EQ(run.errors, 0) << run.err;
}

// Some rows rest on a fine point. In nested_arguments the comma inside f(1,2) does not split, so a
// is "f(1,2)" and b is "3" without its blank. In self_reference_stays X is replaced once and the X
// it yields is left alone, while Y goes to Z and back to Y, then stops. In elif_chain two branches
// match V=2 and the first wins. In continued_directive the blank before the backslash and the two
// that start the next line all survive, giving three.
const DirectiveCase kDirectives[] = {
    {"object_macro", "#define N 10\nx = N + NN\n", "", "x = 10 + NN"},
    {"function_macro", "#define SQ(a) ((a)*(a))\ny = SQ(x+1)\n", "", "y = ((x+1)*(x+1))"},
    {"nested_arguments", "#define MAX(a,b) merge(a,b,a>b)\nz = MAX(f(1,2), 3)\n", "",
     "z = merge(f(1,2),3,f(1,2)>3)"},
    {"function_name_without_call", "#define F(a) a\nF = 1\n", "", "F = 1"},
    {"stringize_and_paste", "#define S(a) #a\n#define C(a,b) a ## b\nprint *, S(hi), C(x, 1)\n", "",
     "print *, \"hi\", x1"},
    {"variadic", "#define P(f, ...) call f(__VA_ARGS__)\nP(s, 1, 2)\n", "", "call s(1, 2)"},
    {"no_expansion_in_strings_and_comments", "#define X 1\nprint *, 'X', \"X\" ! X\n", "",
     "print *, 'X', \"X\" ! X"},
    {"no_expansion_in_continued_literal", "#define X 1\nprint *, 'a X &\n  &X' // X, \"&\n X &\n &X\", X\n", "",
     "print *, 'a X &|  &X' // 1, \"&| X &| &X\", 1"},
    {"self_reference_stays", "#define X X + 1\n#define Y Z\n#define Z Y\na = X; b = Y\n", "", "a = X + 1; b = Y"},
    {"undef", "#define X 1\n#undef X\na = X\n", "", "a = X"},
    {"ifdef_else", "#ifdef X\na\n#else\nb\n#endif\n", "", "b"},
    {"ifdef_from_command_line", "#ifdef X\na\n#else\nb\n#endif\n", "X", "a"},
    {"ifndef", "#ifndef X\na\n#endif\n", "", "a"},
    {"elif_chain", "#if V == 1\na\n#elif V == 2\nb\n#elif V == 2\nc\n#else\nd\n#endif\n", "V=2", "b"},
    {"defined_forms", "#if defined X && !defined(Y)\na\n#endif\n", "X", "a"},
    {"nested_groups_inactive_parent", "#if 0\n#if 1\na\n#else\nb\n#endif\n#else\nc\n#endif\n", "", "c"},
    {"fortran_operators", "#if (2 .gt. 1) .and. .not. .false.\na\n#endif\n", "", "a"},
    {"undefined_identifier_is_zero", "#if UNKNOWN\na\n#else\nb\n#endif\n", "", "b"},
    {"continued_directive", "#define LONG 1 + \\\n  2\nx = LONG\n", "", "x = 1 +   2"},
    {"comment_in_directive", "#if 1 /* always */\na\n#endif\n", "", "a"},
    {"line_and_pragma_dropped", "#pragma omp\n#line 7 \"x\"\n# 9 \"y\"\n#\na\n", "", "a"},
    {"builtin_line", "x = __LINE__\n", "", "x = 1"},
    {"command_line_function_macro", "y = TWICE(3)\n", "TWICE(a)=2*a", "y = 2*3"},
};

INSTANTIATE_TEST_SUITE_P(Qzfs1, DirectiveTable, ::testing::ValuesIn(kDirectives),
                         [](const auto& info) { return std::string(info.param.name); });

// The C in the first column makes a comment line, so its N survives while the N in the statement
// becomes 5. The last argument must equal the map key, because the same name finds the text.
TEST(Qzfs1Directives, FixedFormSourceKeepsCommentLinesByExtension) {
  Outcome run = Preprocess({{"main.f", "C N\n      x = N\n"}}, Defining("N=5"), "main.f");
  EXPECT_EQ(CodeLines(run.out), "C N|      x = 5");
}

// Only the tool's own markers begin a line with "#": a line that a macro makes begin so comes
// out with a blank in front, whichever marker form it imitates.
TEST(Qzfs1Directives, MacroCannotForgeALineMarker) {
  Outcome run = Preprocess({{"main.F90",
                             "#define FAKE # 1 \"/p/other.f90\"\n#define FAKE2 #line 1 \"/p/other.f90\"\n"
                             "module m\nFAKE\nFAKE2\n  integer :: v\nend module\n"}});
  // The two blank lines stand for the two #define lines, so "module m" is still the third line
  // after the marker, as in the source.
  EXPECT_EQ(run.out, "#line 1 \"main.F90\"\n\n\nmodule m\n # 1 \"/p/other.f90\"\n #line 1 \"/p/other.f90\"\n"
                     "  integer :: v\nend module\n");
}

// A Fortran INCLUDE line whose file cannot be read stays in the text, as a compiler's
// preprocessor leaves it, for the analyzer to report at its line; a C #include leaves a blank.
TEST(Qzfs1Includes, UnreadFortranIncludeLineStays) {
  Outcome run = Preprocess({{"main.F90", "  include 'gone.inc'\n#include \"gone.h\"\nend\n"}});
  EXPECT_EQ(run.out, "#line 1 \"main.F90\"\n  include 'gone.inc'\n\nend\n");
  EXPECT_THAT(run.err, HasSubstr("cannot find include file \"gone.inc\""));
}

TEST(Qzfs1Directives, KeepsLineNumbersWithBlankLinesForDirectives) {
  Outcome run = Preprocess({{"main.F90", "#define A 1\n#if A\nx\n#endif\ny\n"}});
  EXPECT_EQ(run.out, "#line 1 \"main.F90\"\n\n\nx\n\ny\n");
}

struct ExpressionCase {
  const char* text;
  long long value;
};

TEST(Qzfs1Expressions, EvaluateLikeC) {
  // The less obvious values: -7 % 3 takes the sign of the left side; 0x10 + 010 is 16 + 8; the
  // nested ?: groups to the right and gives 4. A division by zero behind a decided && or || is no
  // error. The last rows pin the edges of 64 bits: 1 << 63 is the smallest value, 1 << 64 is 0,
  // and the smallest value divided by -1 must stay negative, although C++ leaves both that shift
  // by 64 and that division undefined.
  const ExpressionCase cases[] = {
      {"1 + 2 * 3", 7},        {"(1 + 2) * 3", 9},      {"10 / 3", 3},         {"-7 % 3", -1},
      {"1 << 4 | 1", 17},      {"0x10 + 010", 24},      {"~0", -1},            {"!5", 0},
      {"3 > 2 && 2 > 1", 1},   {"0 || 0", 0},           {"1 ? 2 : 3", 2},      {"0 ? 2 : 1 ? 4 : 5", 4},
      {"5 == 5 != 0", 1},      {"100UL", 100},          {"'A'", 65},           {"1 .eq. 1 .or. 0", 1},
      {"0 && 1 / 0", 0},       {"1 || 1 % 0", 1},       {"-9223372036854775807 - 1 == 1 << 63", 1},
      {"1 << 64", 0},          {"(-9223372036854775807 - 1) / -1 < 0", 1},
  };
  for (const ExpressionCase& c : cases) {
    ExprResult result = ExprEvaluate(c.text);
    EXPECT_TRUE(result.ok) << c.text << ": " << result.error;
    EXPECT_EQ(result.value, c.value) << c.text;
  }
}

TEST(Qzfs1Expressions, ReportMalformedExpressions) {
  // Besides broken syntax, the list holds input with something left over ("1 2", "1 )"), a prefix
  // without digits ("0x"), a real number and a character constant of two letters. Division by zero
  // fails here because it is really evaluated.
  const char* bad[] = {"", "1 +", "(1", "1 )", "1 / 0", "2 % 0", "1 ? 2", "1 2", "0x", "1.5", "@", "'ab'"};
  for (const char* text : bad) EXPECT_FALSE(ExprEvaluate(text).ok) << text;
  // The parentheses balance, so only the depth can be the reason to refuse this text. The long row
  // of minus signs asks the same of unary operators, which nest without any bracket.
  std::string deep(5000, '(');
  EXPECT_FALSE(ExprEvaluate(deep + "1" + std::string(5000, ')')).ok);
  EXPECT_FALSE(ExprEvaluate(std::string(100000, '-') + "1").ok);
}

TEST(Qzfs1Includes, SearchIncluderDirectoryThenIncludeDirectoriesInOrder) {
  PreprocessorOptions options;
  options.includeDirs = {"i1", "i2"};
  // Names that exist twice show the order: a.h is beside the source and in i1, and the source's
  // folder wins; b.h is in i1 and i2, and the first listed wins. The Fortran INCLUDE finds c.inc
  // through the same list.
  Outcome run = Preprocess({{"src/main.F90", "#include \"a.h\"\n#include \"b.h\"\n  include 'c.inc'\n"},
                        {"src/a.h", "local a"},
                        {"i1/a.h", "i1 a"},
                        {"i1/b.h", "i1 b"},
                        {"i2/b.h", "i2 b"},
                        {"i2/c.inc", "i2 c"}},
                       options, "src/main.F90");
  EXPECT_EQ(CodeLines(run.out), "local a|i1 b|i2 c");
}

TEST(Qzfs1Includes, SystemIncludesSkipTheIncluderDirectory) {
  PreprocessorOptions options;
  options.includeDirs = {"inc"};
  options.systemDirs = {"sys"};
  // The a.h beside main.F90 is the trap: had the angle form looked there first, the output would
  // begin with "local". s.h exists only in the system folder, so it shows that systemDirs is
  // searched as well.
  Outcome run = Preprocess(
      {{"main.F90", "#include <a.h>\n#include <s.h>\n"}, {"a.h", "local"}, {"inc/a.h", "inc"}, {"sys/s.h", "sys"}},
      options);
  EXPECT_EQ(CodeLines(run.out), "inc|sys");
}

TEST(Qzfs1Includes, IncludeNamedByMacro) {
  // HDR has to be expanded before the operand is read as a quoted name. The source has no folder,
  // so the header is looked up as plain "x.h".
  Outcome run = Preprocess({{"main.F90", "#define HDR \"x.h\"\n#include HDR\n"}, {"x.h", "from x"}});
  EXPECT_EQ(CodeLines(run.out), "from x");
}

TEST(Qzfs1Includes, IgnorePathsStripsDirectoriesAndVmsLogicals) {
  // A slash is not always a folder separator: "a.inc/NOLIST" loses its tail, while "dir/sub/a.inc"
  // loses its front. The case of the name is kept, as "A.INC" shows.
  const std::pair<const char*, const char*> cases[] = {
      {"dir/sub/a.inc", "a.inc"}, {"SYS$LIB:A.INC", "A.INC"}, {"[lib.inc]a.inc", "a.inc"},
      {"a.inc/NOLIST", "a.inc"},  {"c:\\x\\a.inc", "a.inc"},  {"a.inc", "a.inc"}};
  for (const auto& [name, expected] : cases) EXPECT_EQ(IncludeNameStrip(name), expected) << name;

  PreprocessorOptions options;
  options.ignorePaths = true;
  // The map holds only "defs.inc", so the INCLUDE succeeds only if "LIB:" is removed before the
  // search.
  Outcome run = Preprocess({{"main.F90", "      INCLUDE 'LIB:defs.inc'\n"}, {"defs.inc", "defs"}}, options);
  EXPECT_EQ(CodeLines(run.out), "defs");
}

TEST(Qzfs1BadInput, ReportsAndGoesOn) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    // Matched as a part of the error stream, so it may leave out the position; if_without_endif
    // includes it to show that the message names the line of the #if, not the end of the file.
    const char* message;
    const char* code;  // text that must still come out
  };
  // The code column shows how each run recovers: a bad condition counts as false, so the #else
  // branch gives b; the group after a second #else is dropped, so c follows a directly; a call
  // with too few arguments stays as F(1). The binary text is built with an explicit length, since
  // its NUL bytes would otherwise end it. In macro_explosion every level doubles the one before:
  // A0 is 2 words, A9 is 1024 and B9 would be 1,048,576.
  const Case cases[] = {
      {"missing_include", {{"main.F90", "#include \"none.h\"\nafter\n"}}, "cannot find include file \"none.h\"", "after"},
      {"missing_fortran_include", {{"main.F90", "include 'none.inc'\nafter\n"}}, "none.inc", "after"},
      {"cycle", {{"main.F90", "#include \"a.h\"\nafter\n"}, {"a.h", "in a\n#include \"main.F90\"\n"}},
       "include cycle", "in a|after"},
      {"if_without_endif", {{"main.F90", "#if 1\nkept\n"}}, "main.F90:1: #if without #endif", "kept"},
      {"else_after_else", {{"main.F90", "#if 0\n#else\na\n#else\nb\n#endif\nc\n"}}, "#else after #else", "a|c"},
      {"endif_without_if", {{"main.F90", "#endif\nx\n"}}, "#endif without #if", "x"},
      {"bad_expression", {{"main.F90", "#if 1 +\na\n#else\nb\n#endif\n"}}, "#if 1 +", "b"},
      {"binary_include", {{"main.F90", "#include \"b.bin\"\nafter\n"}, {"b.bin", std::string("\x7f" "ELF\0\0", 6)}},
       "is binary", "after"},
      {"error_directive", {{"main.F90", "#error stop here\nafter\n"}}, "#error stop here", "after"},
      {"wrong_argument_count", {{"main.F90", "#define F(a,b) a\nF(1)\n"}}, "given 1 arguments", "F(1)"},
      {"bad_define", {{"main.F90", "#define 3x\nafter\n"}}, "#define 3x", "after"},
      {"macro_explosion",
       {{"main.F90", "#define A0 x x\n#define A1 A0 A0\n#define A2 A1 A1\n#define A3 A2 A2\n#define A4 A3 A3\n"
                     "#define A5 A4 A4\n#define A6 A5 A5\n#define A7 A6 A6\n#define A8 A7 A7\n#define A9 A8 A8\n"
                     "#define B0 A9 A9\n#define B1 B0 B0\n#define B2 B1 B1\n#define B3 B2 B2\n#define B4 B3 B3\n"
                     "#define B5 B4 B4\n#define B6 B5 B5\n#define B7 B6 B6\n#define B8 B7 B7\n#define B9 B8 B8\n"
                     "B9\nafter\n"}},
       "macro expansion too large", "after"},
  };
  for (const Case& c : cases) {
    Outcome run = Preprocess(c.files);
    EXPECT_GT(run.errors, 0) << c.name;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.name;
    EXPECT_THAT(run.err, HasSubstr("qzfs1")) << c.name;
    EXPECT_THAT(CodeLines(run.out), HasSubstr(c.code)) << c.name;
  }
}

TEST(Qzfs1BadInput, BinaryOrMissingSourceGivesOnlyAMessage) {
  // The length 5 keeps the bytes after the NUL; without it the string would be "ab", an ordinary
  // text file. The output must be wholly empty, without even an opening marker.
  Outcome binary = Preprocess({{"main.F90", std::string("ab\0cd", 5)}});
  EXPECT_THAT(binary.err, HasSubstr("is binary"));
  EXPECT_EQ(binary.out, "");
  Outcome missing = Preprocess({});
  EXPECT_THAT(missing.err, HasSubstr("cannot open source file \"main.F90\""));
}

TEST(Qzfs1BadInput, UnreadableIncludeIsAMessage) {
  FileAccess access;
  // The map helper can only give Ok, Binary or the default status, so this test supplies its own
  // reader to return Unreadable with an error text.
  access.read = [](const std::string& path) {
    tools::ReadResult result;
    if (path == "main.F90") {
      result.status = tools::ReadStatus::Ok;
      result.text = "#include \"locked.h\"\nafter\n";
    } else {
      result.status = tools::ReadStatus::Unreadable;
      result.error = "Permission denied";
    }
    return result;
  };
  std::ostringstream out, err;
  RunSummary summary = PreprocessorRun({}, "main.F90", out, err, access);
  EXPECT_EQ(summary.errors, 1);
  // An include that cannot be read counts as an error, yet the run still reaches the end of the
  // source and reports itself complete.
  EXPECT_TRUE(summary.complete);
  EXPECT_THAT(err.str(), HasSubstr("cannot read include file \"locked.h\": Permission denied"));
  EXPECT_THAT(out.str(), HasSubstr("after"));
}

TEST(Qzfs1BadInput, IncludesThatFanOutStopAtTheLimit) {
  PreprocessorOptions options;
  // Each inclusion counts, even of the same file: three of the four lines bring in x, the fourth
  // is refused with the message, and "end" still comes out.
  options.maxIncludes = 3;
  Outcome run = Preprocess({{"main.F90", "#include \"x.h\"\n#include \"x.h\"\n#include \"x.h\"\n#include \"x.h\"\nend\n"},
                            {"x.h", "x"}},
                           options);
  EXPECT_THAT(run.err, HasSubstr("more than 3 included files"));
  EXPECT_EQ(CodeLines(run.out), "x|x|x|end");
}

TEST(Qzfs1BadInput, VeryLongLinesPassThroughWhole) {
  // The macro name is the last character, so the expected text appears only if the line is neither
  // cut short nor left unexpanded beyond some length.
  std::string longLine = "x = " + std::string(10000, 'a') + " + N";
  Outcome run = Preprocess({{"main.F90", longLine + "\n"}}, Defining("N=1"));
  EXPECT_EQ(CodeLines(run.out), longLine.substr(0, longLine.size() - 1) + "1");
}

TEST(Qzfs1CommandLine, ParsesTheFrontEndsArgumentForms) {
  // -D and -I are given both joined to their value and apart from it. -Q is unknown and must lead
  // to a warning, not an error, with the source file after it still recognised.
  CommandLine line = CommandLineParse({"-H", "-i", "-DA=1", "-D", "B", "-UC", "-I/x", "-I", "/y", "-Q", "f.F90"});
  EXPECT_TRUE(line.error.empty());
  EXPECT_TRUE(line.options.tree);
  EXPECT_TRUE(line.options.ignorePaths);
  // Stops the test here if the count is wrong, because the next lines index the list. -U shares
  // this list with -D, which keeps the order in which the two were given.
  ASSERT_EQ(line.options.symbols.size(), 3u);
  EXPECT_EQ(line.options.symbols[0].text, "A=1");
  EXPECT_EQ(line.options.symbols[1].text, "B");
  EXPECT_FALSE(line.options.symbols[2].define);
  EXPECT_EQ(line.options.includeDirs, (std::vector<std::string>{"/x", "/y"}));
  EXPECT_EQ(line.files, std::vector<std::string>{"f.F90"});
  EXPECT_THAT(line.warnings.at(0), HasSubstr("-Q"));

  EXPECT_THAT(CommandLineParse({"-H"}).error, HasSubstr("no source file"));
  EXPECT_THAT(CommandLineParse({"f.F90", "-I"}).error, HasSubstr("needs a value"));
}

}  // namespace
}  // namespace kelvane::qzpp
