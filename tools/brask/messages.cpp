/*
 * Turns a finding's number and detail into readable text and decides whether that number is
 * reported. Both jobs start from one sorted catalogue, searched by number, with a catch-all entry
 * for numbers it lacks. Callers pack several values into one detail string with DetailJoin, and
 * MessageText splits it again and puts the values into the text's holes from left to right. The
 * filter is filled once from the options and then only read, falling back on the catalogue's class
 * where no switch or default names a number.
 */
#include "messages.h"

#include <algorithm>

namespace brask {

namespace {

// Must stay in ascending order of number, since MessageLookup does a binary search. The count and
// order of the "{}" holes are a contract with the code that builds each detail.
const std::vector<MessageInfo> kCatalogue = {
    {2, MsgClass::Error, "Cannot open file \"{}\": {}"},
    {3, MsgClass::Error, "File \"{}\" is not a text file and was skipped"},
    {4, MsgClass::Error, "Preprocessor failed on \"{}\": {}; the file is read as it is"},
    {10, MsgClass::Error, "Character constant is not terminated"},
    {11, MsgClass::Error, "Parentheses are not balanced"},
    {12, MsgClass::Error, "Continuation line does not continue a statement"},
    {13, MsgClass::Error, "Last statement of the file is continued"},
    {14, MsgClass::Error, "Program unit \"{}\" has no END statement"},
    {15, MsgClass::Error, "END statement outside a program unit"},
    {16, MsgClass::Error, "Include file \"{}\" not found"},
    {17, MsgClass::Error, "Include file \"{}\" includes itself"},
    {18, MsgClass::Error, "Include file \"{}\" is nested more than {} deep and was skipped"},
    {19, MsgClass::Error, "More than {} include files in one source; \"{}\" and the rest were skipped"},
    {20, MsgClass::Warning, "Characters past column {} are ignored"},
    {21, MsgClass::Warning, "Line is longer than 132 characters"},
    {22, MsgClass::Error, "Declarations outside a program unit are ignored"},
    {30, MsgClass::Warning, "Variable \"{}\" is referenced but never set"},
    {31, MsgClass::Warning, "Variable \"{}\" is declared but never used"},
    {32, MsgClass::Warning, "Variable \"{}\" is set but never referenced"},
    {33, MsgClass::Fyi, "Parameter \"{}\" is declared but never used"},
    {34, MsgClass::Warning, "Result \"{}\" of the function is never set"},
    {35, MsgClass::Warning, "Statement function \"{}\" is defined but never used"},
    {40, MsgClass::Warning, "Variable \"{}\" is implicitly typed as {}"},
    {41, MsgClass::Error, "Name \"{}\" has no type and IMPLICIT NONE is in effect"},
    {50, MsgClass::Error, "Wrong number of arguments in reference to \"{}\": {} given, {} expected"},
    {51, MsgClass::Warning, "Subroutine \"{}\" is called but not defined in any analysed file"},
    {52, MsgClass::Warning, "Procedure \"{}\" is never referenced"},
    {53, MsgClass::Error, "\"{}\" is defined more than once; other definition at line {} of {}"},
    {55, MsgClass::Warning, "Function \"{}\" is referenced but not defined in any analysed file"},
    {60, MsgClass::Warning, "Module \"{}\" is used but not defined in any analysed file"},
    {76, MsgClass::Fyi, "Intrinsic procedure \"{}\" referenced"},
    {176, MsgClass::Fyi, "Module \"{}\" is used without an ONLY list"},
    {207, MsgClass::Fyi, "Real constant {} has no kind parameter"},
    {261, MsgClass::Fyi, "Module entity \"{}\" is public by default"},
    {300, MsgClass::Fyi, "Dummy argument \"{}\" is never used"},
    {311, MsgClass::Warning, "Integer constant {} does not fit a two-byte INTEGER"},
    {400, MsgClass::Warning, "Name \"{}\" is longer than six characters ({})"},
    {401, MsgClass::Warning, "Free-form source is not portable to {}"},
    {402, MsgClass::Warning, "Fortran 90 statement \"{}\" in Fortran 77 source"},
    {403, MsgClass::Warning, "Size selector \"{}\" is an extension ({})"},
};

// The single hole makes MessageText show the detail whole, so a finding with an uncatalogued
// number still says something.
const MessageInfo kUnknown{0, MsgClass::Error, "{}"};

}  // namespace

const std::vector<MessageInfo>& MessageCatalogue() { return kCatalogue; }

const MessageInfo& MessageLookup(int number) {
  // lower_bound stops at the first entry not below the number, which may be a different one: 54
  // lands on 55. Hence the equality check before the entry is used.
  auto it = std::lower_bound(kCatalogue.begin(), kCatalogue.end(), number,
                             [](const MessageInfo& m, int n) { return m.number < n; });
  return it != kCatalogue.end() && it->number == number ? *it : kUnknown;
}

namespace {

std::size_t HoleCount(std::string_view tmpl) {
  std::size_t n = 0;
  for (std::size_t at = tmpl.find("{}"); at != std::string_view::npos; at = tmpl.find("{}", at + 2)) ++n;
  return n;
}

// The fields of a joined detail: kDetailSep ends a field, kDetailEsc takes the next byte as
// it is.
std::vector<std::string> DetailFields(const std::string& detail) {
  // Starts with one empty field, so the result is never empty: an empty detail gives one empty
  // field, and a trailing separator adds another.
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < detail.size(); ++i) {
    // An escape as the very last byte has nothing to protect and falls through to be kept as an
    // ordinary character.
    if (detail[i] == kDetailEsc && i + 1 < detail.size()) {
      fields.back() += detail[++i];
    } else if (detail[i] == kDetailSep) {
      fields.emplace_back();
    } else {
      fields.back() += detail[i];
    }
  }
  return fields;
}

}  // namespace

std::string MessageText(int number, const std::string& detail) {
  const std::string tmpl = MessageLookup(number).text;
  // A text with one field takes the detail whole, whatever bytes a name in it holds.
  const std::vector<std::string> fields =
      HoleCount(tmpl) == 1 ? std::vector<std::string>{detail} : DetailFields(detail);
  std::string out;
  std::size_t field = 0;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hole = tmpl.find("{}", pos);
    // Searching goes on in the template and never in `out`, so a "{}" inside a file name is not
    // taken for a hole.
    out += tmpl.substr(pos, hole == std::string::npos ? std::string::npos : hole - pos);
    if (hole == std::string::npos) break;
    // A hole without a field is left empty, and fields beyond the last hole are dropped.
    if (field < fields.size()) out += fields[field];
    ++field;
    pos = hole + 2;
  }
  return out;
}

std::string DetailJoin(std::initializer_list<std::string> fields) {
  std::string out;
  bool first = true;
  for (const auto& f : fields) {
    // Testing `first` and not whether `out` is empty keeps an empty leading field: {"", "x"}
    // becomes a separator and "x", which splits back into two fields.
    if (!first) out += kDetailSep;
    first = false;
    for (const char c : f) {
      if (c == kDetailSep || c == kDetailEsc) out += kDetailEsc;
      out += c;
    }
  }
  return out;
}

MessageFilter::MessageFilter(const Options& opt)
    : state_(32001, 0), warnings_(opt.warnings), fyis_(opt.fyis) {
  // Defaults go in before the switches, so that a later -O entry can overrule them.
  for (int n : kDefaultDisabled) state_[static_cast<std::size_t>(n)] = -1;
  for (auto [number, enable] : opt.messageSwitches) {
    const signed char v = enable ? 1 : -1;
    // Number 0 overwrites the whole table, including defaults and earlier switches, so order
    // matters: (0, off) then (30, on) leaves only 30 on among 1 to 32000, while the reverse order
    // leaves none.
    if (number == 0) {
      std::fill(state_.begin(), state_.end(), v);
    } else {
      state_[static_cast<std::size_t>(number)] = v;
    }
  }
}

bool MessageFilter::Enabled(int number) const {
  // Outside the table's range there is no state to consult, so such numbers are always reported.
  if (number < 1 || number > 32000) return true;
  const signed char s = state_[static_cast<std::size_t>(number)];
  // An explicit state wins over the class: 76 stays off with -f alone, and an Error can be
  // switched off by its number.
  if (s != 0) return s > 0;
  switch (MessageLookup(number).cls) {
    case MsgClass::Error: return true;
    case MsgClass::Warning: return warnings_;
    case MsgClass::Fyi: return fyis_;
  }
  return true;
}

}  // namespace brask
