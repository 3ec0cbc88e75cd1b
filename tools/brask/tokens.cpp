#include "tokens.h"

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

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  std::vector<Token> Run() {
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
      } else {
        Punct(c);
      }
    }
    return std::move(out_);
  }

 private:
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

  void Number() {
    std::size_t k = i_;
    while (k < s_.size() && IsDigit(s_[k])) ++k;
    if (k < s_.size() && s_[k] == '.' && DottedLength(s_, k) == 0) {
      ++k;
      while (k < s_.size() && IsDigit(s_[k])) ++k;
    }
    if (k < s_.size() && std::string_view("EeDdQq").find(s_[k]) != std::string_view::npos) {
      std::size_t e = k + 1;
      if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
      if (e < s_.size() && IsDigit(s_[e])) {
        k = e;
        while (k < s_.size() && IsDigit(s_[k])) ++k;
      }
    }
    std::string kind;
    if (k + 1 < s_.size() && s_[k] == '_' && IsNameChar(s_[k + 1])) {
      std::size_t e = k + 1;
      while (e < s_.size() && IsNameChar(s_[e])) ++e;
      kind = TextUpperCopy(s_.substr(k + 1, e - k - 1));
      k = e;
    }
    Push(Tok::Number, std::string(s_.substr(i_, k - i_)), k - i_);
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
  std::size_t i_ = 0;
  std::vector<Token> out_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view text) { return Lexer(text).Run(); }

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
