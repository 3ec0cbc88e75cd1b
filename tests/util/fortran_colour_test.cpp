// The source view's colouring: what each form makes a comment, literal, keyword or
// preprocessor line, in byte columns of each line.
#include "util/fortran_colour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each stretch as "line:from-to:kind".
std::vector<std::string> Shown(std::string_view text, FortranForm form) {
  static const char* kinds[] = {"C", "S", "K", "P"};
  std::vector<std::string> out;
  for (const auto& r : FortranColourRanges(text, form))
    out.push_back(std::to_string(r.line) + ":" + std::to_string(r.from) + "-" + std::to_string(r.to) + ":" +
                  kinds[static_cast<int>(r.colour)]);
  return out;
}

TEST(FortranColour, FreeForm) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {"program p ! done", {"1:0-7:K", "1:10-16:C"}},
      {"x = 'it''s ! no' ! yes", {"1:4-16:S", "1:17-22:C"}},
      {"  #ifdef X\r\ncall f(\"a\")", {"1:0-10:P", "2:0-4:K", "2:7-10:S"}},
      // A literal open at the end of a line goes on in the next one.
      {"s = 'ab&\n&cd' ! c", {"1:4-8:S", "2:0-4:S", "2:5-8:C"}},
      // Part of a longer name, an operator between dots, or a name with a digit is no keyword.
      {"ending = a.and.b; do2 = if_x", {}},
      {"C comment-like free line", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Shown(c.text, FortranForm::Free), c.expected);
  }
}

TEST(FortranColour, FixedForm) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {"C comment\n*also\n      END", {"1:0-9:C", "2:0-5:C", "3:6-9:K"}},
      // Column 6 is the continuation mark, not a comment; the label field is not a statement.
      {"     !  CALL X", {"1:8-12:K"}},
      {"  !  note", {"1:2-9:C"}},
      {"10    CONTINUE ! c", {"1:6-14:K", "1:15-18:C"}},
      {"#define N 3", {"1:0-11:P"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Shown(c.text, FortranForm::Fixed), c.expected);
  }
}

TEST(FortranColour, FormAsTheAnalyzerDecides) {
  EXPECT_EQ(FortranFormOf("/a/b.f", "Automatic"), FortranForm::Fixed);
  EXPECT_EQ(FortranFormOf("/a/b.F77", ""), FortranForm::Fixed);
  EXPECT_EQ(FortranFormOf("/a/b.f90", "Automatic"), FortranForm::Free);
  EXPECT_EQ(FortranFormOf("/a/b.inc", "Automatic"), FortranForm::Free);
  EXPECT_EQ(FortranFormOf("/a/b.f90", "Fixed"), FortranForm::Fixed);
  EXPECT_EQ(FortranFormOf("/a/b.f", "Free"), FortranForm::Free);
}

}  // namespace
