#include "tokens.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/text_case.h"

namespace brask {

namespace {

bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$'; }

// A dotted operator or logical constant (".AND.", ".TRUE.") starting at i.
std::size_t DottedLength(std::string_view s, std::size_t i) {
  std::size_t k = i + 1;
  while (k < s.size() && IsAlpha(s[k])) ++k;
  if (k > i + 1 && k < s.size() && s[k] == '.') return k + 1 - i;
  return 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

// The dotted operators and logical constants that fixed form may write with blanks inside.
constexpr std::array<std::string_view, 14> kDottedWords{
    {"AND", "OR", "NOT", "EQV", "NEQV", "EQ", "NE", "LT", "LE", "GT", "GE", "TRUE", "FALSE", "XOR"}};

// Fixed form: a dotted operator written with blanks (". EQ.", ".AND ."), its length in the
// text and its letters; 0 when there is none at i.
std::size_t SpacedDottedLength(std::string_view s, std::size_t i, std::string& letters) {
  letters.clear();
  std::size_t k = i + 1;
  while (k < s.size() && (IsBlank(s[k]) || IsAlpha(s[k])) && letters.size() <= 5) {
    if (IsAlpha(s[k])) letters.push_back(TextUpper(s[k]));
    ++k;
  }
  if (k >= s.size() || s[k] != '.') return 0;
  if (std::find(kDottedWords.begin(), kDottedWords.end(), letters) == kDottedWords.end()) return 0;
  return k + 1 - i;
}

// Statement keywords that fixed form may write with blanks inside or between their words
// ("GO TO", "END IF", "DOUBLE PRECISION", "E N D D O").
constexpr std::array<std::string_view, 29> kFixedKeywords{
    {"BLOCKDATA", "CALL", "CONTINUE", "DOUBLECOMPLEX", "DOUBLEPRECISION", "ELSEIF", "ELSEWHERE", "END",
     "ENDASSOCIATE", "ENDBLOCK", "ENDBLOCKDATA", "ENDCRITICAL", "ENDDO", "ENDFILE", "ENDFORALL", "ENDFUNCTION",
     "ENDIF", "ENDINTERFACE", "ENDMODULE", "ENDPROGRAM", "ENDSELECT", "ENDSUBMODULE", "ENDSUBROUTINE", "ENDTYPE",
     "ENDWHERE", "GOTO", "RETURN", "SELECTCASE", "SELECTTYPE"}};

// Statements whose first word may be followed by a name and "=" without being assignments.
constexpr std::array<std::string_view, 10> kNotAssignmentHeads{
    {"DO", "INTEGER", "REAL", "DOUBLE", "DOUBLEPRECISION", "COMPLEX", "LOGICAL", "CHARACTER", "PARAMETER", "DATA"}};

// Statements that list names after their first word, type and length.
constexpr std::array<std::string_view, 12> kEntityHeads{{"INTEGER", "REAL", "DOUBLEPRECISION", "DOUBLECOMPLEX",
                                                         "COMPLEX", "LOGICAL", "CHARACTER", "DIMENSION", "EXTERNAL",
                                                         "INTRINSIC", "SAVE", "COMMON"}};
// Words after a type that make the statement a FUNCTION header.
constexpr std::array<std::string_view, 7> kPrefixes{
    {"FUNCTION", "RECURSIVE", "PURE", "ELEMENTAL", "IMPURE", "NON_RECURSIVE", "MODULE"}};

class Lexer {
 public:
  Lexer(std::string_view s, bool fixedForm) : s_(s), fixed_(fixedForm) {}

  std::vector<Token> Run() {
    // Room for a statement's usual tokens at once, not grown one doubling at a time.
    out_.reserve(16);
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == ' ' || c == '\t') {
        ++i_;
      } else if (IsAlpha(c)) {
        NameOrBoz();
      } else if (IsDigit(c) || (c == '.' && i_ + 1 < s_.size() && IsDigit(s_[i_ + 1]))) {
        Number();
      } else if (c == '\'' || c == '"') {
        String(c);
      } else if (c == '.' && DottedLength(s_, i_) > 0) {
        const std::size_t n = DottedLength(s_, i_);
        Push(Tok::Op, TextUpperCopy(s_.substr(i_, n)), n);
      } else if (c == '.' && fixed_ && SpacedDotted(i_) > 0) {
        std::string letters;
        const std::size_t n = SpacedDottedLength(s_, i_, letters);
        Push(Tok::Op, "." + letters + ".", n);
      } else {
        Punct(c);
      }
    }
    if (fixed_) JoinFixedForm();
    return std::move(out_);
  }

 private:
  std::size_t SpacedDotted(std::size_t i) const {
    std::string letters;
    return SpacedDottedLength(s_, i, letters);
  }

  // Fixed form: a dotted operator at i, with or without blanks inside.
  bool DottedAt(std::size_t i) const { return DottedLength(s_, i) > 0 || (fixed_ && SpacedDotted(i) > 0); }

  // Digits from k; in fixed form blanks between digits are skipped. Returns the end.
  std::size_t Digits(std::size_t k) const {
    while (k < s_.size()) {
      if (IsDigit(s_[k])) {
        ++k;
      } else if (fixed_ && IsBlank(s_[k]) && SkipBlanks(s_, k) < s_.size() && IsDigit(s_[SkipBlanks(s_, k)]) &&
                 k > i_ && IsDigit(s_[k - 1])) {
        k = SkipBlanks(s_, k);
      } else {
        break;
      }
    }
    return k;
  }

  // ---- fixed form: names and keywords written with blanks ----------------
  static bool Joinable(const Token& a, const Token& b) {
    return a.kind == Tok::Name &&
           (b.kind == Tok::Name || (b.kind == Tok::Number && b.kindName.empty() &&
                                    b.text.find_first_not_of("0123456789") == std::string::npos));
  }

  void Join(std::size_t at, std::size_t count) {
    if (at + count > out_.size()) return;
    for (std::size_t k = 1; k < count; ++k) out_[at].text += out_[at + k].text;
    out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(at + 1), out_.begin() + static_cast<std::ptrdiff_t>(at + count));
  }

  // The longest run of names from `at` that spells a statement keyword becomes one token.
  void JoinKeyword(std::size_t at) {
    std::string word;
    std::size_t best = 0;
    for (std::size_t k = at; k < out_.size() && out_[k].kind == Tok::Name && word.size() < 16; ++k) {
      word += out_[k].text;
      if (std::find(kFixedKeywords.begin(), kFixedKeywords.end(), word) != kFixedKeywords.end()) best = k + 1 - at;
    }
    if (best > 1) Join(at, best);
  }

  // Names never stand next to each other inside parentheses or in the expression after "=":
  // there, adjacent names (and a name followed by digits) are one name written with blanks.
  // At the head of the statement, a keyword phrase becomes one token, also after a logical
  // IF; names before the "=" of an assignment are one name.
  void JoinFixedForm() {
    std::size_t head = 0;
    if (out_.size() > 2 && out_[0].kind == Tok::Name && out_[1].kind == Tok::Colon) head = 2;
    JoinKeyword(head);
    JoinAssignmentTarget(head);
    if (head + 1 < out_.size() && (out_[head].text == "IF" || out_[head].text == "ELSEIF") &&
        out_[head + 1].kind == Tok::LParen) {
      JoinKeyword(AfterParens(head + 1));
    }
    // One pass into a new list, so that a statement of many names costs linear time.
    const std::size_t entities = EntityListStart(head);
    std::vector<Token> joined;
    joined.reserve(out_.size());
    int depth = 0;
    bool afterAssign = false;
    for (std::size_t k = 0; k < out_.size(); ++k) {
      Token& t = out_[k];
      if ((depth > 0 || afterAssign || k > entities) && !joined.empty() && Joinable(joined.back(), t)) {
        joined.back().text += t.text;
        continue;
      }
      if (t.kind == Tok::LParen) ++depth;
      if (t.kind == Tok::RParen) depth = std::max(0, depth - 1);
      if (t.kind == Tok::Assign && depth == 0) afterAssign = true;
      joined.push_back(std::move(t));
    }
    out_ = std::move(joined);
  }

  // The token after the parenthesis that closes the one at `open` (out_.size() when none).
  std::size_t AfterParens(std::size_t open) const {
    int depth = 0;
    for (std::size_t k = open; k < out_.size(); ++k) {
      if (out_[k].kind == Tok::LParen) ++depth;
      if (out_[k].kind == Tok::RParen && --depth == 0) return k + 1;
    }
    return out_.size();
  }

  // In a type or attribute statement, the first token of its list of names (after the type
  // and its length or kind); out_.size() for other statements and for FUNCTION headers.
  std::size_t EntityListStart(std::size_t head) const {
    if (head >= out_.size() ||
        std::find(kEntityHeads.begin(), kEntityHeads.end(), out_[head].text) == kEntityHeads.end()) {
      return out_.size();
    }
    std::size_t i = head + 1;
    const bool length = i < out_.size() && out_[i].kind == Tok::Star;
    if (length) ++i;
    if (i < out_.size() && out_[i].kind == Tok::LParen) {
      i = AfterParens(i);
    } else if (length) {
      ++i;
    }
    if (i < out_.size() && std::find(kPrefixes.begin(), kPrefixes.end(), out_[i].text) != kPrefixes.end()) {
      return out_.size();
    }
    return i;
  }

  void JoinAssignmentTarget(std::size_t head) {
    std::size_t k = head;
    while (k < out_.size() && out_[k].kind == Tok::Name) ++k;
    if (k - head < 2 || std::find(kNotAssignmentHeads.begin(), kNotAssignmentHeads.end(), out_[head].text) !=
                            kNotAssignmentHeads.end()) {
      return;
    }
    const std::size_t after = k < out_.size() && out_[k].kind == Tok::LParen ? AfterParens(k) : k;
    if (after < out_.size() && out_[after].kind == Tok::Assign) Join(head, k - head);
  }

  void Push(Tok kind, std::string text, std::size_t length) {
    out_.push_back({kind, std::move(text), static_cast<std::uint32_t>(i_), {}});
    i_ += length;
  }

  void NameOrBoz() {
    const char u = TextUpper(s_[i_]);
    if ((u == 'B' || u == 'O' || u == 'Z' || u == 'X') && i_ + 1 < s_.size() &&
        (s_[i_ + 1] == '\'' || s_[i_ + 1] == '"')) {
      const std::size_t start = i_;
      ++i_;
      String(s_[i_]);
      out_.back().kind = Tok::Number;
      out_.back().pos = static_cast<std::uint32_t>(start);
      out_.back().text = std::string(s_.substr(start, i_ - start));
      return;
    }
    std::size_t k = i_;
    while (k < s_.size() && IsNameChar(s_[k])) ++k;
    Push(Tok::Name, TextUpperCopy(s_.substr(i_, k - i_)), k - i_);
  }

  // A Hollerith constant (8HABCDEFGH) at i_, where a constant may stand in DATA lists and
  // actual arguments: its count of characters after the H, taken as one string.
  bool Hollerith() {
    if (out_.empty()) return false;
    const Tok before = out_.back().kind;
    if (before != Tok::Slash && before != Tok::Comma && before != Tok::LParen && before != Tok::Star) return false;
    // REAL*8HX in fixed form declares HX: a length after a type is no repeat count.
    if (before == Tok::Star && (out_.size() < 2 || out_[out_.size() - 2].kind != Tok::Number)) return false;
    std::size_t k = i_;
    while (k < s_.size() && IsDigit(s_[k])) ++k;
    if (k >= s_.size() || (s_[k] != 'H' && s_[k] != 'h') || k - i_ > 4) return false;
    const std::size_t count = static_cast<std::size_t>(std::stoi(std::string(s_.substr(i_, k - i_))));
    if (count == 0) return false;
    const std::size_t end = std::min(s_.size(), k + 1 + count);
    Push(Tok::String, std::string(s_.substr(i_, end - i_)), end - i_);
    return true;
  }

  void Number() {
    if (Hollerith()) return;
    std::size_t k = Digits(i_);
    bool point = false;
    const std::size_t dot = fixed_ ? SkipBlanks(s_, k) : k;
    if (dot < s_.size() && s_[dot] == '.' && !DottedAt(dot)) {
      point = true;
      k = Digits(dot + 1);
    }
    // In fixed form an exponent may stand apart ("1.0 D0") after a mantissa with a point.
    const std::size_t ex = fixed_ && point ? SkipBlanks(s_, k) : k;
    if (ex < s_.size() && std::string_view("EeDdQq").find(s_[ex]) != std::string_view::npos) {
      std::size_t e = fixed_ ? SkipBlanks(s_, ex + 1) : ex + 1;
      if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) e = fixed_ ? SkipBlanks(s_, e + 1) : e + 1;
      if (e < s_.size() && IsDigit(s_[e])) k = Digits(e);
    }
    std::string kind;
    if (k + 1 < s_.size() && s_[k] == '_' && IsNameChar(s_[k + 1])) {
      std::size_t e = k + 1;
      while (e < s_.size() && IsNameChar(s_[e])) ++e;
      kind = TextUpperCopy(s_.substr(k + 1, e - k - 1));
      k = e;
    }
    std::string text(s_.substr(i_, k - i_));
    if (fixed_) std::erase_if(text, IsBlank);
    Push(Tok::Number, std::move(text), k - i_);
    if (!kind.empty() && !IsDigit(kind[0])) out_.back().kindName = std::move(kind);
  }

  void String(char quote) {
    std::size_t k = i_ + 1;
    while (k < s_.size()) {
      if (s_[k] == quote) {
        if (k + 1 < s_.size() && s_[k + 1] == quote) {
          k += 2;
          continue;
        }
        ++k;
        break;
      }
      ++k;
    }
    Push(Tok::String, std::string(s_.substr(i_, k - i_)), k - i_);
  }

  bool Next(char c) const { return i_ + 1 < s_.size() && s_[i_ + 1] == c; }

  void Punct(char c) {
    switch (c) {
      case '(': return Push(Tok::LParen, "(", 1);
      case ')': return Push(Tok::RParen, ")", 1);
      // The brackets of an array constructor or a coarray's image selector nest and separate
      // as parentheses do; the text tells them apart.
      case '[': return Push(Tok::LParen, "[", 1);
      case ']': return Push(Tok::RParen, "]", 1);
      case ',': return Push(Tok::Comma, ",", 1);
      case '%': return Push(Tok::Percent, "%", 1);
      case '=':
        if (Next('=')) return Push(Tok::Op, "==", 2);
        if (Next('>')) return Push(Tok::Arrow, "=>", 2);
        return Push(Tok::Assign, "=", 1);
      case ':':
        if (Next(':')) return Push(Tok::DColon, "::", 2);
        return Push(Tok::Colon, ":", 1);
      case '*':
        if (Next('*')) return Push(Tok::Op, "**", 2);
        return Push(Tok::Star, "*", 1);
      case '/':
        if (Next('/')) return Push(Tok::Op, "//", 2);
        if (Next('=')) return Push(Tok::Op, "/=", 2);
        return Push(Tok::Slash, "/", 1);
      case '<':
      case '>':
        if (Next('=')) return Push(Tok::Op, std::string(1, c) + "=", 2);
        return Push(Tok::Op, std::string(1, c), 1);
      case '+':
      case '-': return Push(Tok::Op, std::string(1, c), 1);
      default: return Push(Tok::Other, std::string(1, c), 1);
    }
  }

  std::string_view s_;
  bool fixed_;
  std::size_t i_ = 0;
  std::vector<Token> out_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view text, bool fixedForm) { return Lexer(text, fixedForm).Run(); }

std::vector<std::size_t> MatchTable(const std::vector<Token>& toks) {
  std::vector<std::size_t> match(toks.size(), toks.size());
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].kind == Tok::LParen) open.push_back(i);
    if (toks[i].kind == Tok::RParen && !open.empty()) {
      match[open.back()] = i;
      open.pop_back();
    }
  }
  return match;
}

}  // namespace brask
