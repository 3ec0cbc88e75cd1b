/*
 * Evaluates the condition of a conditional directive to a 64-bit integer. ConditionEvaluate first
 * settles "defined", then expands macros, then hands the text to ExprEvaluate, where Lexer cuts it
 * into tokens and Parser computes the value while it descends, without building a tree. The order
 * matters: expanding first would replace the very name that "defined" asks about. Failures travel
 * as text in ExprResult::error, and the value means something only when ok is true.
 */
#include "expression.h"

#include <vector>

#include "base/text_case.h"
#include "fortran_source.h"

namespace kelvane::qzpp {

namespace {

enum class TokKind { Number, Op, End };

// A Number uses value and an Op uses op; a default Token is the End marker.
struct Token {
  TokKind kind = TokKind::End;
  std::int64_t value = 0;
  std::string op;
};

struct FortranOperator {
  const char* word;
  const char* op;
};

constexpr FortranOperator kFortranOperators[] = {
    {".and.", "&&"}, {".or.", "||"}, {".not.", "!"}, {".eq.", "=="}, {".ne.", "!="},
    {".lt.", "<"},   {".le.", "<="}, {".gt.", ">"},  {".ge.", ">="}, {".eqv.", "=="},
    {".neqv.", "!="}};

// The first match wins, so the two-character operators must stay ahead of the single ones;
// otherwise "<=" would be read as "<" and then fail on "=".
constexpr const char* kOperators[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "+", "-",
                                      "*",  "/",  "%",  "<",  ">",  "&",  "|",  "^",  "~", "!",
                                      "?",  ":",  "(",  ")"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Larger than any base used here, so the digit loop in Number stops at this character.
  return 99;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  bool Run(std::vector<Token>& tokens, std::string& error) {
    while (true) {
      while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
      if (pos_ >= text_.size()) break;
      Token token;
      if (!Next(token, error)) return false;
      tokens.push_back(std::move(token));
    }
    // The End token lets Parser look at the current token without a bounds check.
    tokens.push_back(Token{});
    return true;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

  bool Next(Token& token, std::string& error) {
    char c = text_[pos_];
    if (IsDigit(c)) return Number(token, error);
    if (IsIdentStart(c)) {  // an identifier that no macro replaced counts as 0
      while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
      token.kind = TokKind::Number;
      return true;
    }
    if (c == '\'') return CharLiteral(token, error);
    // A dot that begins no known word falls through to kOperators, which has no ".", so ".5" ends
    // as an unexpected character.
    if (c == '.' && DotOperator(token)) return true;
    for (const char* op : kOperators) {
      std::string_view candidate(op);
      if (text_.substr(pos_, candidate.size()) == candidate) {
        token.kind = TokKind::Op;
        token.op = op;
        pos_ += candidate.size();
        return true;
      }
    }
    error = std::string("unexpected character '") + c + "' in expression";
    return false;
  }

  // Reads decimal, octal or hexadecimal: 0x1F gives 31 and 017 gives 15. The leading 0 of an octal
  // number is left in place and read as a digit, so a plain "0" needs no special case.
  bool Number(Token& token, std::string& error) {
    int base = 10;
    if (text_[pos_] == '0' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
      base = 16;
      pos_ += 2;
    } else if (text_[pos_] == '0') {
      base = 8;
    }
    std::uint64_t value = 0;
    size_t digits = 0;
    while (pos_ < text_.size() && DigitValue(text_[pos_]) < base) {
      // Unsigned arithmetic wraps modulo 2^64 instead of overflowing; sixteen hexadecimal F digits
      // come out as -1 after the cast below.
      value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(DigitValue(text_[pos_]));
      ++pos_;
      ++digits;
    }
    while (pos_ < text_.size() && (text_[pos_] == 'u' || text_[pos_] == 'U' || text_[pos_] == 'l' || text_[pos_] == 'L'))
      ++pos_;
    // Whatever still clings to the number makes it invalid: in "08" the octal loop stops at 8, and
    // "1.5" stops at the dot.
    if ((base == 16 && digits == 0) || (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.'))) {
      error = "invalid number in expression";
      return false;
    }
    token.kind = TokKind::Number;
    token.value = static_cast<std::int64_t>(value);
    return true;
  }

  // Accepts exactly one unescaped character between quotes, so 'A' gives 65 and '\n' is an error.
  // The cast through unsigned char keeps codes above 127 positive.
  bool CharLiteral(Token& token, std::string& error) {
    if (pos_ + 2 < text_.size() && text_[pos_ + 1] != '\\' && text_[pos_ + 2] == '\'') {
      token.kind = TokKind::Number;
      token.value = static_cast<unsigned char>(text_[pos_ + 1]);
      pos_ += 3;
      return true;
    }
    error = "invalid character constant in expression";
    return false;
  }

  // Takes the text from this dot through the next one, in lower case, so ".AND." matches ".and.".
  // When it returns false, pos_ has not moved and the caller can try other readings.
  bool DotOperator(Token& token) {
    size_t end = text_.find('.', pos_ + 1);
    if (end == std::string_view::npos) return false;
    std::string word = TextLowerCopy(text_.substr(pos_, end + 1 - pos_));
    if (word == ".true." || word == ".false.") {
      token.kind = TokKind::Number;
      token.value = word == ".true." ? 1 : 0;
      pos_ = end + 1;
      return true;
    }
    for (const FortranOperator& entry : kFortranOperators) {
      if (word == entry.word) {
        token.kind = TokKind::Op;
        token.op = entry.op;
        pos_ = end + 1;
        return true;
      }
    }
    return false;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

using U = std::uint64_t;

// Recursive descent over the usual C precedence levels. `live` is false inside the branch
// that "&&", "||" or "?:" does not take, where division by zero is no error.
class Parser {
 public:
  // Keeps a reference, so the token vector must outlive the parser and must end with an End token.
  explicit Parser(const std::vector<Token>& tokens) : tokens_(tokens) {}

  ExprResult Run() {
    ExprResult result;
    result.value = Conditional(true);
    // Text left over is an error, as in "1 2" or in a call of an undefined name: "F(1)" reads as 0
    // followed by "(".
    if (error_.empty() && Peek().kind != TokKind::End) error_ = "unexpected text after expression";
    result.ok = error_.empty();
    result.error = error_;
    return result;
  }

 private:
  static constexpr int kMaxNesting = 256;

  // Stays in range because pos_ moves only past Op and Number tokens, never past End.
  const Token& Peek() const { return tokens_[pos_]; }

  bool Accept(const char* op) {
    if (Peek().kind == TokKind::Op && Peek().op == op) {
      ++pos_;
      return true;
    }
    return false;
  }

  // The first message is kept, since later ones are mostly consequences of it.
  void Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
  }

  std::int64_t Conditional(bool live) {
    // Conditional and Unary share this counter, so a pair of parentheses costs two levels: 127
    // nested pairs fit, and one more fails. The early return leaves the counter raised, which does
    // no harm because the error already ends the parse.
    if (++nesting_ > kMaxNesting) {
      Fail("expression nested too deeply");
      return 0;
    }
    std::int64_t condition = Binary(0, live);
    if (error_.empty() && Accept("?")) {
      // Both branches are parsed, as the tokens have to be consumed either way, but only the
      // chosen one is live. With a condition of 0, "0 ? 1/0 : 5" gives 5 without an error.
      std::int64_t yes = Conditional(live && condition != 0);
      if (error_.empty() && !Accept(":")) Fail("':' expected in expression");
      std::int64_t no = error_.empty() ? Conditional(live && condition == 0) : 0;
      condition = condition != 0 ? yes : no;
    }
    --nesting_;
    return condition;
  }

  // Binary operators by level, loosest first.
  static int Level(const std::string& op) {
    static constexpr struct {
      const char* op;
      int level;
    } kLevels[] = {{"||", 0}, {"&&", 1}, {"|", 2},  {"^", 3},  {"&", 4},  {"==", 5}, {"!=", 5},
                   {"<", 6},  {">", 6},  {"<=", 6}, {">=", 6}, {"<<", 7}, {">>", 7}, {"+", 8},
                   {"-", 8},  {"*", 9},  {"/", 9},  {"%", 9}};
    for (const auto& entry : kLevels)
      if (op == entry.op) return entry.level;
    // Matches no level, so tokens such as ")", "?" and ":" end the loops in Binary and are left to
    // the callers.
    return -1;
  }

  // Parses one precedence level. Operands come from the next tighter level: in "2+3*4" the "+"
  // loop gets 12 as its right side and yields 14. The loop folds to the left, so "10-4-3" is
  // (10-4)-3 = 3.
  std::int64_t Binary(int level, bool live) {
    if (level > 9) return Unary(live);
    std::int64_t left = Binary(level + 1, live);
    while (error_.empty() && Peek().kind == TokKind::Op && Level(Peek().op) == level) {
      std::string op = Peek().op;
      ++pos_;
      // Once the left side settles the result, the right side is still parsed and computed, but as
      // not live. That lets a test such as "N != 0 && 10/N > 2" pass when N is 0.
      bool rightLive = live && !(op == "&&" && left == 0) && !(op == "||" && left != 0);
      std::int64_t right = Binary(level + 1, rightLive);
      left = Apply(op, left, right, rightLive);
    }
    return left;
  }

  // Adds, subtracts, multiplies and shifts left on the unsigned copies, because signed overflow is
  // undefined in C++ while unsigned arithmetic wraps.
  std::int64_t Apply(const std::string& op, std::int64_t a, std::int64_t b, bool live) {
    U ua = static_cast<U>(a), ub = static_cast<U>(b);
    if (op == "||") return (a != 0 || b != 0) ? 1 : 0;
    if (op == "&&") return (a != 0 && b != 0) ? 1 : 0;
    if (op == "|") return static_cast<std::int64_t>(ua | ub);
    if (op == "^") return static_cast<std::int64_t>(ua ^ ub);
    if (op == "&") return static_cast<std::int64_t>(ua & ub);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    if (op == "<<") return b < 0 || b > 63 ? 0 : static_cast<std::int64_t>(ua << b);
    // Shift counts outside 0 to 63 are undefined in C++, so they get a fixed result: the sign fill
    // here, -1 for -8 >> 70, and 0 for a left shift.
    if (op == ">>") return b < 0 || b > 63 ? (a < 0 ? -1 : 0) : a >> b;
    if (op == "+") return static_cast<std::int64_t>(ua + ub);
    if (op == "-") return static_cast<std::int64_t>(ua - ub);
    if (op == "*") return static_cast<std::int64_t>(ua * ub);
    if (b == 0) {
      if (live) Fail("division by zero in expression");
      return 0;
    }
    // The smallest 64-bit value divided by -1 does not fit and can trap, for "%" as well, so both
    // are worked out without dividing.
    if (b == -1) return op == "/" ? static_cast<std::int64_t>(U{0} - ua) : 0;
    return op == "/" ? a / b : a % b;
  }

  // Prefix operators call Unary again, so they stack and bind tighter than any binary operator:
  // "-2+3" is 1. Parentheses restart at Conditional, the loosest level.
  std::int64_t Unary(bool live) {
    if (++nesting_ > kMaxNesting) {
      Fail("expression nested too deeply");
      return 0;
    }
    std::int64_t value = 0;
    if (Accept("-")) {
      value = static_cast<std::int64_t>(U{0} - static_cast<U>(Unary(live)));
    } else if (Accept("+")) {
      value = Unary(live);
    } else if (Accept("!")) {
      value = Unary(live) == 0 ? 1 : 0;
    } else if (Accept("~")) {
      value = static_cast<std::int64_t>(~static_cast<U>(Unary(live)));
    } else if (Accept("(")) {
      value = Conditional(live);
      if (error_.empty() && !Accept(")")) Fail("')' expected in expression");
    } else if (Peek().kind == TokKind::Number) {
      value = Peek().value;
      ++pos_;
    } else {
      Fail(Peek().kind == TokKind::End ? "expression expected" : "unexpected '" + Peek().op + "' in expression");
    }
    --nesting_;
    return value;
  }

  const std::vector<Token>& tokens_;
  size_t pos_ = 0;
  int nesting_ = 0;
  std::string error_;
};

// Replaces "defined NAME" and "defined ( NAME )" by 1 or 0.
bool DefinedReplace(std::string_view text, const MacroTable& macros, std::string& out, std::string& error) {
  // Runs on the text before macro expansion and copies everything else through unchanged. On
  // failure it sets the error and leaves a partial result in out.
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] >= '0' && text[pos] <= '9') {  // a number such as 0x1f holds no identifier
      while (pos < text.size() && (IsIdentChar(text[pos]) || text[pos] == '.')) out += text[pos++];
      continue;
    }
    if (!IsIdentStart(text[pos])) {
      out += text[pos++];
      continue;
    }
    size_t end = pos;
    while (end < text.size() && IsIdentChar(text[end])) ++end;
    std::string_view word = text.substr(pos, end - pos);
    pos = end;
    if (word != "defined") {
      out += word;
      continue;
    }
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    bool paren = pos < text.size() && text[pos] == '(';
    if (paren) ++pos;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    size_t nameEnd = pos;
    while (nameEnd < text.size() && IsIdentChar(text[nameEnd])) ++nameEnd;
    // A name must start like an identifier, so "defined(3)" and a bare "defined" both fail here.
    if (nameEnd == pos || !IsIdentStart(text[pos])) {
      error = "macro name expected after \"defined\"";
      return false;
    }
    std::string_view name = text.substr(pos, nameEnd - pos);
    pos = nameEnd;
    if (paren) {
      while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
      if (pos >= text.size() || text[pos] != ')') {
        error = "')' expected after \"defined(" + std::string(name) + "\"";
        return false;
      }
      ++pos;
    }
    // The blanks keep the digit from running into text beside the operator, which would otherwise
    // form a different token.
    out += macros.find(name) != macros.end() ? " 1 " : " 0 ";
  }
  return true;
}

}  // namespace

ExprResult ExprEvaluate(std::string_view text) {
  std::vector<Token> tokens;
  ExprResult result;
  Lexer lexer(text);
  if (!lexer.Run(tokens, result.error)) return result;
  Parser parser(tokens);
  return parser.Run();
}

ExprResult ConditionEvaluate(std::string_view text, ExpandContext& context) {
  ExprResult result;
  std::string replaced;
  if (!DefinedReplace(text, context.macros, replaced, result.error)) return result;
  std::string expanded = MacroExpand(replaced, context, ExpandMode::Directive);
  // Only overflow stops the evaluation here. Other expansion messages, such as a wrong argument
  // count, stay in context.errors for the caller.
  if (context.overflow) {
    result.error = context.errors.empty() ? "macro expansion failed" : context.errors.front();
    return result;
  }
  return ExprEvaluate(expanded);
}

}  // namespace kelvane::qzpp
