#include "parser.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tokens.h"
#include "use_lookup.h"

namespace brask {

namespace {

constexpr std::array<std::string_view, 8> kTypeWords{
    {"INTEGER", "REAL", "DOUBLE", "DOUBLEPRECISION", "DOUBLECOMPLEX", "COMPLEX", "LOGICAL", "CHARACTER"}};
// MODULE is also the start of a unit; TryHeader looks at the next word before it takes it as a
// prefix.
constexpr std::array<std::string_view, 6> kPrefixWords{
    {"RECURSIVE", "PURE", "ELEMENTAL", "IMPURE", "NON_RECURSIVE", "MODULE"}};
// EndWord uses this list and the next to recognise run-together forms such as ENDDO. End closes a
// unit for words of the second list and ignores the others.
constexpr std::array<std::string_view, 11> kEndConstructs{
    {"DO", "IF", "SELECT", "WHERE", "FORALL", "ASSOCIATE", "BLOCK", "CRITICAL", "ENUM", "TYPE", "INTERFACE"}};
constexpr std::array<std::string_view, 7> kEndUnits{
    {"PROGRAM", "SUBROUTINE", "FUNCTION", "MODULE", "BLOCKDATA", "SUBMODULE", "PROCEDURE"}};

template <std::size_t N>
bool In(const std::array<std::string_view, N>& words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

// The statement whose specifiers are read: READ and WRITE have a unit and a format or group.
enum class Io : std::uint8_t { Read, Write, Print, Other };

// An entry of stack_. Once `contains` is set, a new header nests inside this unit; before that, a
// new header means that this unit's END is missing.
struct Open {
  int unit;
  bool contains = false;
  bool executable = false;    // an executable statement has been seen
  bool implicitMain = false;  // opened by a statement outside every unit, not by PROGRAM
  std::size_t findings = 0;   // prog.findings.size() when the unit was opened
};

// Declaration statements: those that may stand before the first executable statement.
constexpr std::array<std::string_view, 31> kSpecWords{
    {"IMPLICIT", "USE", "TYPE", "INTERFACE", "ABSTRACT", "DIMENSION", "PARAMETER", "COMMON", "DATA", "EQUIVALENCE",
     "NAMELIST", "EXTERNAL", "INTRINSIC", "OPTIONAL", "ALLOCATABLE", "POINTER", "TARGET", "INTENT", "SAVE", "PUBLIC",
     "PRIVATE", "VALUE", "VOLATILE", "PROTECTED", "ASYNCHRONOUS", "CONTIGUOUS", "BIND", "ENTRY", "SEQUENCE",
     "PROCEDURE", "ENUMERATOR"}};

class Parser {
 public:
  Parser(Program& prog, std::uint32_t topIndex) : prog_(prog), top_(prog.tops[topIndex]), topIndex_(topIndex) {}

  void Run(const ScanResult& scan) {
    const std::size_t firstUnit = prog_.units.size();
    for (const Statement& s : scan.statements) {
      st_ = &s;
      t_ = Tokenize(s.text, s.fixedForm);
      if (t_.empty()) continue;
      match_ = MatchTable(t_);
      CheckParens();
      ++prog_.stats[topIndex_].statements;
      std::size_t b = 0;
      if (t_.size() > 2 && t_[0].kind == Tok::Name && t_[1].kind == Tok::Colon) b = 2;
      Dispatch(b);
    }
    DropEmptyImplicitMain();
    while (!stack_.empty()) {
      const Unit& open = prog_.units[static_cast<std::size_t>(stack_.back().unit)];
      Problem(kMsgMissingEnd, open.loc, open.name);
      stack_.pop_back();
    }
    for (std::size_t u = firstUnit; u < prog_.units.size(); ++u) UseLookup::Combine(prog_.units[u].uses);
  }

 private:
  // ---- helpers -----------------------------------------------------------
  Loc L(std::size_t i) const {
    // Past the last token the location is the end of the statement, which is where an unclosed
    // parenthesis is reported.
    return StatementLoc(*st_, i < t_.size() ? t_[i].pos : static_cast<std::uint32_t>(st_->text.size()));
  }
  bool IsName(std::size_t i, std::string_view w) const {
    return i < t_.size() && t_[i].kind == Tok::Name && t_[i].text == w;
  }
  bool Is(std::size_t i, Tok k) const { return i < t_.size() && t_[i].kind == k; }
  // Needs an open unit. The reference points into prog_.units, and OpenUnit may move that vector,
  // so do not keep one across a call that can open a unit.
  Unit& U() { return prog_.units[static_cast<std::size_t>(stack_.back().unit)]; }

  // The finding belongs to the innermost open unit, or to none (-1) when the stack is empty.
  void Problem(int message, Loc at, std::string detail = {}) {
    FindingAdd(prog_, message, top_, at, std::move(detail)).unit = stack_.empty() ? -1 : stack_.back().unit;
  }

  int Event(const std::string& name, EventKind kind, std::size_t tok, int nargs = -1, int parent = -1) {
    Unit& u = U();
    u.events.push_back({.name = prog_.names.Intern(name), .loc = L(tok), .nargs = nargs, .parent = parent, .kind = kind});
    return static_cast<int>(u.events.size()) - 1;
  }

  // Reports at most one finding per statement. In "A = (B))" the depth runs 1, 0, -1 and the last
  // parenthesis is named; a depth left above zero is reported at the end of the statement.
  void CheckParens() {
    int depth = 0;
    for (std::size_t i = 0; i < t_.size(); ++i) {
      if (t_[i].kind == Tok::LParen) ++depth;
      if (t_[i].kind == Tok::RParen && --depth < 0) {
        Problem(kMsgUnbalancedParens, L(i));
        return;
      }
    }
    if (depth > 0) Problem(kMsgUnbalancedParens, L(t_.size()));
  }

  // True for a real constant that has neither a kind nor a double or quad exponent: "1.5" and
  // "1E3" pass, "1.0D0" and "1.0_8" do not. Anything with quotes is refused, since an E or a point
  // there is only text.
  static bool IsRealLiteral(const std::string& s) {
    if (s.empty() || s[0] == '\'' || s[0] == '"' || s.find('_') != std::string::npos) return false;
    return s.find_first_of(".eE") != std::string::npos && s.find_first_of("dDqQ") == std::string::npos &&
           s.find_first_of("'\"") == std::string::npos;
  }

  // The closing parenthesis of the one at `open` (t_.size() when unclosed), from the table
  // made once per statement, so that deep nesting costs linear time.
  std::size_t Match(std::size_t open) const { return open < match_.size() ? match_[open] : t_.size(); }

  static constexpr int kMaxNesting = 10000;  // about 2 MB of stack
  int nesting_ = 0;  // expressions and references inside each other's, while they are read

  // Splits [from, to) at top-level commas.
  std::vector<std::pair<std::size_t, std::size_t>> Split(std::size_t from, std::size_t to) const {
    // "A, B(I, J), C" gives three parts, because the walk jumps from a parenthesis to its partner.
    // An empty range gives no part, but "A," gives a second, empty one, so callers have to expect
    // s == e.
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    to = std::min(to, t_.size());
    std::size_t start = from;
    for (std::size_t i = from; i < to; ++i) {
      if (t_[i].kind == Tok::LParen) {
        i = std::min(Match(i), to);
        // The parenthesis closes outside the range or not at all: the rest becomes the last part.
        if (i == to) break;
      } else if (t_[i].kind == Tok::Comma) {
        parts.emplace_back(start, i);
        start = i + 1;
      }
    }
    if (start < to || !parts.empty()) parts.emplace_back(start, to);
    return parts;
  }

  // ---- expressions -------------------------------------------------------
  void Expr(std::size_t i, std::size_t end) {
    if (nesting_ >= kMaxNesting) return NamesUsed(i, std::min(end, t_.size()));
    ++nesting_;
    ExprAt(i, end);
    --nesting_;
  }

  void ExprAt(std::size_t i, std::size_t end) {
    end = std::min(end, t_.size());
    while (i < end) {
      const Token& tk = t_[i];
      if (tk.kind == Tok::Number && !tk.kindName.empty()) Event(tk.kindName, EventKind::Used, i);
      if (tk.kind == Tok::Number && tk.kindName.empty() && IsRealLiteral(tk.text)) {
        Problem(kMsgRealWithoutKind, L(i), tk.text);
      }
      if (tk.kind == Tok::Number && tk.text.size() >= 5 && tk.text.find_first_not_of("0123456789") == std::string::npos &&
          (tk.text.size() > 5 || tk.text > "32767")) {
        Problem(kMsgTwoByteOverflow, L(i), tk.text);
      }
      if (tk.kind == Tok::LParen && !(i > 0 && (t_[i - 1].kind == Tok::Name || t_[i - 1].kind == Tok::RParen))) {
        const std::size_t close = std::min(Match(i), end);
        if (const std::size_t values = ConstructorTypeSpec(i, close); values != i) {
          i = values;
          continue;
        }
        if (tk.text == "(" && ImpliedDo(i, close, [&](std::size_t s, std::size_t e) { Expr(s, e); })) {
          i = close + 1;
          continue;
        }
      }
      if (tk.kind != Tok::Name || (i > 0 && t_[i - 1].kind == Tok::Percent)) {
        ++i;
        continue;
      }
      const bool subscripted = Is(i + 1, Tok::LParen) && Match(i + 1) + 1 < end;
      if (Is(i + 1, Tok::Percent) || (subscripted && Is(Match(i + 1) + 1, Tok::Percent))) {
        i = Designator(i, end);
        continue;
      }
      if (i + 1 < end && t_[i + 1].kind == Tok::Assign) {
        i += 2;  // keyword argument
        continue;
      }
      if (i + 1 < end && t_[i + 1].kind == Tok::LParen) {
        i = NameParen(i, end, EventKind::NameParen, -1);
        continue;
      }
      Event(tk.text, EventKind::Used, i);
      ++i;
    }
  }

  // var[(subscripts)]%comp[(subscripts)]...[(arguments)] in an expression: the variable is
  // referenced, and parentheses after the last component hold either its subscripts or the
  // arguments of a type-bound function: a Bound event for the function form.
  std::size_t Designator(std::size_t i, std::size_t end) {
    std::size_t k = i + 1;
    if (Is(k, Tok::LParen)) {
      k = NameParen(i, end, EventKind::NameParen, -1);
    } else {
      Event(t_[i].text, EventKind::Used, i);
    }
    std::string path;
    while (k + 1 < end && Is(k, Tok::Percent) && Is(k + 1, Tok::Name)) {
      path += (path.empty() ? "" : "%") + t_[k + 1].text;
      const std::size_t last = k + 1;
      k += 2;
      if (k >= end || !Is(k, Tok::LParen)) continue;
      const std::size_t close = std::min(Match(k), end);
      if (close + 1 < end && Is(close + 1, Tok::Percent)) {
        Expr(k + 1, close);
        k = close + 1;
        continue;
      }
      const auto parts = Split(k + 1, close);
      const int bound = Event(t_[i].text, EventKind::Bound, last, CountArgs(parts, k, close));
      U().events[static_cast<std::size_t>(bound)].word = Word(path);
      U().events[static_cast<std::size_t>(bound)].function = true;
      Args(parts, bound);
      return close + 1;
    }
    return k;
  }

  // The type of an array constructor at [open, close], "[type :: values]" or
  // "(/type :: values/)": its kind and length expressions are used, its name is no
  // variable. Returns the first token of the values, or `open` when the constructor names no
  // type (or the parentheses are no constructor).
  std::size_t ConstructorTypeSpec(std::size_t open, std::size_t close) {
    std::size_t first = open + 1;
    if (t_[open].text == "(") {
      if (!Is(first, Tok::Slash)) return open;
      ++first;
    }
    if (!Is(first, Tok::Name)) return open;
    for (std::size_t k = first + 1; k < close; ++k) {
      if (t_[k].kind == Tok::LParen) k = Match(k);
      else if (t_[k].kind == Tok::Comma) return open;
      else if (t_[k].kind == Tok::DColon) {
        SkipTypeSpec(first);
        return k + 1;
      }
    }
    return open;
  }

  static int CountArgs(const std::vector<std::pair<std::size_t, std::size_t>>& parts, std::size_t open,
                       std::size_t close) {
    // F() counts 0 arguments and F(A,) counts 2, since the empty part after the comma is an
    // argument too.
    return close == open + 1 ? 0 : static_cast<int>(parts.size());
  }

  std::size_t NameParen(std::size_t i, std::size_t end, EventKind kind, int parent) {
    const std::size_t close = std::min(Match(i + 1), end);
    const auto parts = Split(i + 2, close);
    const int ev = Event(t_[i].text, kind, i, CountArgs(parts, i + 1, close), parent);
    for (std::size_t k = i + 2; k < close; ++k) {
      if (t_[k].kind == Tok::LParen) k = std::min(Match(k), close);
      else if (t_[k].kind == Tok::Colon) U().events[static_cast<std::size_t>(ev)].colon = true;
    }
    if (nesting_ >= kMaxNesting) {
      NamesUsed(i + 2, close);
      return close + 1;
    }
    ++nesting_;
    Args(parts, ev);
    --nesting_;
    return close + 1;
  }

  // Past kMaxNesting expressions and references inside each other's (machine-made or hostile
  // text), the names in [from, to) are only used, without a descent that could exhaust
  // the stack.
  void NamesUsed(std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      if (t_[k].kind != Tok::Name || (k > 0 && t_[k - 1].kind == Tok::Percent) || Is(k + 1, Tok::Assign) ||
          Is(k + 1, Tok::LParen)) {
        continue;  // a component, a keyword, or a call or array that cannot be told apart here
      }
      Event(t_[k].text, EventKind::Used, k);
    }
  }

  // The actual arguments of event `parent`. A variable, array element or section passed, by
  // position or by keyword, is an Arg event that knows its place: what the procedure does with
  // it depends on the dummy it is associated with.
  void Args(const std::vector<std::pair<std::size_t, std::size_t>>& parts, int parent) {
    int position = -1;
    for (auto [s, e] : parts) {
      ++position;
      if (s >= e) continue;  // an empty argument, as in f(a,)
      int word = -1;
      if (e - s >= 2 && t_[s].kind == Tok::Name && t_[s + 1].kind == Tok::Assign) {
        word = Word(t_[s].text);
        s += 2;
      }
      const std::size_t event = U().events.size();
      if (e - s == 1 && t_[s].kind == Tok::Name) {
        Event(t_[s].text, EventKind::Arg, s, -1, parent);
      } else if (s < e && t_[s].kind == Tok::Name && Is(s + 1, Tok::LParen) && Match(s + 1) == e - 1) {
        NameParen(s, e, EventKind::Arg, parent);
      } else {
        Expr(s, e);
        continue;
      }
      U().events[event].position = position;
      U().events[event].word = word;
    }
  }

  // The index of `text` in the unit's words of events.
  int Word(const std::string& text) {
    U().words.push_back(text);
    return static_cast<int>(U().words.size()) - 1;
  }

  // The name at `i` receives a value, all of it or (with subscripts or a component after it)
  // a part. Bounds before "=>" belong to the pointer itself: "p(1:n) => t" sets all of p.
  int SetEvent(std::size_t i) {
    const int ev = Event(t_[i].text, EventKind::Set, i);
    const bool bounds = Is(i + 1, Tok::LParen) && Is(Match(i + 1) + 1, Tok::Arrow);
    U().events[static_cast<std::size_t>(ev)].part = Is(i + 1, Tok::Percent) || (Is(i + 1, Tok::LParen) && !bounds);
    return ev;
  }

  // The target of a pointer assignment from `s` to the statement's end: a variable (or its
  // element or section) is referenced and marked, as the pointer may give it values later;
  // anything else is an expression.
  void PointerTarget(std::size_t s) {
    const std::size_t e = t_.size();
    const std::size_t first = U().events.size();
    Expr(s, e);
    const bool variable = (e - s == 1 && t_[s].kind == Tok::Name) ||
                          (s < e && t_[s].kind == Tok::Name && Is(s + 1, Tok::LParen) && Match(s + 1) == e - 1);
    if (variable && first < U().events.size()) U().events[first].association = true;
  }

  // A variable that receives a value: its name is set, subscripts are used.
  void SetTarget(std::size_t s, std::size_t e) {
    if (s >= e) return;
    if (t_[s].kind == Tok::Name) {
      SetEvent(s);
      Expr(s + 1, e);
    } else {
      Expr(s, e);
    }
  }

  // A loop variable is set by the loop and read by it.
  void LoopVariable(std::size_t i) {
    Event(t_[i].text, EventKind::Set, i);
    Event(t_[i].text, EventKind::Used, i);
  }

  // The control variable of an implied DO whose control is part [s, e): "v = first, ..." or,
  // with a type, "INTEGER :: v = first, ...". t_.size() when the part is no control.
  std::size_t ControlVariable(std::size_t s, std::size_t e) const {
    // Parentheses are jumped over, so the "=" of a keyword argument inside them is not taken for
    // the control. The typed form may have a kind, as in "INTEGER(8) :: I = 1"; the untyped form
    // counts only at the very start of the part.
    for (std::size_t i = s; i + 1 < e; ++i) {
      if (t_[i].kind == Tok::LParen) i = Match(i);
      else if (t_[i].kind == Tok::DColon && i + 2 < e && Is(i + 1, Tok::Name) && Is(i + 2, Tok::Assign)) return i + 1;
      if (i == s && t_[i].kind == Tok::Name && t_[i + 1].kind == Tok::Assign) return i;
    }
    return t_.size();
  }

  // The parentheses at [open, close] as an implied DO of an array constructor or a DATA
  // statement: "(items, v = first, last[, step])". Its control variable belongs to the implied
  // DO: it is set by it, and its uses there are not uses of the unit's variable of that name.
  // `items` handles the items. False when the parentheses hold no implied DO.
  template <typename ItemsFn>
  bool ImpliedDo(std::size_t open, std::size_t close, ItemsFn items) {
    // Deeper nests are read as plain expressions: the call stack stays bounded.
    if (impliedDepth_ >= kImpliedDepthMax) return false;
    // "(A(I), I = 1, N)" splits into A(I), I = 1 and N. The search for the control starts at part
    // 1, because at least one item has to stand before it.
    const auto parts = Split(open + 1, close);
    for (std::size_t k = 1; k < parts.size(); ++k) {
      const std::size_t var = ControlVariable(parts[k].first, parts[k].second);
      if (var >= t_.size()) continue;
      const std::string name = t_[var].text;
      const std::size_t first = U().events.size();
      ++impliedDepth_;
      items(parts.front().first, parts[k - 1].second);
      --impliedDepth_;
      Expr(var + 2, parts[k].second);
      for (std::size_t r = k + 1; r < parts.size(); ++r) Expr(parts[r].first, parts[r].second);
      DropEvents(first, [&](const std::string& n) { return n == name; });
      // The untyped form leaves one ImpliedDo event for the name. The typed form declares a
      // variable of its own, so nothing is left for the unit.
      if (var == parts[k].first) Event(name, EventKind::ImpliedDo, var);
      return true;
    }
    return false;
  }

  // Input or output items, with implied DO loops; the control variable of one in an I/O list
  // is a variable of the unit, set by the loop. In a DATA statement (`local`) it belongs to
  // the implied DO.
  void Items(std::size_t from, std::size_t to, bool set, bool local = false) {
    if (nesting_ >= kMaxNesting) return NamesUsed(from, std::min(to, t_.size()));
    ++nesting_;
    ItemsAt(from, to, set, local);
    --nesting_;
  }

  void ItemsAt(std::size_t from, std::size_t to, bool set, bool local) {
    for (auto [s, e] : Split(from, to)) {
      if (s < e && t_[s].kind == Tok::LParen && Match(s) == e - 1) {
        const auto each = [&](std::size_t is, std::size_t ie) { Items(is, ie, set, local); };
        if (local && ImpliedDo(s, e - 1, each)) continue;
        const auto inner = Split(s + 1, e - 1);
        auto loopVar = std::find_if(inner.begin(), inner.end(), [&](auto p) {
          return p.second - p.first >= 2 && t_[p.first].kind == Tok::Name && t_[p.first + 1].kind == Tok::Assign;
        });
        if (!local && loopVar != inner.end() && loopVar != inner.begin()) {
          LoopVariable(loopVar->first);
          for (auto it = loopVar; it != inner.end(); ++it) Expr(it == loopVar ? it->first + 2 : it->first, it->second);
          const std::size_t itemsEnd = loopVar->first - 1;
          Items(s + 1, itemsEnd, set);
          continue;
        }
      }
      if (set) {
        SetTarget(s, e);
      } else {
        Expr(s, e);
      }
    }
  }

  // ---- program units -----------------------------------------------------
  void OpenUnit(UnitKind kind, const std::string& name, std::size_t at) {
    DropEmptyImplicitMain();
    int host = -1;
    if (!stack_.empty()) {
      if (stack_.back().contains) {
        host = stack_.back().unit;
      } else {
        Problem(kMsgMissingEnd, prog_.units[static_cast<std::size_t>(stack_.back().unit)].loc, U().name);
        stack_.pop_back();
        if (!stack_.empty() && stack_.back().contains) host = stack_.back().unit;
      }
    }
    Unit& u = prog_.units.emplace_back();
    u.kind = kind;
    u.name = name;
    u.loc = L(at);
    u.host = host;
    u.top = top_;
    stack_.push_back({static_cast<int>(prog_.units.size()) - 1, false, false, false, prog_.findings.size()});
  }

  // Statements outside every unit make a main program without a PROGRAM statement.
  void EnsureUnit() {
    if (!stack_.empty()) return;
    OpenUnit(UnitKind::Program, "MAIN", 0);
    stack_.back().implicitMain = true;
  }

  // A main program without a PROGRAM statement exists only when it has executable statements:
  // when the next unit begins (or the file ends) after declarations alone, they are dropped
  // with a finding, and no main program is left behind.
  void DropEmptyImplicitMain() {
    if (stack_.empty()) return;
    const Open& top = stack_.back();
    const int index = top.unit;
    // The unit must also be the last in prog_.units: removing one from the middle would shift the
    // indices that hosts, findings and the stack hold.
    if (!top.implicitMain || top.executable || top.contains || index + 1 != static_cast<int>(prog_.units.size())) {
      return;
    }
    const Loc at = prog_.units.back().loc;
    // These findings stay, but without a unit; otherwise they would point to whichever unit takes
    // the index next.
    for (std::size_t f = top.findings; f < prog_.findings.size(); ++f) {
      if (prog_.findings[f].unit == index) prog_.findings[f].unit = -1;
    }
    // Its generic interfaces go with it: the next unit takes its index.
    for (const Unit::Generic& g : prog_.units.back().generics) genericAt_.erase(GenericKey(index, g.name));
    // Without this, Specific could write into the generics of a unit that has been removed.
    if (genericUnit_ == index) generic_ = -1;
    stack_.pop_back();
    prog_.units.pop_back();
    FindingAdd(prog_, kMsgOutsideUnit, top_, at, {}).unit = -1;
  }

  std::size_t SkipTypeSpec(std::size_t i) {
    if (IsName(i, "DOUBLE") && (IsName(i + 1, "PRECISION") || IsName(i + 1, "COMPLEX"))) ++i;
    const bool derived = IsName(i, "TYPE") || IsName(i, "CLASS");
    ++i;
    if (Is(i, Tok::LParen)) {
      const std::size_t close = Match(i);
      if (!derived) Expr(i + 1, close);
      // TYPE(name(k, n=len)): the type's name is no variable, its parameters are expressions.
      if (derived && Is(i + 1, Tok::Name) && Is(i + 2, Tok::LParen)) Expr(i + 3, Match(i + 2));
      i = close + 1;
    } else if (Is(i, Tok::Star)) {
      ++i;
      if (Is(i, Tok::LParen)) {
        i = Match(i) + 1;
      } else {
        ++i;
      }
    }
    return i;
  }

  // TYPE(POINT) is a type specification, while TYPE POINT and TYPE :: POINT start a definition.
  bool IsTypeSpec(std::size_t i) const {
    if (i >= t_.size() || t_[i].kind != Tok::Name) return false;
    if (In(kTypeWords, t_[i].text)) return true;
    return (t_[i].text == "TYPE" || t_[i].text == "CLASS") && Is(i + 1, Tok::LParen);
  }

  std::string TypeText(std::size_t from, std::size_t to) const {
    std::string s;
    for (std::size_t i = from; i < to && i < t_.size(); ++i) s += t_[i].text;
    if (s.rfind("DOUBLEPRECISION", 0) == 0 || s.rfind("DOUBLECOMPLEX", 0) == 0) s = "DOUBLE " + s.substr(6);
    return s;
  }

  // MODULE at `i` begins a separate module procedure's header, not a module: SUBROUTINE,
  // FUNCTION or another prefix follows, or a type and later FUNCTION (MODULE INTEGER FUNCTION f).
  bool ModuleIsPrefix(std::size_t i) const {
    if (IsName(i + 1, "SUBROUTINE") || IsName(i + 1, "FUNCTION")) return true;
    if (i + 1 < t_.size() && In(kPrefixWords, t_[i + 1].text)) return true;
    if (!IsTypeSpec(i + 1)) return false;
    for (std::size_t k = i + 2; k + 1 < t_.size(); ++k) {
      if (IsName(k, "FUNCTION") && Is(k + 1, Tok::Name)) return true;
    }
    return false;
  }

  bool TryHeader(std::size_t b) {
    std::size_t i = b;
    std::string type;
    bool typed = false;
    for (int round = 0; round < 6 && i < t_.size(); ++round) {
      if (t_[i].kind == Tok::Name && In(kPrefixWords, t_[i].text) &&
          !(t_[i].text == "MODULE" && !ModuleIsPrefix(i))) {
        ++i;
      } else if (!typed && IsTypeSpec(i)) {
        const std::size_t start = i;
        if (stack_.empty() || interfaceDepth_ > 0) {
          i = SkipTypeSpecQuiet(i);
        } else {
          i = SkipTypeSpec(i);
        }
        type = TypeText(start, i);
        typed = true;
      } else {
        break;
      }
    }
    if ((IsName(i, "SUBROUTINE") || IsName(i, "FUNCTION")) && Is(i + 1, Tok::Name)) {
      Header(i, type);
      return true;
    }
    if (i != b) return false;
    if (IsName(b, "PROGRAM") && Is(b + 1, Tok::Name)) {
      OpenUnit(UnitKind::Program, t_[b + 1].text, b + 1);
      return true;
    }
    if (IsName(b, "SUBMODULE") && Is(b + 1, Tok::LParen) && Is(b + 2, Tok::Name) && Is(Match(b + 1) + 1, Tok::Name)) {
      const std::size_t n = Match(b + 1) + 1;
      OpenUnit(UnitKind::Module, t_[n].text, n);
      U().submodule = true;
      U().parentModule = t_[b + 2].text;
      return true;
    }
    if (IsName(b, "MODULE") && IsName(b + 1, "PROCEDURE") && Is(b + 2, Tok::Name) && t_.size() == b + 3 &&
        interfaceDepth_ == 0 && !stack_.empty() && stack_.back().contains) {
      // The body of a separate module procedure: its interface is declared elsewhere.
      OpenUnit(UnitKind::Subroutine, t_[b + 2].text, b + 2);
      U().separateBody = true;
      return true;
    }
    if (IsName(b, "MODULE") && Is(b + 1, Tok::Name) && t_[b + 1].text != "PROCEDURE" && t_.size() == b + 2) {
      OpenUnit(UnitKind::Module, t_[b + 1].text, b + 1);
      return true;
    }
    const bool blockData = (IsName(b, "BLOCK") && IsName(b + 1, "DATA")) || IsName(b, "BLOCKDATA");
    if (blockData) {
      const std::size_t n = IsName(b, "BLOCKDATA") ? b + 1 : b + 2;
      OpenUnit(UnitKind::BlockData, Is(n, Tok::Name) ? t_[n].text : "BLOCKDATA", n < t_.size() ? n : b);
      return true;
    }
    return false;
  }

  std::size_t SkipTypeSpecQuiet(std::size_t i) const {
    if (IsName(i, "DOUBLE") && (IsName(i + 1, "PRECISION") || IsName(i + 1, "COMPLEX"))) ++i;
    ++i;
    if (Is(i, Tok::LParen)) return Match(i) + 1;
    if (Is(i, Tok::Star)) return Is(i + 1, Tok::LParen) ? Match(i + 1) + 1 : i + 2;
    return i;
  }

  void Header(std::size_t kw, const std::string& type) {
    const bool function = t_[kw].text == "FUNCTION";
    const std::string& name = t_[kw + 1].text;
    if (interfaceDepth_ > 0) {
      if (!stack_.empty()) {
        U().interfaces.push_back(name);
        Specific(name, kw + 1);
        InterfaceBodyHeader(name, kw + 2);
        // An interface body of a dummy argument declares a dummy procedure.
        const int dummy = U().DeclIndexOf(name);
        if (dummy >= 0 && U().decls[static_cast<std::size_t>(dummy)].dummy) {
          U().decls[static_cast<std::size_t>(dummy)].procedure = true;
        }
      }
      interfaceBody_ = true;
      return;
    }
    OpenUnit(function ? UnitKind::Function : UnitKind::Subroutine, name, kw + 1);
    Unit& u = U();
    std::size_t i = kw + 2;
    if (Is(i, Tok::LParen)) {
      const std::size_t close = Match(i);
      for (std::size_t k = i + 1; k < close && k < t_.size(); ++k) {
        if (t_[k].kind == Tok::Name) {
          u.dummies.push_back(t_[k].text);
          Decl& d = u.DeclFor(t_[k].text, L(k));
          d.dummy = true;
        } else if (t_[k].kind == Tok::Star) {
          u.dummies.emplace_back("*");
        }
      }
      i = close + 1;
    }
    for (std::size_t k = i; k < t_.size(); ++k) {
      if (IsName(k, "BIND")) u.bindC = true;
    }
    if (!function) return;
    u.result = name;
    std::size_t resultAt = kw + 1;
    for (; i < t_.size(); ++i) {
      if (IsName(i, "RESULT") && Is(i + 1, Tok::LParen) && Is(i + 2, Tok::Name)) {
        u.result = t_[i + 2].text;
        resultAt = i + 2;
      }
    }
    Decl& r = u.DeclFor(u.result, L(resultAt));
    if (!type.empty()) {
      r.type = prog_.names.Intern(type);
      r.declared = true;
    }
  }

  // Returns the construct or unit word of an END statement, or "?" when the
  // statement is not one.
  std::string EndWord(std::size_t b) const {
    // An empty string means a bare END, a word means END DO or ENDDO, and "?" means some other
    // statement.
    const std::string& w = t_[b].text;
    if (w == "END") {
      if (b + 1 >= t_.size() || t_[b + 1].kind != Tok::Name) return "";
      if (IsName(b + 1, "BLOCK") && IsName(b + 2, "DATA")) return "BLOCKDATA";
      return t_[b + 1].text;
    }
    // The remainder has to be a known word, so ENDFILE is not taken for an END and reaches the I/O
    // statements.
    if (w.size() > 3 && w.rfind("END", 0) == 0) {
      const std::string rest = w.substr(3);
      if (In(kEndConstructs, rest) || In(kEndUnits, rest)) return rest;
    }
    return "?";
  }

  void End(const std::string& word, std::size_t b) {
    if (!word.empty() && !In(kEndUnits, word)) return;  // end of a construct
    if (stack_.empty()) {
      Problem(kMsgStrayEnd, L(b));
      return;
    }
    Unit& u = U();
    u.hasEnd = true;
    u.endLoc = L(b);
    stack_.pop_back();
  }

  // ---- dispatch ----------------------------------------------------------
  bool IsAssignment(std::size_t b) const {
    // Steps over subscripts and components on the left, so A(I)%B(J) = X is recognised as well as
    // A = X. "=>" settles the matter at once.
    if (t_[b].kind != Tok::Name) return false;
    std::size_t i = b + 1;
    while (i < t_.size()) {
      if (t_[i].kind == Tok::LParen) {
        i = Match(i) + 1;
      } else if (t_[i].kind == Tok::Percent && Is(i + 1, Tok::Name)) {
        i += 2;
      } else {
        break;
      }
    }
    if (Is(i, Tok::Arrow)) return true;
    if (!Is(i, Tok::Assign)) return false;
    // A comma outside parentheses after "=" marks a loop written without blanks: DO10I = 1, N is
    // no assignment, while A = F(1, 2) is.
    for (std::size_t k = i + 1; k < t_.size(); ++k) {
      if (t_[k].kind == Tok::LParen) k = Match(k);
      else if (t_[k].kind == Tok::Comma) return false;
    }
    return true;
  }

  void Dispatch(std::size_t b) {
    if (b >= t_.size()) return;
    if (t_[b].kind != Tok::Name) {
      if (!stack_.empty()) Expr(b, t_.size());
      return;
    }
    const std::string& k = t_[b].text;
    // These two modes are tested first, because inside them the same words mean something else:
    // PROCEDURE in a type body is a binding, and a SUBROUTINE header in an interface opens no
    // unit.
    if (inType_) return TypeBodyStatement(b);
    if (interfaceDepth_ > 0) return InterfaceStatement(b);
    // Assignments come before keywords because Fortran reserves no words: DATA = 1 or IF(2) = 3
    // sets a variable.
    if (IsAssignment(b)) {
      EnsureUnit();
      ++U().statements;
      return Assignment(b);
    }
    // Headers and END come before EnsureUnit; otherwise a source that begins with PROGRAM would
    // first be given an implicit main program.
    if (TryHeader(b)) return;
    const std::string endWord = EndWord(b);
    if (endWord != "?") return End(endWord, b);
    if (k == "CONTAINS") {
      if (!stack_.empty()) stack_.back().contains = true;
      return;
    }
    if (k == "FORMAT" || k == "INCLUDE") return;
    EnsureUnit();
    ++U().statements;
    Keyword(b);
  }

  // Inside a derived type the procedure bindings refer to the procedures that implement them;
  // the bindings and the components of derived type tell what a call through a variable of
  // the type reaches.
  void TypeBodyStatement(std::size_t b) {
    if (EndWord(b) == "TYPE") {
      inType_ = false;
      return;
    }
    if (stack_.empty()) return;
    if (typeBody_ >= 0 && IsTypeSpec(b)) return Component(b);
    const std::string& k = t_[b].text;
    if (k != "PROCEDURE" && k != "GENERIC" && k != "FINAL") return;
    std::size_t i = b + 1;
    while (i < t_.size() && t_[i].kind != Tok::DColon) ++i;
    for (std::size_t n = i + 1; n < t_.size(); ++n) {
      if (t_[n].kind == Tok::Name) Event(t_[n].text, EventKind::Named, n);
    }
    if (typeBody_ >= 0 && k != "FINAL") BindingStatement(b, i);
  }

  Unit::TypeBody& TypeBody() { return U().typeBodies[static_cast<std::size_t>(typeBody_)]; }

  // TYPE(name) or CLASS(name) [, attributes] :: components.
  void Component(std::size_t b) {
    if (!Is(b + 1, Tok::LParen) || !Is(b + 2, Tok::Name)) return;
    const std::string& type = t_[b + 2].text;
    std::size_t i = SkipTypeSpecQuiet(b);
    for (std::size_t k = i; k < t_.size(); ++k) {
      if (t_[k].kind == Tok::DColon) i = k + 1;
    }
    for (auto [s, e] : Split(i, t_.size())) {
      if (s < e && t_[s].kind == Tok::Name) TypeBody().components.emplace_back(t_[s].text, type);
    }
  }

  // PROCEDURE [, attributes] [::] binding [=> procedure], ... or GENERIC [, attributes] ::
  // name => bindings; `colons` is where "::" stands (t_.size() when it does not). A PROCEDURE
  // statement with an interface names a deferred binding or a procedure pointer: no procedure
  // it reaches is known.
  void BindingStatement(std::size_t b, std::size_t colons) {
    const bool generic = t_[b].text == "GENERIC";
    if (Is(b + 1, Tok::LParen)) return;
    Unit::Binding attrs;
    attrs.generic = generic;
    for (std::size_t k = b + 1; k < colons; ++k) {
      attrs.nopass |= IsName(k, "NOPASS");
      if (IsName(k, "PASS") && Is(k + 1, Tok::LParen) && Is(k + 2, Tok::Name)) attrs.pass = t_[k + 2].text;
    }
    const std::size_t list = colons < t_.size() ? colons + 1 : b + 1;
    if (generic) {
      if (!Is(list, Tok::Name) || !Is(list + 1, Tok::Arrow)) return;  // OPERATOR(...), ASSIGNMENT(=)
      attrs.name = t_[list].text;
      for (std::size_t k = list + 2; k < t_.size(); ++k) {
        if (t_[k].kind == Tok::Name) attrs.targets.push_back(t_[k].text);
      }
      TypeBody().bindings.push_back(std::move(attrs));
      return;
    }
    for (auto [s, e] : Split(list, t_.size())) {
      if (s >= e || t_[s].kind != Tok::Name) continue;
      Unit::Binding binding = attrs;
      binding.name = t_[s].text;
      binding.targets.push_back(Is(s + 1, Tok::Arrow) && Is(s + 2, Tok::Name) ? t_[s + 2].text : t_[s].text);
      TypeBody().bindings.push_back(std::move(binding));
    }
  }

  bool IsInterfaceStart(std::size_t b) const {
    return IsName(b, "INTERFACE") || (IsName(b, "ABSTRACT") && IsName(b + 1, "INTERFACE"));
  }

  // INTERFACE name, where the name is no operator or assignment, opens a generic interface
  // of the unit; a second block of the same name adds to the first.
  void InterfaceStart(std::size_t b) {
    ++interfaceDepth_;
    // Stays -1 for unnamed, abstract, operator and assignment blocks, whose procedures Specific
    // then ignores.
    generic_ = -1;
    const std::size_t n = b + 1;
    if (!IsName(b, "INTERFACE") || !Is(n, Tok::Name)) return;
    if ((t_[n].text == "OPERATOR" || t_[n].text == "ASSIGNMENT") && Is(n + 1, Tok::LParen)) return;
    genericUnit_ = stack_.back().unit;
    auto& generics = U().generics;
    // try_emplace stores the index of the coming entry when the name is new and returns the old
    // index when it is not. An index is used, not a pointer, because the generics vector may grow.
    const auto [at, fresh] = genericAt_.try_emplace(GenericKey(genericUnit_, t_[n].text), static_cast<int>(generics.size()));
    if (fresh) generics.push_back({t_[n].text, L(n), {}});
    generic_ = at->second;
  }

  // The unit is part of the key, so the same generic name in two units stays apart: "3 SWAP" and
  // "5 SWAP".
  static std::string GenericKey(int unit, const std::string& name) { return std::to_string(unit) + " " + name; }

  // A procedure of the open generic interface (of the unit that opened it, even when a unit
  // statement inside the block began another one).
  void Specific(const std::string& name, std::size_t tok) {
    if (generic_ < 0) return;
    auto& generics = prog_.units[static_cast<std::size_t>(genericUnit_)].generics;
    generics[static_cast<std::size_t>(generic_)].specifics.emplace_back(name, L(tok));
  }

  void InterfaceEnd() {
    // All the block's state is reset together, so a body that was still open does not affect the
    // next interface block.
    --interfaceDepth_;
    interfaceBody_ = false;
    nestedInterfaces_ = 0;
    generic_ = -1;
  }

  void InterfaceStatement(std::size_t b) {
    const std::string endWord = EndWord(b);
    if (interfaceBody_) return InterfaceBodyStatement(b, endWord);
    if (endWord == "INTERFACE") return InterfaceEnd();
    // A header reaches Header, which records the procedure and marks its body as open.
    if (TryHeader(b)) return;
    std::size_t i = b;
    // MODULE PROCEDURE A, B and PROCEDURE A, B are read alike: each name becomes a Named event
    // and, in a generic block, one of its specifics.
    if (IsName(i, "MODULE")) ++i;
    if (IsName(i, "PROCEDURE") && !stack_.empty()) {
      for (std::size_t k = i + 1; k < t_.size(); ++k) {
        if (t_[k].kind != Tok::Name) continue;
        Event(t_[k].text, EventKind::Named, k);
        Specific(t_[k].text, k);
      }
    }
  }

  // The dummies of an interface body, in the parentheses at `open`.
  void InterfaceBodyHeader(const std::string& name, std::size_t open) {
    Unit::InterfaceBody body{name, {}, {}};
    for (std::size_t k = open + 1; Is(open, Tok::LParen) && k < Match(open) && k < t_.size(); ++k) {
      if (t_[k].kind == Tok::Name || t_[k].kind == Tok::Star) body.dummies.push_back(t_[k].text);
    }
    body.intents.assign(body.dummies.size(), Intent::Unknown);
    U().interfaceBodies.push_back(std::move(body));
  }

  // A type declaration with INTENT or VALUE, or an INTENT or VALUE statement, in an interface
  // body: the intents of its dummies.
  void InterfaceBodyIntents(std::size_t b) {
    if (U().interfaceBodies.empty()) return;
    Unit::InterfaceBody& body = U().interfaceBodies.back();
    Intent intent = Intent::Unknown;
    std::size_t i = b + 1;
    if (IsTypeSpec(b)) {
      for (i = SkipTypeSpecQuiet(b); Is(i, Tok::Comma) && Is(i + 1, Tok::Name); i += 2) {
        if (t_[i + 1].text == "INTENT") intent = IntentIn(i + 2);
        if (t_[i + 1].text == "VALUE") intent = ValueIntent(intent);
        if (Is(i + 2, Tok::LParen)) i = Match(i + 2) - 1;
      }
    } else if (IsName(b, "INTENT")) {
      intent = IntentIn(i);
      i = Is(i, Tok::LParen) ? Match(i) + 1 : t_.size();
    } else if (IsName(b, "VALUE")) {
      intent = Intent::In;
    }
    if (intent == Intent::Unknown) return;
    if (Is(i, Tok::DColon)) ++i;
    for (auto [s, e] : Split(i, t_.size())) {
      if (s >= e || t_[s].kind != Tok::Name) continue;
      auto at = std::find(body.dummies.begin(), body.dummies.end(), t_[s].text);
      if (at != body.dummies.end()) body.intents[static_cast<std::size_t>(at - body.dummies.begin())] = intent;
    }
  }

  // Inside an interface body only its end and its dummies' intents matter. The interface
  // blocks of its dummy procedures, with their own bodies, end before it does; an END
  // INTERFACE of the outer block with the body still open ends both.
  void InterfaceBodyStatement(std::size_t b, const std::string& endWord) {
    if (nestedInterfaces_ == 0 && endWord == "?" && !stack_.empty()) InterfaceBodyIntents(b);
    if (IsInterfaceStart(b)) {
      ++nestedInterfaces_;
    } else if (endWord == "INTERFACE") {
      if (nestedInterfaces_ == 0) return InterfaceEnd();
      --nestedInterfaces_;
    } else if (nestedInterfaces_ == 0 && endWord != "?" && (endWord.empty() || In(kEndUnits, endWord))) {
      interfaceBody_ = false;
    }
  }

  // Whether `name` is an array of the unit or of one of its hosts (parsed before it).
  bool ArrayInScope(const std::string& name) {
    for (int u = stack_.back().unit; u >= 0; u = prog_.units[static_cast<std::size_t>(u)].host) {
      // The innermost declaration decides, even if it is no array, because it hides the host's. A
      // dummy counts as an array here, which keeps an assignment to its element from being read as
      // a statement function.
      const Decl* d = prog_.units[static_cast<std::size_t>(u)].Find(name);
      if (d != nullptr) return d->array || d->dummy;
    }
    return false;
  }

  // NAME(A, B) = expression among the declarations, where NAME is no array of the unit or its
  // hosts: a statement function. Its dummy arguments are local to the statement; a type
  // statement that names one only gives it its type.
  bool StatementFunction(std::size_t b) {
    if (stack_.back().executable || !U().uses.empty()) return false;
    if (!Is(b + 1, Tok::LParen)) return false;
    const std::size_t close = Match(b + 1);
    if (!Is(close + 1, Tok::Assign) || ArrayInScope(t_[b].text)) return false;
    std::vector<std::string> args;
    for (std::size_t i = b + 2; i < close; ++i) {
      if (t_[i].kind == Tok::Name) args.push_back(t_[i].text);
      else if (t_[i].kind != Tok::Comma) return false;
    }
    U().stmtFunctions.try_emplace(t_[b].text, L(b));
    for (const std::string& a : args) {
      if (const int at = U().DeclIndexOf(a); at >= 0) U().decls[static_cast<std::size_t>(at)].stmtDummy = true;
    }
    const std::size_t first = U().events.size();
    Expr(close + 2, t_.size());
    DropEvents(first, [&](const std::string& n) { return std::find(args.begin(), args.end(), n) != args.end(); });
    return true;
  }

  // Removes the events from `first` on whose name `local` accepts: names local to a statement.
  // The events that stay keep their parents (an event's parent comes before it); an event
  // whose parent goes has none.
  template <typename Pred>
  void DropEvents(std::size_t first, Pred local) {
    auto& ev = U().events;
    std::vector<int> moved(ev.size() - first, -1);  // per event from `first`: its new index
    std::size_t kept = first;
    for (std::size_t i = first; i < ev.size(); ++i) {
      if (local(prog_.names.Text(ev[i].name))) continue;
      moved[i - first] = static_cast<int>(kept);
      if (kept != i) ev[kept] = std::move(ev[i]);
      int& parent = ev[kept].parent;
      if (parent >= static_cast<int>(first)) parent = moved[static_cast<std::size_t>(parent) - first];
      ++kept;
    }
    ev.resize(kept);
  }

  void Assignment(std::size_t b) {
    if (StatementFunction(b)) return;
    stack_.back().executable = true;
    const int set = SetEvent(b);
    std::size_t i = b + 1;
    while (i < t_.size() && t_[i].kind != Tok::Assign && t_[i].kind != Tok::Arrow) {
      if (t_[i].kind == Tok::LParen) {
        const std::size_t close = Match(i);
        Expr(i + 1, close);
        i = close + 1;
      } else {
        i += t_[i].kind == Tok::Percent ? 2 : 1;
      }
    }
    if (!Is(i, Tok::Arrow)) return Expr(i + 1, t_.size());
    U().events[static_cast<std::size_t>(set)].association = true;
    PointerTarget(i + 1);
  }

  void Keyword(std::size_t b) {
    const std::string& k = t_[b].text;
    if (!In(kSpecWords, k) && !IsTypeSpec(b)) stack_.back().executable = true;
    if (k == "IMPLICIT") return ImplicitStatement(b);
    if (k == "USE") return UseStatement(b);
    if (IsTypeSpec(b)) return Declaration(b);
    if ((k == "TYPE" || k == "CLASS") && (IsName(b + 1, "IS") || IsName(b + 1, "DEFAULT"))) return TypeGuard(b + 2);
    if (k == "TYPE") return TypeDefinition(b);
    if (k == "SELECT" || k == "SELECTCASE" || k == "SELECTTYPE") return Select(b);
    if (k == "CASE" || k == "RANK") return ParenExpr(b + 1);  // the rest is DEFAULT or a construct name
    if (k == "ERROR" && IsName(b + 1, "STOP")) return Expr(b + 2, t_.size());  // the stop code, QUIET=
    if (k == "EXIT" || k == "CYCLE") return;  // the rest is a construct name
    if (k == "ASSOCIATE") return Associate(b + 1);
    if (IsInterfaceStart(b)) return InterfaceStart(b);
    if (k == "CALL") return CallStatement(b + 1);
    if (k == "IF" || k == "ELSEIF" || (k == "ELSE" && IsName(b + 1, "IF"))) return IfStatement(k == "ELSE" ? b + 1 : b);
    if (k == "WHERE" || k == "FORALL" || k == "ELSEWHERE") return MaskStatement(b);
    if (k.rfind("DO", 0) == 0 && k != "DOUBLE") return DoStatement(b);
    if (k == "READ" || k == "WRITE" || k == "PRINT") {
      return IoStatement(b, k == "READ" ? Io::Read : k == "WRITE" ? Io::Write : Io::Print);
    }
    if (k == "OPEN" || k == "CLOSE" || k == "INQUIRE" || k == "REWIND" || k == "BACKSPACE" || k == "ENDFILE" ||
        k == "FLUSH" || k == "WAIT") {
      return ControlList(b + 1, k == "INQUIRE");
    }
    if (k == "ALLOCATE" || k == "DEALLOCATE" || k == "NULLIFY") return Allocation(b, k);
    if (SpecStatement(b)) return;
    if (k == "PROCEDURE") return ProcedureDeclaration(b);
    if (k == "ENTRY") return EntryStatement(b + 1);
    if (k == "SEQUENCE") return;
    // Fixed form written without blanks: CALLSUB(X), GOTO10.
    if (k.size() > 4 && k.rfind("CALL", 0) == 0) {
      t_[b].text.erase(0, 4);
      return CallStatement(b);
    }
    if (k.size() > 4 && k.rfind("GOTO", 0) == 0 && AllDigitsFrom(k, 4)) return;
    if (k.rfind("ASSIGN", 0) == 0) return AssignStatement(b);
    if (k == "GOTO" || k == "GO") {
      // Computed GO TO: the labels in parentheses, then the selector.
      std::size_t i = b + (k == "GO" ? 2 : 1);
      if (Is(i, Tok::LParen)) i = Match(i) + 1;
      return Expr(i, t_.size());
    }
    Expr(b + 1, t_.size());
  }

  // IMPLICIT NONE, or IMPLICIT type (letters), ...: the last parentheses of
  // each item hold the letters, what comes before them is the type.
  void ImplicitStatement(std::size_t b) {
    if (IsName(b + 1, "NONE")) {
      U().implicitNone = true;
      return;
    }
    for (auto [s, e] : Split(b + 1, t_.size())) {
      std::size_t open = e;
      for (std::size_t i = s; i < e; ++i) {
        if (t_[i].kind == Tok::LParen) {
          open = i;
          i = Match(i);
        }
      }
      if (open >= e || open == s) continue;
      const std::string type = TypeText(s, open);
      for (std::size_t i = open + 1; i < e; ++i) {
        if (t_[i].kind != Tok::Name || t_[i].text.size() != 1) continue;
        const char first = t_[i].text[0];
        char last = first;
        if (Is(i + 1, Tok::Op) && t_[i + 1].text == "-" && Is(i + 2, Tok::Name) && t_[i + 2].text.size() == 1) {
          last = t_[i + 2].text[0];
          i += 2;
        }
        for (char c = first; c >= 'A' && c <= last && c <= 'Z'; ++c) {
          U().implicitTypes.resize(26);
          U().implicitTypes[static_cast<std::size_t>(c - 'A')] = type;
        }
      }
    }
  }

  // ASSIGN label TO name, which sets the name; without blanks in fixed form one word
  // (ASSIGN10TOLAB) or the label apart from TOLAB.
  void AssignStatement(std::size_t b) {
    std::string rest = t_[b].text.substr(6);
    std::size_t at = b;
    if (rest.empty() && Is(b + 1, Tok::Number)) {
      at = b + 2;
      rest = IsName(at, "TO") && Is(at + 1, Tok::Name) ? "TO" + t_[++at].text : at < t_.size() ? t_[at].text : "";
    } else {
      const std::size_t letters = rest.find_first_not_of("0123456789");
      rest = letters == 0 || letters == std::string::npos ? "" : rest.substr(letters);
    }
    if (rest.size() > 2 && rest.rfind("TO", 0) == 0 && t_.size() == at + 1) {
      Event(rest.substr(2), EventKind::Set, at);
      return;
    }
    Expr(b + 1, t_.size());  // a variable named ASSIGN...
  }

  static bool AllDigitsFrom(const std::string& s, std::size_t from) {
    return s.find_first_not_of("0123456789", from) == std::string::npos;
  }

  // The expression in the parentheses at `i`, if any.
  void ParenExpr(std::size_t i) {
    if (Is(i, Tok::LParen)) Expr(i + 1, Match(i));
  }

  // SELECT CASE (expression), SELECT TYPE ([name =>] selector), SELECT RANK ([name =>]
  // selector): the name is a local of the construct, as in ASSOCIATE.
  void Select(std::size_t b) {
    const std::string& k = t_[b].text;
    if (k == "SELECTTYPE" || IsName(b + 1, "TYPE") || IsName(b + 1, "RANK")) {
      return Associate(k == "SELECT" ? b + 2 : b + 1);
    }
    ParenExpr(k == "SELECT" ? b + 2 : b + 1);
  }

  // The parentheses at `open` of TYPE IS (type) or CLASS IS (type): an intrinsic type, whose
  // kind and length are expressions, or a derived type, whose name is no variable but whose
  // type parameters are expressions. A construct name may follow.
  void TypeGuard(std::size_t open) {
    if (!Is(open, Tok::LParen)) return;  // CLASS DEFAULT
    const std::size_t type = open + 1;
    if (IsTypeSpec(type)) {
      SkipTypeSpec(type);
    } else if (Is(type, Tok::Name)) {
      ParenExpr(type + 1);
    }
  }

  // ENTRY name [(dummies)] [RESULT (r)]: another name of the procedure; its dummies are
  // dummies of the unit (a name may be a dummy of one entry only) and in a function the
  // name, or its RESULT variable, is another result.
  void EntryStatement(std::size_t i) {
    if (!Is(i, Tok::Name) || stack_.empty()) return;
    Unit& u = U();
    std::size_t resultAt = i;
    std::size_t k = i + 1;
    if (Is(k, Tok::LParen)) {
      const std::size_t close = Match(k);
      for (std::size_t a = k + 1; a < close && a < t_.size(); ++a) {
        if (t_[a].kind == Tok::Name) u.DeclFor(t_[a].text, L(a)).dummy = true;
      }
      k = close + 1;
    }
    if (IsName(k, "RESULT") && Is(k + 1, Tok::LParen) && Is(k + 2, Tok::Name)) resultAt = k + 2;
    if (u.kind != UnitKind::Function) {
      u.entries.emplace_back(t_[i].text, "");
      return;
    }
    u.entries.emplace_back(t_[i].text, t_[resultAt].text);
    u.DeclFor(t_[resultAt].text, L(resultAt));
  }

  // ASSOCIATE (name => expression, ...): each name is a local of the block.
  void Associate(std::size_t open) {
    if (!Is(open, Tok::LParen)) return;
    for (auto [s, e] : Split(open + 1, Match(open))) {
      if (e - s >= 2 && t_[s].kind == Tok::Name && t_[s + 1].kind == Tok::Arrow) {
        Decl& d = U().DeclFor(t_[s].text, L(s));
        d.declared = true;
        d.initialized = true;
        d.type = prog_.names.Intern("(associate)");
        Event(t_[s].text, EventKind::Declared, s);
        Expr(s + 2, e);
      } else {
        Expr(s, e);
      }
    }
  }

  void UseStatement(std::size_t b) {
    std::size_t i = b + 1;
    while (Is(i, Tok::Comma) || IsName(i, "INTRINSIC") || IsName(i, "NON_INTRINSIC") || Is(i, Tok::DColon)) ++i;
    if (!Is(i, Tok::Name)) return;
    Unit::Use use{t_[i].text, L(i), IsName(i + 2, "ONLY") && Is(i + 3, Tok::Colon), {}, {}};
    for (std::size_t k = i + 1; k + 2 < t_.size(); ++k) {
      if (t_[k].kind == Tok::Name && t_[k + 1].kind == Tok::Arrow && t_[k + 2].kind == Tok::Name) {
        use.renames.emplace_back(t_[k].text, t_[k + 2].text);
      }
    }
    if (use.only) {
      // ONLY: a, b => c, OPERATOR(.x.): the names that stand alone.
      for (auto [s, e] : Split(i + 4, t_.size())) {
        if (e == s + 1 && t_[s].kind == Tok::Name) use.names.push_back(t_[s].text);
      }
      std::sort(use.names.begin(), use.names.end());
    }
    U().uses.push_back(std::move(use));
  }

  void TypeDefinition(std::size_t b) {
    std::size_t i = b + 1;
    std::size_t nameAt = t_.size();
    for (; i < t_.size(); ++i) {
      if (t_[i].kind == Tok::LParen) i = Match(i);
      else if (t_[i].kind == Tok::Name) nameAt = i;
    }
    typeBody_ = -1;
    if (nameAt < t_.size()) {
      U().types.emplace_back(t_[nameAt].text, L(nameAt));
      U().typeBodies.emplace_back();
      typeBody_ = static_cast<int>(U().typeBodies.size()) - 1;
      for (std::size_t k = b + 1; k + 2 < nameAt; ++k) {
        if (IsName(k, "EXTENDS") && Is(k + 1, Tok::LParen) && Is(k + 2, Tok::Name)) {
          U().typeBodies.back().parent = t_[k + 2].text;
        }
      }
    }
    inType_ = true;
  }

  void CallStatement(std::size_t i) {
    if (!Is(i, Tok::Name)) return Expr(i, t_.size());
    if (Is(i + 1, Tok::Percent) || (Is(i + 1, Tok::LParen) && Is(Match(i + 1) + 1, Tok::Percent))) {
      return BoundCall(i);
    }
    if (Is(i + 1, Tok::LParen)) {
      NameParen(i, t_.size(), EventKind::Called, -1);
    } else {
      Event(t_[i].text, EventKind::Called, i, 0);
    }
  }

  // CALL var[(subscripts)]%comp[(subscripts)]...%binding[(arguments)]: the variable is
  // referenced, subscripts are expressions, and the arguments belong to a Bound event that
  // names the components and the binding.
  void BoundCall(std::size_t i) {
    Event(t_[i].text, EventKind::Used, i);
    std::string path;
    std::size_t last = i;
    std::size_t k = i + 1;
    while (k < t_.size()) {
      if (Is(k, Tok::LParen) && Is(Match(k) + 1, Tok::Percent)) {
        Expr(k + 1, Match(k));
        k = Match(k) + 1;
      } else if (Is(k, Tok::Percent) && Is(k + 1, Tok::Name)) {
        path += (path.empty() ? "" : "%") + t_[k + 1].text;
        last = k + 1;
        k += 2;
      } else {
        break;
      }
    }
    if (path.empty()) return Expr(k, t_.size());
    const std::size_t close = Is(k, Tok::LParen) ? Match(k) : k;
    const auto parts = Is(k, Tok::LParen) ? Split(k + 1, close) : decltype(Split(k, k)){};
    const int bound = Event(t_[i].text, EventKind::Bound, last, Is(k, Tok::LParen) ? CountArgs(parts, k, close) : 0);
    U().events[static_cast<std::size_t>(bound)].word = Word(path);
    Args(parts, bound);
    if (close + 1 < t_.size()) Expr(close + 1, t_.size());
  }

  void IfStatement(std::size_t b) {
    if (!Is(b + 1, Tok::LParen)) return Expr(b + 1, t_.size());
    const std::size_t close = Match(b + 1);
    Expr(b + 2, close);
    const std::size_t next = close + 1;
    // A block IF and an arithmetic IF with labels end here. What follows a logical IF goes through
    // Dispatch like a statement of its own.
    if (next >= t_.size() || IsName(next, "THEN") || t_[next].kind == Tok::Number) return;
    Dispatch(next);
  }

  void MaskStatement(std::size_t b) {
    // Serves WHERE, FORALL, DO WHILE and DO CONCURRENT. A part such as "I = 1:N" sets a loop
    // index, other parts are read as conditions, and a statement after the parentheses is
    // dispatched.
    std::size_t i = b + 1;
    if (IsName(i, "WHERE")) ++i;
    if (!Is(i, Tok::LParen)) return;
    const std::size_t close = Match(i);
    for (auto [s, e] : Split(i + 1, close)) {
      if (e - s >= 2 && t_[s].kind == Tok::Name && t_[s + 1].kind == Tok::Assign) {
        LoopVariable(s);
        Expr(s + 2, e);
      } else {
        Expr(s, e);
      }
    }
    if (close + 1 < t_.size()) Dispatch(close + 1);
  }

  void DoStatement(std::size_t b) {
    const std::string& k = t_[b].text;
    std::size_t i = b + 1;
    if (k != "DO") {
      // Fixed form without blanks: DO10I = 1, N or DOWHILE(...)
      if (k == "DOWHILE") return Expr(i, t_.size());
      // In DO10I the digits after DO are the label and the rest, I, is the loop variable.
      std::size_t d = 2;
      while (d < k.size() && k[d] >= '0' && k[d] <= '9') ++d;
      if (d < k.size() && Is(i, Tok::Assign)) {
        Event(k.substr(d), EventKind::Set, b);
        Event(k.substr(d), EventKind::Used, b);
        return Expr(i + 1, t_.size());
      }
      return Expr(b, t_.size());
    }
    // The label and the comma after it are optional: DO 10, I = 1, N.
    if (Is(i, Tok::Number)) ++i;
    if (Is(i, Tok::Comma)) ++i;
    if (IsName(i, "WHILE") || IsName(i, "CONCURRENT")) return MaskStatement(i);
    if (Is(i, Tok::Name) && Is(i + 1, Tok::Assign)) LoopVariable(i);
    if (Is(i, Tok::Name) && Is(i + 1, Tok::Assign)) Expr(i + 2, t_.size());
  }

  void IoStatement(std::size_t b, Io io) {
    const bool read = io == Io::Read;
    std::size_t i = b + 1;
    if (Is(i, Tok::LParen)) {
      const std::size_t close = Match(i);
      ControlSpecifiers(i, close, false, io);
      return Items(close + 1, t_.size(), read);
    }
    // PRINT fmt, items or READ fmt, items
    const auto parts = Split(i, t_.size());
    if (parts.empty()) return;
    FormatOrGroup(parts.front().first, parts.front().second, io);
    if (parts.size() > 1) Items(parts[1].first, t_.size(), read);
  }

  // The unit of an I/O statement. A WRITE's may be a character variable, an internal file that
  // receives the output: which it is, only the name's declaration tells.
  void IoUnit(std::size_t s, std::size_t e, Io io) {
    if (io != Io::Write || !Is(s, Tok::Name)) return Expr(s, e);
    if (Is(s + 1, Tok::LParen) && Match(s + 1) == e - 1) {
      NameParen(s, e, EventKind::WriteUnit, -1);
      return;
    }
    Event(t_[s].text, EventKind::WriteUnit, s);
    Expr(s + 1, e);
  }

  // The format or namelist group of an I/O statement: a name alone may be either; a READ of a
  // group sets its members, which only the name's declaration tells.
  void FormatOrGroup(std::size_t s, std::size_t e, Io io) {
    if (e != s + 1 || !Is(s, Tok::Name)) return Expr(s, e);
    Event(t_[s].text, io == Io::Read ? EventKind::ReadFormat : EventKind::Used, s);
  }

  void ControlList(std::size_t i, bool inquire) {
    if (!Is(i, Tok::LParen)) return Expr(i, t_.size());
    const std::size_t close = Match(i);
    ControlSpecifiers(i, close, inquire, Io::Other);
    Items(close + 1, t_.size(), false);
  }

  // The specifiers of an I/O or file statement; the first without a keyword is the unit, the
  // second (of a READ or WRITE) the format or namelist group.
  void ControlSpecifiers(std::size_t open, std::size_t close, bool inquire, Io io) {
    static constexpr std::array<std::string_view, 5> kOut{{"IOSTAT", "IOMSG", "SIZE", "NEWUNIT", "IOLENGTH"}};
    std::size_t positional = 0;
    for (auto [s, e] : Split(open + 1, close)) {
      if (e - s >= 2 && t_[s].kind == Tok::Name && t_[s + 1].kind == Tok::Assign) {
        const std::string& keyword = t_[s].text;
        const bool out = In(kOut, keyword) || (inquire && keyword != "UNIT" && keyword != "FILE" && keyword != "ID");
        if (keyword == "UNIT") {
          IoUnit(s + 2, e, io);
        } else if (keyword == "NML") {
          FormatOrGroup(s + 2, e, io);
        } else if (out) {
          SetTarget(s + 2, e);
        } else {
          Expr(s + 2, e);
        }
      } else if (positional++ == 0) {
        IoUnit(s, e, io);
      } else if (positional == 2 && io != Io::Other) {
        FormatOrGroup(s, e, io);
      } else {
        Expr(s, e);
      }
    }
  }

  void Allocation(std::size_t b, const std::string& k) {
    if (!Is(b + 1, Tok::LParen)) return;
    const std::size_t close = Match(b + 1);
    std::size_t from = b + 2;
    for (std::size_t i = from; i < close; ++i) {
      if (t_[i].kind == Tok::DColon) from = i + 1;  // ALLOCATE (type :: names): the type is no name
    }
    for (auto [s, e] : Split(from, close)) {
      if (e - s >= 2 && t_[s].kind == Tok::Name && t_[s + 1].kind == Tok::Assign) {
        if (t_[s].text == "STAT" || t_[s].text == "ERRMSG") {
          SetTarget(s + 2, e);
        } else {
          Expr(s + 2, e);
        }
      } else if (k == "DEALLOCATE") {
        Expr(s, e);
      } else {
        SetTarget(s, e);
      }
    }
  }

  // ---- declarations ------------------------------------------------------
  struct Attrs {
    bool array = false, parameter = false, external = false, intrinsic = false, optional = false;
    bool pointer = false, allocatable = false;
    const char* access = nullptr;  // "PUBLIC" or "PRIVATE" when the statement says so
    Intent intent = Intent::Unknown;
  };

  // The intent that INTENT(...) at `open` gives: IN, OUT, INOUT or IN OUT.
  Intent IntentIn(std::size_t open) const {
    if (!Is(open, Tok::LParen)) return Intent::Unknown;
    std::string words;
    for (std::size_t i = open + 1; i < Match(open) && i < t_.size(); ++i) words += t_[i].text;
    if (words == "IN") return Intent::In;
    if (words == "OUT") return Intent::Out;
    return words == "INOUT" ? Intent::InOut : Intent::Unknown;
  }

  // A dummy passed by VALUE is a copy: the procedure cannot change the actual argument.
  static Intent ValueIntent(Intent intent) { return intent == Intent::Unknown ? Intent::In : intent; }

  void Declaration(std::size_t b) {
    std::size_t i = SkipTypeSpec(b);
    const std::string type = TypeText(b, i);
    Attrs a;
    while (Is(i, Tok::Comma) && Is(i + 1, Tok::Name)) {
      const std::string& w = t_[i + 1].text;
      a.array |= w == "DIMENSION" || w == "ALLOCATABLE";
      a.allocatable |= w == "ALLOCATABLE";
      a.parameter |= w == "PARAMETER";
      a.external |= w == "EXTERNAL";
      a.intrinsic |= w == "INTRINSIC";
      a.optional |= w == "OPTIONAL";
      a.pointer |= w == "POINTER";
      if (w == "INTENT") a.intent = IntentIn(i + 2);
      if (w == "VALUE") a.intent = ValueIntent(a.intent);
      if (w == "PUBLIC" || w == "PRIVATE") a.access = w == "PUBLIC" ? "PUBLIC" : "PRIVATE";
      i += 2;
      if (Is(i, Tok::LParen)) {
        const std::size_t close = Match(i);
        if (w == "DIMENSION") Expr(i + 1, close);
        i = close + 1;
      }
    }
    if (Is(i, Tok::DColon)) ++i;
    EntityList(i, t_.size(), type, a);
  }

  void EntityList(std::size_t from, std::size_t to, const std::string& type, const Attrs& a) {
    for (auto [s, e] : Split(from, to)) {
      if (s >= e || t_[s].kind != Tok::Name) continue;
      Decl& d = U().DeclFor(t_[s].text, L(s));
      if (!d.declared && !d.dummy) d.loc = L(s);
      d.declared = true;
      if (!type.empty()) d.type = prog_.names.Intern(type);
      d.array |= a.array;
      d.parameter |= a.parameter;
      d.external |= a.external;
      d.intrinsic |= a.intrinsic;
      d.optional |= a.optional;
      d.pointer |= a.pointer || a.allocatable;
      if (a.intent != Intent::Unknown) d.intent = a.intent;
      d.isPointer |= a.pointer;
      if (a.access != nullptr) (a.access[1] == 'U' ? U().publicNames : U().privateNames).insert(t_[s].text);
      Event(t_[s].text, EventKind::Declared, s);
      std::size_t i = s + 1;
      if (Is(i, Tok::LParen)) {
        const std::size_t close = Match(i);
        U().DeclFor(t_[s].text, L(s)).array = true;
        Expr(i + 1, close);
        i = close + 1;
      }
      if (Is(i, Tok::Star)) {
        ++i;
        if (Is(i, Tok::LParen)) {
          const std::size_t close = Match(i);
          Expr(i + 1, close);
          i = close + 1;
        } else {
          ++i;
        }
      }
      if (Is(i, Tok::Assign) || Is(i, Tok::Arrow) || Is(i, Tok::Slash)) {
        U().DeclFor(t_[s].text, L(s)).initialized = true;
        Expr(i + 1, e);
      }
    }
  }

  // Statements that only declare or qualify names. Returns false for any
  // other statement.
  bool SpecStatement(std::size_t b) {
    const std::string& k = t_[b].text;
    std::size_t i = b + 1;
    if (k == "DIMENSION" || k == "ALLOCATABLE" || k == "POINTER" || k == "TARGET") {
      if (Is(i, Tok::DColon)) ++i;
      Attrs a;
      a.array = k != "TARGET" && k != "POINTER";
      a.pointer = k == "POINTER";
      a.allocatable = k == "ALLOCATABLE";
      EntityList(i, t_.size(), "", a);
      return true;
    }
    if (k == "PARAMETER") {
      if (!Is(i, Tok::LParen)) return true;
      for (auto [s, e] : Split(i + 1, Match(i))) {
        if (s >= e || t_[s].kind != Tok::Name) continue;
        Decl& d = U().DeclFor(t_[s].text, L(s));
        d.parameter = true;
        d.initialized = true;
        Event(t_[s].text, EventKind::Declared, s);
        Expr(s + 2, e);
      }
      return true;
    }
    if (k == "COMMON") {
      CommonStatement(i);
      return true;
    }
    if (k == "DATA") {
      DataStatement(i);
      return true;
    }
    if (k == "NAMELIST") {
      NamelistStatement(i);
      return true;
    }
    if (k == "EQUIVALENCE") {
      for (std::size_t n = i; n < t_.size(); ++n) {
        if (t_[n].kind != Tok::Name) continue;
        U().DeclFor(t_[n].text, L(n)).initialized = true;
        Event(t_[n].text, EventKind::Used, n);
        if (Is(n + 1, Tok::LParen)) n = Match(n + 1);
      }
      return true;
    }
    if (k == "EXTERNAL" || k == "INTRINSIC" || k == "OPTIONAL") {
      if (Is(i, Tok::DColon)) ++i;
      for (std::size_t n = i; n < t_.size(); ++n) {
        if (t_[n].kind != Tok::Name) continue;
        Decl& d = U().DeclFor(t_[n].text, L(n));
        d.external |= k == "EXTERNAL";
        d.intrinsic |= k == "INTRINSIC";
        d.optional |= k == "OPTIONAL";
        if (k == "EXTERNAL") Event(t_[n].text, EventKind::Named, n);
      }
      return true;
    }
    if (k == "PRIVATE" && i >= t_.size()) U().privateDefault = true;
    if ((k == "PRIVATE" || k == "PUBLIC") && i < t_.size()) AccessStatement(b);
    if (k == "INTENT" || k == "VALUE") IntentStatement(b);
    static constexpr std::array<std::string_view, 11> kQuiet{{"INTENT", "SAVE", "PUBLIC", "PRIVATE", "VALUE",
                                                              "VOLATILE", "PROTECTED", "ASYNCHRONOUS",
                                                              "CONTIGUOUS", "BIND", "ENUMERATOR"}};
    return In(kQuiet, k);
  }

  // PRIVATE [::] names or PUBLIC [::] names (operators and assignment left out).
  void AccessStatement(std::size_t b) {
    auto& names = t_[b].text == "PRIVATE" ? U().privateNames : U().publicNames;
    for (auto [s, e] : Split(Is(b + 1, Tok::DColon) ? b + 2 : b + 1, t_.size())) {
      if (e == s + 1 && t_[s].kind == Tok::Name) names.insert(t_[s].text);
    }
  }

  // INTENT(...) [::] names and VALUE [::] names: what the procedure does with its dummies.
  void IntentStatement(std::size_t b) {
    const bool value = t_[b].text == "VALUE";
    std::size_t i = b + 1;
    if (!value) i = Is(i, Tok::LParen) ? Match(i) + 1 : t_.size();
    for (; i < t_.size(); ++i) {
      if (t_[i].kind != Tok::Name) continue;
      const int at = U().DeclIndexOf(t_[i].text);
      if (at < 0) continue;
      Intent& intent = U().decls[static_cast<std::size_t>(at)].intent;
      intent = value ? ValueIntent(intent) : IntentIn(b + 1);
    }
  }

  // PROCEDURE (interface), attributes :: name [=> target], ...: procedure pointers and dummy
  // procedures, called through the name but defined nowhere under it.
  void ProcedureDeclaration(std::size_t b) {
    std::size_t i = b + 1;
    std::unordered_set<std::string>* access = nullptr;  // the names of PUBLIC or PRIVATE, when an attribute
    while (i < t_.size() && t_[i].kind != Tok::DColon) {
      if (t_[i].kind == Tok::LParen) i = Match(i);
      if (Is(i, Tok::Comma) && (IsName(i + 1, "PUBLIC") || IsName(i + 1, "PRIVATE"))) {
        access = t_[i + 1].text == "PUBLIC" ? &U().publicNames : &U().privateNames;
      }
      ++i;
    }
    if (i >= t_.size()) return;
    for (auto [s, e] : Split(i + 1, t_.size())) {
      if (s >= e || t_[s].kind != Tok::Name) continue;
      if (access != nullptr) access->insert(t_[s].text);
      Decl& d = U().DeclFor(t_[s].text, L(s));
      d.declared = true;
      d.procedure = true;
      Event(t_[s].text, EventKind::Declared, s);
      if (Is(s + 1, Tok::Arrow)) Expr(s + 2, e);
    }
  }

  // NAMELIST /group/ names [[,] /group/ names]...: each group is a name of the unit, and its
  // members are references to variables that the unit sees (its own, its hosts', used ones).
  // A group named again gets more members.
  void NamelistStatement(std::size_t i) {
    std::vector<std::string>* members = nullptr;
    for (; i < t_.size(); ++i) {
      if (t_[i].kind == Tok::Slash && Is(i + 1, Tok::Name) && Is(i + 2, Tok::Slash)) {
        const std::string& group = t_[i + 1].text;
        Decl& d = U().DeclFor(group, L(i + 1));
        d.declared = true;
        d.namelist = true;
        d.type = prog_.names.Intern("NAMELIST");
        Event(group, EventKind::Declared, i + 1);
        members = &U().namelists[group];
        i += 2;
      } else if (t_[i].kind == Tok::Name && members != nullptr) {
        members->push_back(t_[i].text);
        Event(t_[i].text, EventKind::Used, i);
      }
    }
  }

  void CommonStatement(std::size_t i) {
    std::string block;
    while (i < t_.size()) {
      if (t_[i].kind == Tok::Slash || (t_[i].kind == Tok::Op && t_[i].text == "//")) {
        if (t_[i].text == "//") {
          block.clear();
          ++i;
          continue;
        }
        if (Is(i + 1, Tok::Name) && Is(i + 2, Tok::Slash)) {
          block = t_[i + 1].text;
          U().commons.emplace_back(block, L(i + 1));
          i += 3;
          continue;
        }
        block.clear();
        i += Is(i + 1, Tok::Slash) ? 2 : 1;
        continue;
      }
      if (t_[i].kind == Tok::Name) {
        Decl& d = U().DeclFor(t_[i].text, L(i));
        d.common = true;
        Event(t_[i].text, EventKind::Declared, i);
        if (Is(i + 1, Tok::LParen)) {
          const std::size_t close = Match(i + 1);
          U().DeclFor(t_[i].text, L(i)).array = true;
          Expr(i + 2, close);
          i = close;
        }
      }
      ++i;
    }
  }

  void DataStatement(std::size_t i) {
    while (i < t_.size()) {
      std::size_t slash = i;
      while (slash < t_.size() && t_[slash].kind != Tok::Slash) {
        // A slash inside parentheses is a division, not the start of the values.
        if (t_[slash].kind == Tok::LParen) slash = Match(slash);
        ++slash;
      }
      slash = std::min(slash, t_.size());
      for (auto [s, e] : Split(i, slash)) {
        if (s < e && t_[s].kind == Tok::Name) U().DeclFor(t_[s].text, L(s)).initialized = true;
      }
      // Sets the objects before the values are read; the last argument makes the control variables
      // local to their implied DO loops.
      Items(i, slash, true, true);
      std::size_t close = slash + 1;
      while (close < t_.size() && t_[close].kind != Tok::Slash) ++close;
      // Values may be named constants, which count as used.
      Expr(slash + 1, close);
      i = close + 1;
      // The comma between two groups is optional: DATA A /1/, B /2/ takes two rounds.
      if (Is(i, Tok::Comma)) ++i;
    }
  }

  Program& prog_;
  std::uint32_t top_;
  std::uint32_t topIndex_;
  const Statement* st_ = nullptr;
  std::vector<std::size_t> match_;
  std::vector<Token> t_;
  std::vector<Open> stack_;
  int interfaceDepth_ = 0;
  static constexpr int kImpliedDepthMax = 64;
  int impliedDepth_ = 0;  // implied DO loops being read, one inside the other
  bool interfaceBody_ = false;
  int nestedInterfaces_ = 0;  // interface blocks open inside the current interface body
  int generic_ = -1;          // the generic interface being read, -1 when none
  int genericUnit_ = -1;      // the unit it belongs to
  std::unordered_map<std::string, int> genericAt_;  // "unit NAME" -> index in the unit's generics
  bool inType_ = false;
  int typeBody_ = -1;  // the unit's type body being read, -1 when its name was not found
};

}  // namespace

void ParseSource(Program& prog, std::uint32_t topIndex, const ScanResult& scan) {
  const std::size_t first = prog.units.size();
  Parser(prog, topIndex).Run(scan);
  // The file's units are complete: their lists give back what they reserved while growing.
  for (std::size_t u = first; u < prog.units.size(); ++u) {
    Unit& unit = prog.units[u];
    unit.events.shrink_to_fit();
    unit.decls.shrink_to_fit();
    unit.words.shrink_to_fit();
  }
}

}  // namespace brask
