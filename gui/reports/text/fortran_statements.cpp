#include "reports/text/fortran_statements.h"

#include <algorithm>

#include "base/fortran_form.h"
#include "line_marker.h"
#include "reports/text/text_scan.h"

namespace reports_text {
namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Columns 1 to 5 of a fixed-form line hold a label: digits and blanks.
bool LabelField(std::string_view field) {
  return std::all_of(field.begin(), field.end(), [](char c) { return IsDigit(c) || IsBlankChar(c); });
}

// One pass over the lines of the text, keeping what a statement carries from one line to the
// next: the source form, an open character literal and whether the statement goes on.
class StatementScanner {
 public:
  explicit StatementScanner(std::string_view text) : t_(text) { view_.text.assign(text); }

  StatementView Run() {
    for (std::size_t b = 0; b <= t_.size();) {
      std::size_t e = t_.find('\n', b);
      if (e == std::string_view::npos) e = t_.size();
      Line(b, e);
      b = e + 1;
    }
    return std::move(view_);
  }

 private:
  void Blank(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) view_.text[i] = ' ';
  }

  // The line end after a line that holds statement text: ";" ends the statement, a blank
  // joins the next line to it.
  void LineEnd(std::size_t e, bool continues) {
    if (e >= t_.size()) return;
    view_.text[e] = continues ? ' ' : ';';
    if (!continues) statementEnd_ = e;
  }

  // A line that holds no statement text: a comment, a blank line, a directive.
  void NoStatement(std::size_t b, std::size_t e) {
    Blank(b, e);
    if (e < t_.size()) view_.text[e] = ' ';
  }

  void Line(std::size_t b, std::size_t e) {
    const std::string_view line = t_.substr(b, e - b);
    if (!line.empty() && line[0] == '#') {
      MarkerForm(line);
      NoStatement(b, e);
      return;
    }
    if (form_ == FortranForm::Fixed) {
      FixedLine(b, e);
    } else {
      FreeLine(b, e);
    }
  }

  // A line marker names the file whose text follows; its extension gives the form (an include
  // file without a Fortran extension keeps the form of the text around it).
  void MarkerForm(std::string_view line) {
    if (!line.starts_with("#line") && !line.starts_with("# ")) return;
    const std::size_t quote = line.find('"');
    if (quote == std::string_view::npos) return;
    if (const auto name = kelvane::tools::LineMarkerNameRead(line.substr(quote)))
      form_ = SourceFormFromPath(*name, form_);
  }

  void FixedLine(std::size_t b, std::size_t e) {
    const std::string_view line = t_.substr(b, e - b);
    const bool tabbed = !line.empty() && line[0] == '\t';
    const std::string_view label = tabbed ? std::string_view() : line.substr(0, std::min<std::size_t>(line.size(), 5));
    std::size_t body = 0;
    bool continuation = false;
    if (tabbed) {  // a tab, then a digit 1 to 9 for a continuation
      continuation = line.size() > 1 && line[1] >= '1' && line[1] <= '9';
      body = continuation ? 2 : 1;
    } else if (LabelField(label)) {
      body = std::min<std::size_t>(line.size(), 6);
      continuation = line.size() > 5 && !IsBlankChar(line[5]) && line[5] != '0';
    }
    // Otherwise a letter stands in the label field: the file is written in free form (the
    // analyzer may be told so), and the statement begins at the line's first character.
    // A "!" in the label field starts a comment there.
    if (IsFixedFormCommentLine(line) || label.find('!') != std::string_view::npos || IsBlank(line.substr(body))) {
      NoStatement(b, e);
      return;
    }
    Blank(b, b + body);
    if (continuation && statementEnd_ != std::string::npos) {
      view_.text[statementEnd_] = ' ';
    } else {
      quote_ = '\0';
      wantStart_ = true;
    }
    Scan(b + body, e);
    LineEnd(e, false);
  }

  void FreeLine(std::size_t b, std::size_t e) {
    std::size_t p = b;
    while (p < e && IsBlankChar(t_[p])) ++p;
    if (p == e || (t_[p] == '!' && quote_ == '\0')) {
      NoStatement(b, e);
      return;
    }
    if (continues_) {
      if (t_[p] == '&') view_.text[p++] = ' ';
    } else {
      quote_ = '\0';
      std::size_t d = p;
      while (d < e && IsDigit(t_[d])) ++d;
      if (d > p && d - p <= 5 && (d == e || IsBlankChar(t_[d]))) {  // a label
        Blank(p, d);
        p = d;
      }
      wantStart_ = true;
    }
    const std::size_t last = Scan(p, e);
    continues_ = last != std::string::npos && t_[last] == '&';
    if (continues_) view_.text[last] = ' ';
    if (!continues_) quote_ = '\0';
    LineEnd(e, continues_);
  }

  // The statement text of [from, to): literals and a "!" comment blanked, ";" ending a statement,
  // the first character of each statement noted. Returns the position of the last character
  // before the comment that is not blank (literals included), npos when there is none.
  std::size_t Scan(std::size_t from, std::size_t to) {
    std::size_t last = std::string::npos;
    for (std::size_t i = from; i < to; ++i) {
      const char c = t_[i];
      if (quote_ != '\0') {
        view_.text[i] = ' ';
        if (!IsBlankChar(c)) last = i;
        if (c == quote_) {
          if (i + 1 < to && t_[i + 1] == quote_) {
            view_.text[++i] = ' ';
            last = i;
          } else {
            quote_ = '\0';
          }
        }
        continue;
      }
      if (c == '!') {
        Blank(i, to);
        break;
      }
      if (IsBlankChar(c)) continue;
      last = i;
      if (c == ';') {
        wantStart_ = true;
        continue;
      }
      if (wantStart_) {
        view_.starts.push_back(i);
        wantStart_ = false;
      }
      if (c == '\'' || c == '"') {
        quote_ = c;
        view_.text[i] = ' ';
      }
    }
    return last;
  }

  std::string_view t_;
  StatementView view_;
  FortranForm form_ = FortranForm::Free;
  char quote_ = '\0';         // the quote of a character literal open at the line's end
  bool continues_ = false;    // free form: the line ended with "&"
  bool wantStart_ = false;    // the next character that is not blank begins a statement
  std::size_t statementEnd_ = std::string::npos;  // fixed form: the last statement line's end
};

}  // namespace

StatementView FortranStatements(std::string_view text) { return StatementScanner(text).Run(); }

}  // namespace reports_text
