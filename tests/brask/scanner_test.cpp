// Free- and fixed-form source into statements.
#include <gtest/gtest.h>

#include "scanner.h"
#include "text_util.h"
#include "tokens.h"

namespace {

// What one scan yields, in a form tests can compare with plain vectors. The statements and
// problems are drawn from result, which is kept whole for tests that need positions as well as
// text.
struct Scanned {
  // Label, a bar, then the text: "10| a = 1" with a label, "|x = 1" without one.
  std::vector<std::string> statements;
  std::vector<int> problems;
  brask::ScanResult result;
};

// Builds a one-file source set in memory and scans all its lines. The form is set on the file
// entry, while the 132 column limit goes in through the options. The source set ends with this
// function, so whatever a test reads from result afterwards must not depend on it.
Scanned ScanText(const std::string& text, bool fixed, bool columns132 = false) {
  brask::SourceSet src;
  src.files.push_back({"/t/x", "/t/x", fixed});
  // Raised before each use, so the first line is number 1.
  std::uint32_t n = 0;
  for (auto& line : brask::SplitLines(text)) {
    ++n;
    src.LineAdd(line, 0, n, 0, n);
  }
  brask::ScanOptions opt;
  opt.columns132 = columns132;
  Scanned s;
  s.result = brask::Scan(src, 0, static_cast<std::uint32_t>(src.lines.size()), opt);
  // Trimming comes after the join, so the bar shields blanks at the start of the text: the second
  // statement of "a = 1; b = 2" stays "| b = 2". Trailing blanks do go.
  for (const auto& st : s.result.statements) s.statements.emplace_back(TextTrimView(st.label + "|" + st.text, brask::kBlanksAndLineEnds));
  for (const auto& p : s.result.problems) s.problems.push_back(p.message);
  return s;
}

struct Case {
  const char* what;
  bool fixed;
  // May point into a string owned by the test, which has to outlive the table.
  const char* text;
  std::vector<std::string> statements;
  std::vector<int> problems;
};

TEST(Scanner, StatementsAndProblems) {
  // Six blanks, five characters and 61 blanks fill columns 1 to 72, so the plus sign lands in
  // column 73, the first one past the limit.
  const std::string longFixed = "      X = 1" + std::string(61, ' ') + "+ Y";
  // Blanks on both sides of a free-form join survive: "a + " and " b" give two blanks before b.
  // Inside a string the blanks ahead of the leading ampersand are dropped, giving 'abcd'. Faulty
  // input still yields its statements beside the problem.
  const Case cases[] = {
      {"free continuation and comment", false, "x = a + &  ! note\n    & b\n", {"|x = a +  b"}, {}},
      {"string continued", false, "s = 'ab&\n  &cd'\n", {"|s = 'abcd'"}, {}},
      {"semicolons and label", false, "10 a = 1; b = 2 ! c\n", {"10| a = 1", "| b = 2"}, {}},
      {"bang inside string", false, "print *, 'a!b' ! c\n", {"|print *, 'a!b'"}, {}},
      {"doubled quotes", false, "s = 'it''s'\n", {"|s = 'it''s'"}, {}},
      {"unterminated string", false, "s = 'abc\nt = 1\n", {"|s = 'abc", "|t = 1"}, {brask::kMsgUnterminatedString}},
      {"continuation at end", false, "x = 1 + &\n", {"|x = 1 +"}, {brask::kMsgOpenContinuation}},
      {"orphan ampersand", false, "& x = 1\n", {"| x = 1"}, {brask::kMsgOrphanContinuation}},
      {"fixed continuation", true, "      X = A +\n     &    B\nC comment\n*     more\n", {"|X = A +    B"}, {}},
      {"fixed label and tab", true, "   10 CONTINUE\n\tY = 2\n", {"10|CONTINUE", "|Y = 2"}, {}},
      {"fixed comment in string line", true, "      S = 'A!B' ! note\n", {"|S = 'A!B'"}, {}},
      {"past column 72", true, longFixed.c_str(), {"|X = 1"}, {brask::kMsgPastColumn}},
      {"fixed orphan continuation", true, "     &X = 1\n", {"|X = 1"}, {brask::kMsgOrphanContinuation}},
      {"fixed string over lines", true, "      S = 'AB\n     &CD'\n", {"|S = 'ABCD'"}, {}},
      {"fixed string never closed", true, "      S = 'AB\n      T = 1\n", {"|S = 'AB", "|T = 1"},
       {brask::kMsgUnterminatedString}},
      {"directive lines skipped", false, "#ifdef X\nx = 1\n#endif\n", {"|x = 1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Scanned s = ScanText(c.text, c.fixed);
    EXPECT_EQ(s.statements, c.statements);
    // Whole vectors are compared, so an empty list also demands that nothing was reported.
    EXPECT_EQ(s.problems, c.problems);
  }
}

// The same layout as the "past column 72" case, but with the wider limit the tail from column 73
// stays and no problem is noted.
TEST(Scanner, Columns132KeepsLongFixedStatements) {
  const std::string text = "      X = 1" + std::string(61, ' ') + "+ Y\n";
  const Scanned s = ScanText(text, true, true);
  ASSERT_EQ(s.statements.size(), 1u);
  EXPECT_NE(s.statements[0].find("+ Y"), std::string::npos);
  EXPECT_TRUE(s.problems.empty());
}

TEST(Scanner, CharactersMapBackToLinesAndColumns) {
  const Scanned s = ScanText("x = a + &\n      & bb\n", false);
  const auto& st = s.result.statements.at(0);
  const auto pos = static_cast<std::uint32_t>(st.text.find("bb"));
  const brask::Loc loc = brask::StatementLoc(st, pos);
  // Line and column both count from 0: bb is on the second line, after six blanks, the ampersand
  // and one more blank, hence 1 and 8.
  EXPECT_EQ(loc.line, 1u);
  EXPECT_EQ(loc.col, 8u);
}

TEST(Tokens, NumbersOperatorsAndNames) {
  // In "1.AND." the dot has to go to the operator, not the number. Names and dotted operators come
  // back in capitals, while literals keep their case.
  const auto t = brask::Tokenize("IF (a.EQ.1.AND.x>=1.5e-3_dp) y = z'FF' // \"s\"");
  std::vector<std::string> texts;
  for (const auto& k : t) texts.push_back(k.text);
  const std::vector<std::string> expected{"IF",  "(", "A", ".EQ.", "1", ".AND.", "X", ">=", "1.5e-3_dp",
                                          ")",   "Y", "=", "z'FF'", "//", "\"s\""};
  EXPECT_EQ(texts, expected);
  // The kind suffix is capitalised here although the token's own text keeps "_dp".
  EXPECT_EQ(t[8].kindName, "DP");
  EXPECT_EQ(t[12].kind, brask::Tok::Number);
}

// Fixed form: one token for what blanks split, and only there.
TEST(Tokens, FixedFormJoinsWhatBlanksSplit) {
  struct Case {
    const char* text;
    bool fixed;
    std::vector<std::string> expected;
  };
  // Joining must still stop after a keyword: "INTEGER N MAX" gives INTEGER and NMAX, not one word.
  // The last two rows are free form, where the same blanks do separate, so ". EQ." falls into
  // three tokens.
  const Case cases[] = {
      {"IF((L.LT.R) .AND .(.NOT.Q)) G O TO 10", true,
       {"IF", "(", "(", "L", ".LT.", "R", ")", ".AND.", "(", ".NOT.", "Q", ")", ")", "GOTO", "10"}},
      {"X = 1.0 D0 + 1 000 + A B", true, {"X", "=", "1.0D0", "+", "1000", "+", "AB"}},
      {"INTEGER N MAX, L WORK", true, {"INTEGER", "NMAX", ",", "LWORK"}},
      {"DOUBLE PRECISION FUNCTION F(X)", true, {"DOUBLEPRECISION", "FUNCTION", "F", "(", "X", ")"}},
      {"E N D D O", true, {"ENDDO"}},
      {"DO K = 1, N MAX", true, {"DO", "K", "=", "1", ",", "NMAX"}},
      {"CALL S(A B, 1)", true, {"CALL", "S", "(", "AB", ",", "1", ")"}},
      {"X = A B", false, {"X", "=", "A", "B"}},
      {"IF (A . EQ. B) X = 1", false, {"IF", "(", "A", ".", "EQ", ".", "B", ")", "X", "=", "1"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    for (const auto& k : brask::Tokenize(c.text, c.fixed)) texts.push_back(k.text);
    EXPECT_EQ(texts, c.expected) << c.text;
  }
}

}  // namespace
