/*
 * Joins physical Fortran lines into statements and records segments that lead from the text back
 * to line and column. Run picks FreeLine or FixedLine by the form of the line's file; these settle
 * comments, labels and continuation, then feed the rest to Char, which tracks strings and
 * Hollerith constants and stores through Append. The open statement and string state carry over
 * between lines, so lines must come in source order. Start closes the previous statement through
 * Flush before opening the next.
 */
#include "scanner.h"

#include <algorithm>

#include "base/text_case.h"
#include "user_line.h"

namespace brask {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

bool RestIsBlankOrComment(std::string_view text, std::size_t from) {
  for (std::size_t k = from; k < text.size(); ++k) {
    if (text[k] == '!') return true;
    if (!IsBlank(text[k])) return false;
  }
  return true;
}

class Scanner {
 public:
  Scanner(const SourceSet& src, const ScanOptions& opt) : src_(src), opt_(opt) {}

  ScanResult Run(std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t i = first; i < last; ++i) {
      if (src_.files[src_.lines[i].file].fixedForm) {
        FixedLine(i);
      } else {
        FreeLine(i);
      }
    }
    // Input that ends inside a string gives one problem, at the opening quote, even if a
    // continuation is pending too.
    if (continuing_ || quote_ != 0) {
      Problem(quote_ != 0 ? kMsgUnterminatedString : kMsgOpenContinuation, quote_ != 0 ? quoteStart_ : lastCode_);
    }
    // A fixed-form statement stays open until the next initial line, so the last one is stored
    // here.
    Flush();
    return std::move(out_);
  }

 private:
  void Problem(int message, Loc loc) { out_.problems.push_back({message, loc}); }

  void Start(std::uint32_t line) {
    Flush();
    cur_ = Statement{};
    cur_.firstLine = line;
    cur_.fixedForm = src_.files[src_.lines[line].file].fixedForm;
    open_ = true;
    hollerithLeft_ = 0;
  }

  // Stores the open statement unless it has neither a label nor a nonblank character, as after the
  // ";" in "A=1;". Resetting lastLine_ makes the next Append open a segment, so a nonempty text
  // has its first segment at position 0.
  void Flush() {
    if (open_ && (!cur_.text.empty() || !cur_.label.empty())) {
      if (std::any_of(cur_.text.begin(), cur_.text.end(), [](char c) { return !IsBlank(c); }) ||
          !cur_.label.empty()) {
        out_.statements.push_back(std::move(cur_));
      }
    }
    cur_ = Statement{};
    open_ = false;
    lastLine_ = UINT32_MAX;
  }

  void Append(char c, std::uint32_t line, std::uint32_t col) {
    if (line != lastLine_ || col != lastCol_ + 1) {
      cur_.segments.push_back({static_cast<std::uint32_t>(cur_.text.size()), line, col});
    }
    lastLine_ = line;
    lastCol_ = col;
    cur_.text.push_back(c == '\t' ? ' ' : c);
  }

  // The end of a Hollerith constant (4HIT'S) that begins at `j`, 0 when none begins there: a
  // count after "/", ",", "(" or a repeat count's "*", then H and that many characters, which
  // may be quotes or "!". The end may lie past the text: the constant goes on in the next line.
  std::size_t HollerithEnd(std::string_view text, std::size_t j) const {
    // The character before the count is looked up in the statement so far, not in the line, so a
    // constant that starts a continuation line is also found.
    const std::string& t = cur_.text;
    std::size_t p = t.find_last_not_of(" \t");
    if (p == std::string::npos || std::string_view("/,(*").find(t[p]) == std::string_view::npos) return 0;
    if (t[p] == '*') {
      // "3*4HABCD" passes, "X*4HABCD" does not. Without the test for p == 0, p - 1 would wrap and
      // search the whole text.
      const std::size_t q = p == 0 ? std::string::npos : t.find_last_not_of(" \t", p - 1);
      if (q == std::string::npos || t[q] < '0' || t[q] > '9') return 0;
    }
    std::size_t k = j;
    while (k < text.size() && k - j < 4 && text[k] >= '0' && text[k] <= '9') ++k;
    if (k >= text.size() || (text[k] != 'H' && text[k] != 'h')) return 0;
    // Char calls this only at a digit and the scan stops after four, so stoi has a number and
    // cannot overflow.
    const std::size_t count = static_cast<std::size_t>(std::stoi(std::string(text.substr(j, k - j))));
    // For 4HIT'S at j = 10, H is at k = 11 and the end is 16, one past the S.
    return count == 0 ? 0 : k + 1 + count;
  }

  // One character of statement text; returns false when the rest of the
  // line is a comment.
  bool Char(std::string_view text, std::size_t& j, std::uint32_t line) {
    const char c = text[j];
    const auto col = static_cast<std::uint32_t>(j);
    if (hollerithLeft_ != 0) {
      Append(c, line, col);
      --hollerithLeft_;
      return true;
    }
    if (quote_ != 0) {
      Append(c, line, col);
      if (c == quote_) {
        // A doubled quote stands for one inside the string: both characters are kept, j skips the
        // second, and the string stays open.
        if (j + 1 < text.size() && text[j + 1] == quote_) {
          Append(text[++j], line, col + 1);
        } else {
          quote_ = 0;
        }
      }
      return true;
    }
    if (c >= '0' && c <= '9') {
      if (const std::size_t end = HollerithEnd(text, j); end != 0) {
        // In fixed form the rest of a constant that the line cannot hold is on the continuation.
        if (end > text.size() && cur_.fixedForm) hollerithLeft_ = end - text.size();
        for (; j < std::min(end, text.size()); ++j) Append(text[j], line, static_cast<std::uint32_t>(j));
        // The calling loop advances j itself, so j must rest on the last character consumed.
        --j;
        return true;
      }
    }
    if (c == '\'' || c == '"') {
      quote_ = c;
      quoteStart_ = {line, col};
      Append(c, line, col);
      return true;
    }
    if (c == '!') return false;
    if (c == ';') {
      Start(line);
      return true;
    }
    Append(c, line, col);
    return true;
  }

  bool Directive(std::string_view text) const { return !opt_.directivesKept && !text.empty() && text[0] == '#'; }

  void FreeLine(std::uint32_t idx) {
    const std::string_view text = src_.lines[idx].text;
    // The length that counts is the user's: a macro that makes the line long is not the user's doing.
    if (UserText(src_, idx).size() > 132) Problem(kMsgLongFreeLine, {idx, TextColumn(src_, idx, 132)});
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) {
      ++out_.counts.blank;
      return;
    }
    // Inside a continued string a leading "!" is text. Blank and comment lines return before
    // continuing_ is cleared, so a continuation reaches across them.
    if (quote_ == 0 && text[i] == '!') {
      ++out_.counts.comment;
      return;
    }
    if (!continuing_ && Directive(text)) {
      ++out_.counts.directive;
      return;
    }
    ++out_.counts.code;
    lastCode_ = {idx, static_cast<std::uint32_t>(i)};
    const bool cont = continuing_;
    continuing_ = false;
    if (cont) {
      // After a leading "&" the blanks that follow are kept; without one, the text starts at the
      // first nonblank character.
      if (text[i] == '&') ++i;
    } else {
      Start(idx);
      if (text[i] == '&') {
        Problem(kMsgOrphanContinuation, {idx, static_cast<std::uint32_t>(i)});
        ++i;
      }
      // A label is one to five digits before a blank or the line's end: "10 CONTINUE" gives label
      // "10", while "10X" stays text.
      std::size_t k = i;
      while (k < text.size() && k - i < 5 && text[k] >= '0' && text[k] <= '9') ++k;
      if (k > i && (k == text.size() || IsBlank(text[k]))) {
        cur_.label = text.substr(i, k - i);
        i = k;
      }
    }
    for (std::size_t j = i; j < text.size(); ++j) {
      // Within a string "!" is an ordinary character, so there only blanks may follow a continuing
      // "&".
      if (text[j] == '&' && (quote_ != 0 ? RestIsBlank(text, j + 1) : RestIsBlankOrComment(text, j + 1))) {
        continuing_ = true;
        break;
      }
      if (!Char(text, j, idx)) break;
    }
    // Closing the string here keeps a missing quote from swallowing the following lines.
    if (quote_ != 0 && !continuing_) {
      Problem(kMsgUnterminatedString, quoteStart_);
      quote_ = 0;
    }
    if (!continuing_) Flush();
  }

  // True when only blanks follow position `from`.
  static bool RestIsBlank(std::string_view text, std::size_t from) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), IsBlank);
  }

  void FixedLine(std::uint32_t idx) {
    const std::string_view text = src_.lines[idx].text;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) {
      ++out_.counts.blank;
      return;
    }
    const char c0 = text[0];
    const bool debugLine = c0 == 'D' || c0 == 'd';
    // A "!" at index 5 is in column 6, where it marks a continuation instead of a comment.
    if (c0 == 'C' || c0 == 'c' || c0 == '*' || c0 == '!' || (debugLine && !opt_.debugLines) ||
        (text[i] == '!' && i != 5)) {
      ++out_.counts.comment;
      return;
    }
    if (Directive(text)) {
      ++out_.counts.directive;
      return;
    }
    ++out_.counts.code;
    std::string label;
    bool cont = false;
    std::size_t start = 6;
    const std::size_t tab = text.find('\t');
    if (tab != std::string::npos && tab < 6) {
      // A tab among the first six characters ends the label, and a digit 1 to 9 right after it
      // marks a continuation. "10<tab>X" starts at 3, "<tab>1+Y" at 2.
      label = text.substr(0, tab);
      cont = tab + 1 < text.size() && text[tab + 1] >= '1' && text[tab + 1] <= '9';
      start = cont ? tab + 2 : tab + 1;
    } else {
      label = text.substr(0, std::min<std::size_t>(5, text.size()));
      cont = text.size() > 5 && text[5] != ' ' && text[5] != '0';
    }
    // The "D" must not become part of the label; label has at least this character, since the line
    // begins with it.
    if (debugLine) label[0] = ' ';
    if (cont && !open_) {
      Problem(kMsgOrphanContinuation, {idx, 5});
      Start(idx);
    } else if (!cont) {
      // The end of a fixed-form line leaves a string open for a continuation, so an initial line
      // is where it proves unterminated.
      if (quote_ != 0) {
        Problem(kMsgUnterminatedString, quoteStart_);
        quote_ = 0;
      }
      Start(idx);
      const std::string_view digits = TextTrimView(label, kTextLineSpace);
      if (!digits.empty()) cur_.label = std::string(digits);
    }
    lastCode_ = {idx, static_cast<std::uint32_t>(std::min(start, text.size()))};
    const std::size_t limit = opt_.columns132 ? 132 : 72;
    // Nothing past the limit is read, not even the rest of a Hollerith constant or string.
    const std::string_view code = text.substr(0, limit);
    bool comment = false;
    for (std::size_t j = start; j < code.size(); ++j) {
      if (!Char(code, j, idx)) {
        comment = true;
        break;
      }
    }
    // A line ends in blanks up to the limit, which a Hollerith constant still open holds.
    for (auto col = static_cast<std::uint32_t>(std::max(code.size(), start)); hollerithLeft_ != 0 && col < limit; ++col) {
      // If 4HAB ends a 20-character line, two blanks complete it. A constant cut at the limit gets
      // none here and goes on in the continuation.
      Append(' ', idx, col);
      --hollerithLeft_;
    }
    // Once a comment has begun, text past the limit belongs to it and is not reported.
    if (!comment && text.size() > limit && !RestIsBlank(text, limit)) {
      Problem(kMsgPastColumn, {idx, static_cast<std::uint32_t>(limit)});
    }
  }

  const SourceSet& src_;
  ScanOptions opt_;
  ScanResult out_;
  Statement cur_;
  // Set from Start to Flush; a fixed-form continuation needs it to have a statement to join.
  bool open_ = false;
  bool continuing_ = false;
  char quote_ = 0;
  Loc quoteStart_;
  std::size_t hollerithLeft_ = 0;  // characters of a Hollerith constant that the next line holds
  Loc lastCode_;
  std::uint32_t lastLine_ = UINT32_MAX;
  std::uint32_t lastCol_ = 0;
};

}  // namespace

// Run moves the result out, so a scanner serves a single call.
ScanResult Scan(const SourceSet& src, std::uint32_t first, std::uint32_t last, const ScanOptions& opt) {
  return Scanner(src, opt).Run(first, last);
}

Loc StatementLoc(const Statement& st, std::uint32_t pos) {
  if (st.segments.empty()) return {st.firstLine, 0};
  auto it = std::upper_bound(st.segments.begin(), st.segments.end(), pos,
                             [](std::uint32_t p, const Segment& s) { return p < s.textPos; });
  if (it != st.segments.begin()) --it;
  return {it->line, it->col + (pos >= it->textPos ? pos - it->textPos : 0)};
}

}  // namespace brask
