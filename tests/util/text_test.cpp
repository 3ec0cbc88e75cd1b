/*
 * Pins down the text helpers: blank and line feed clean-up, flag words, character mapping inside
 * double quotes, and merging of maps. Most tests run a table of inputs through one function.
 * Blanks and quotes around a flag word are dropped before it is judged, and a default word goes
 * through the same judgement as the input.
 */
#include <gtest/gtest.h>

#include <map>

#include "text.h"
#include "util_test_support.h"

namespace {

// A run of blanks shrinks to one space, form feeds count as blanks, and both ends are trimmed of
// line feeds too. With keepnl a line feed inside the text stays, and so does the space before it.
TEST(AdjustSpace, NormalisesBlanksKeepingOrDroppingLineFeeds) {
  struct Case {
    const char* in;
    bool keepnl;
    const char* out;
  } cases[] = {
      {"one\t  \ntwo", true, "one \ntwo"},
      {"one\t  \ntwo", false, "one two"},
      {"  \r\n a \f\f b \n\n", true, "a b"},
      {"a\r\nb\r\nc", true, "a\nb\r\nc"},  // only the first carriage return goes
      {"", true, ""},
      {"x\n\ny", true, "x\n\ny"},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilAdjustSpace(c.in, c.keepnl), c.out) << c.in;
}

TEST(DoubleSpace, PutsABlankLineBetweenLines) {
  EXPECT_EQ(UtilDoubleSpace("first\nsecond  line\n"), "first\n\nsecond line");
}

TEST(FlagGet, ReadsTheFlagWords) {
  struct Case {
    const char* in;
    bool value;
  } cases[] = {
      {" Yes ", true}, {"\"off\"", false}, {"ONE", true}, {"true", true}, {"On", true}, {"1", true},
      {"zero", false}, {"No", false},     {"FALSE", false}, {"0", false}, {"", false}, {" \"\" ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilFlagGet(c.in), std::optional<bool>(c.value)) << c.in;
}

// The default is used for an empty input and does not override a given word. With errok an unknown
// word gives nullopt; without it the word is fatal, even when it came from the default.
TEST(FlagGet, DefaultAndUnknownWords) {
  EXPECT_EQ(UtilFlagGet("", {.defaultValue = " yes "}), std::optional<bool>(true));
  EXPECT_EQ(UtilFlagGet("off", {.defaultValue = "yes"}), std::optional<bool>(false));
  EXPECT_EQ(UtilFlagGet("", {.defaultValue = "maybe", .errok = true}), std::nullopt);
  EXPECT_EQ(UtilFlagGet("maybe", {.errok = true}), std::nullopt);
  EXPECT_FATAL(UtilFlagGet("maybe"), "Internal error:\nUtilFlagGet: Invalid flag specifier");
  EXPECT_FATAL(UtilFlagGet("", {.defaultValue = "perhaps"}), "Internal error:\nUtilFlagGet: Invalid flag specifier");
}

// An option of a record: on only for a true flag word; absent, empty or unknown words are off
// and never a fatal error.
TEST(FlagGet, RecordFlagOnlyOnForATrueWord) {
  const std::map<std::string, std::string> record{{"A", " Yes "}, {"B", "0"}, {"C", ""}, {"D", "maybe"}};
  for (const auto& [key, on] : std::vector<std::pair<std::string, bool>>{
           {"A", true}, {"B", false}, {"C", false}, {"D", false}, {"absent", false}})
    EXPECT_EQ(UtilRecordFlagOn(record, key), on) << key;
}

// The expected text "b\x01" "c\"" is split in two because c is a hex digit and would otherwise
// become part of the \x escape.
TEST(AdjustDQText, MapsCharactersOnlyInsideQuotes) {
  const std::vector<std::pair<std::string, std::string>> blank{{" ", "\x01"}};
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a \"b c\" d", "a \"b\x01" "c\" d"},
      {"\"x y\" \"p q\" z w", "\"x\x01y\" \"p\x01q\" z w"},
      {"no quotes here", "no quotes here"},
      {"\"open only", "\"open only"},
      {"a \\\"b c\\\" d", "a \\\"b c\\\" d"},         // escaped quotes are not quotes
      {"\"a\\\\\" b c", "\"a\\\\\" b c"},             // an escaped backslash ends no quote
      {"x\x01y \"m n\"", "xy \"m\x01n\""},            // the out character is removed first
      {"\x06\x07\x08\"k l\"", "\"k\x01l\""},          // reserved bytes are dropped
  };
  for (const Case& c : cases) EXPECT_EQ(UtilAdjustDQ_Text(c.in, blank), c.out) << c.in;
}

// Only d to D is usable: the others have a source that is not one character, is a quote or
// backslash, or map to a reserved byte. The d after the closing quote stays as it is.
TEST(AdjustDQText, IgnoresUnusablePairs) {
  const std::vector<std::pair<std::string, std::string>> pairs{
      {"ab", "x"}, {"\"", "x"}, {"\\", "x"}, {"c", "\x07"}, {"", "x"}, {"d", "D"}};
  EXPECT_EQ(UtilAdjustDQ_Text("\"abcd\\\\\" d", pairs), "\"abcD\\\\\" d");
}

TEST(HashCopy, AddsAndOverwritesWithoutClearing) {
  std::map<std::string, std::string> dst{{"keep", "1"}, {"over", "old"}};
  UtilHashCopy({{"over", "new"}, {"add", "2"}}, dst);
  EXPECT_EQ(dst, (std::map<std::string, std::string>{{"keep", "1"}, {"over", "new"}, {"add", "2"}}));
}

}  // namespace
