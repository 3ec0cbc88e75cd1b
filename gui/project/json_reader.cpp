/*
 * Parses a JSON text by recursive descent into a tree of values. Value looks at the next character
 * and hands over to the method for that kind; Array and Object call Value again, one level deeper.
 * The methods share one read position and one error text. A method that meets a fault records it
 * through Fail and returns false, and its callers pass that up at once, so the position still
 * marks the fault when Run turns it into a line and column.
 */
#include "project/json_reader.h"

#include <cstdint>

namespace {

class Reader {
 public:
  // Keeps only a view, so the text must outlive the reader; the strings in the resulting tree are
  // copies.
  explicit Reader(std::string_view text) : t_(text) {}

  JsonReadResult Run() {
    JsonReadResult r;
    // A byte-order mark at the start is allowed, as some editors write one.
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    Blanks();
    if (Value(r.value, 0)) {
      Blanks();
      if (pos_ < t_.size()) Fail("text after the end of the JSON value");
    }
    // After an error the value still holds what was read up to the fault, so callers must test the
    // error first.
    if (!error_.empty()) r.error = error_ + " at " + Place();
    return r;
  }

 private:
  // Returns false so that a caller can write "return Fail(...)". The first message is kept.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
    return false;
  }

  // Counts from the start of the text, and only when an error is reported, so normal reading keeps
  // no line count. Columns count bytes, not characters.
  std::string Place() const {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < pos_ && i < t_.size(); ++i) {
      if (t_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  void Blanks() {
    while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t' || t_[pos_] == '\n' || t_[pos_] == '\r')) ++pos_;
  }

  bool Literal(std::string_view word) {
    if (t_.substr(pos_, word.size()) != word) return Fail("unknown word");
    pos_ += word.size();
    return true;
  }

  bool Value(JsonValue& v, std::size_t depth) {
    // The outermost value has depth 0, so 64 levels are read and the 65th is refused before the
    // recursion goes further.
    if (depth >= kJsonMaxDepth) return Fail("values nested more than " + std::to_string(kJsonMaxDepth) + " deep");
    if (pos_ >= t_.size()) return Fail("the text ends where a value should be");
    switch (t_[pos_]) {
      case '{': return Object(v, depth);
      case '[': return Array(v, depth);
      case '"': v.kind = JsonValue::Kind::String; return String(v.text);
      case 't': v.kind = JsonValue::Kind::Bool; v.boolean = true; return Literal("true");
      case 'f': v.kind = JsonValue::Kind::Bool; return Literal("false");
      case 'n': v.kind = JsonValue::Kind::Null; return Literal("null");
      // Whatever starts no other kind ends up here, and Number refuses what is not a number, such
      // as the "]" after the comma in "[1,]".
      default: return Number(v);
    }
  }

  bool Array(JsonValue& v, std::size_t depth) {
    v.kind = JsonValue::Kind::Array;
    ++pos_;
    Blanks();
    if (pos_ < t_.size() && t_[pos_] == ']') return ++pos_, true;
    for (;;) {
      // The element is read in place. Deeper calls grow only the vectors of their own value, so
      // the reference to the last item stays valid meanwhile.
      v.items.emplace_back();
      if (!Value(v.items.back(), depth + 1)) return false;
      Blanks();
      if (pos_ >= t_.size()) return Fail("the text ends inside an array");
      if (t_[pos_] == ']') return ++pos_, true;
      if (t_[pos_] != ',') return Fail("\",\" or \"]\" expected in an array");
      ++pos_;
      Blanks();
    }
  }

  bool Object(JsonValue& v, std::size_t depth) {
    v.kind = JsonValue::Kind::Object;
    ++pos_;
    Blanks();
    if (pos_ < t_.size() && t_[pos_] == '}') return ++pos_, true;
    for (;;) {
      // This test also refuses a trailing comma: in {"a":1,} it meets "}" where a name should
      // start.
      if (pos_ >= t_.size() || t_[pos_] != '"') return Fail("a member name in double quotes expected");
      v.members.emplace_back();
      if (!String(v.members.back().name)) return false;
      Blanks();
      if (pos_ >= t_.size() || t_[pos_] != ':') return Fail("\":\" expected after a member name");
      ++pos_;
      Blanks();
      if (!Value(v.members.back().value, depth + 1)) return false;
      Blanks();
      if (pos_ >= t_.size()) return Fail("the text ends inside an object");
      if (t_[pos_] == '}') return ++pos_, true;
      if (t_[pos_] != ',') return Fail("\",\" or \"}\" expected in an object");
      ++pos_;
      Blanks();
    }
  }

  // The first byte carries the length and the top bits, the following bytes six bits apiece:
  // U+20AC becomes E2 82 AC.
  static void Utf8Append(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  bool Hex4(std::uint32_t& c) {
    if (pos_ + 4 > t_.size()) return Fail("four hex digits expected after \\u");
    c = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = t_[pos_++];
      c <<= 4;
      if (h >= '0' && h <= '9') c |= static_cast<std::uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f') c |= static_cast<std::uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') c |= static_cast<std::uint32_t>(h - 'A' + 10);
      else return Fail("four hex digits expected after \\u");
    }
    return true;
  }

  bool Escape(std::string& out) {
    if (pos_ >= t_.size()) return Fail("the text ends inside a string");
    const char e = t_[pos_++];
    switch (e) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return Fail("unknown escape \"\\" + std::string(1, e) + "\" in a string");
    }
    std::uint32_t c = 0;
    if (!Hex4(c)) return false;
    if (c >= 0xD800 && c < 0xDC00) {
      std::uint32_t low = 0;
      if (t_.substr(pos_, 2) != "\\u") return Fail("a lone surrogate in a string");
      pos_ += 2;
      if (!Hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone surrogate in a string");
      // Both halves give ten bits: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return Fail("a lone surrogate in a string");
    }
    Utf8Append(out, c);
    return true;
  }

  bool String(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      // A plain run is copied in one piece up to a quote, backslash or control character. The cast
      // to unsigned matters: where char is signed, UTF-8 bytes would otherwise be negative and
      // count as control characters.
      const std::size_t start = pos_;
      while (pos_ < t_.size() && t_[pos_] != '"' && t_[pos_] != '\\' && static_cast<unsigned char>(t_[pos_]) >= 0x20)
        ++pos_;
      out.append(t_.substr(start, pos_ - start));
      if (pos_ >= t_.size()) return Fail("the text ends inside a string");
      const char c = t_[pos_++];
      if (c == '"') return true;
      if (c != '\\') {
        // Steps back so that the reported place is the control character itself.
        --pos_;
        return Fail("a control character inside a string");
      }
      if (!Escape(out)) return false;
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  bool Digits() {
    const std::size_t start = pos_;
    while (pos_ < t_.size() && Digit(t_[pos_])) ++pos_;
    return pos_ > start;
  }

  bool Number(JsonValue& v) {
    const std::size_t start = pos_;
    if (pos_ < t_.size() && t_[pos_] == '-') ++pos_;
    if (pos_ >= t_.size() || !Digit(t_[pos_])) {
      pos_ = start;
      return Fail("not a JSON value");
    }
    // A leading zero ends the whole-number part: "012" gives the number "0", and the caller then
    // refuses the "12" left over.
    if (t_[pos_] == '0') ++pos_;
    else Digits();
    if (pos_ < t_.size() && t_[pos_] == '.') {
      ++pos_;
      if (!Digits()) return Fail("digits expected after the decimal point");
    }
    if (pos_ < t_.size() && (t_[pos_] == 'e' || t_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < t_.size() && (t_[pos_] == '+' || t_[pos_] == '-')) ++pos_;
      if (!Digits()) return Fail("digits expected in the exponent");
    }
    v.kind = JsonValue::Kind::Number;
    v.text = std::string(t_.substr(start, pos_ - start));
    return true;
  }

  std::string_view t_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

// The pointer leads into this value's own members and is valid only while they are unchanged. A
// value that is not an object has no members and gives null.
const JsonValue* JsonValue::Member(std::string_view name) const {
  const JsonValue* found = nullptr;
  for (const JsonMember& m : members)
    if (m.name == name) found = &m.value;
  return found;
}

JsonReadResult JsonRead(std::string_view text) { return Reader(text).Run(); }

std::string JsonKindName(JsonValue::Kind kind) {
  switch (kind) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Bool: return "true or false";
    case JsonValue::Kind::Number: return "a number";
    case JsonValue::Kind::String: return "a string";
    case JsonValue::Kind::Array: return "an array";
    case JsonValue::Kind::Object: return "an object";
  }
  return "a value";
}
