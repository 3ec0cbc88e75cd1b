/*
 * Classifies a source line as a preprocessor directive and splits it into a keyword and the text
 * after it. DirectiveParse checks for the leading "#", strips C comments from what follows through
 * CCommentsRemove, then looks the keyword up in kKeywords. Nothing is kept between calls, so a
 * directive spread over several lines has to be joined before it is parsed; DirectiveContinues
 * tells when a line goes on.
 */
#include "directive.h"

#include "base/text_case.h"
#include "macro_table.h"

namespace kelvane::qzpp {

namespace {

size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  return pos;
}

struct KeywordKind {
  const char* keyword;
  DirectiveKind kind;
};

constexpr KeywordKind kKeywords[] = {
    {"include", DirectiveKind::Include}, {"define", DirectiveKind::Define},
    {"undef", DirectiveKind::Undef},     {"if", DirectiveKind::If},
    {"ifdef", DirectiveKind::Ifdef},     {"ifndef", DirectiveKind::Ifndef},
    {"elif", DirectiveKind::Elif},       {"else", DirectiveKind::Else},
    {"endif", DirectiveKind::Endif},     {"error", DirectiveKind::Error},
    {"warning", DirectiveKind::Warning}, {"line", DirectiveKind::Line},
    {"pragma", DirectiveKind::Pragma},   {"ident", DirectiveKind::Pragma},
};

}  // namespace

bool IsDirectiveLine(std::string_view line) {
  size_t pos = SkipBlanks(line, 0);
  return pos < line.size() && line[pos] == '#';
}

// Carriage returns at the end are skipped first, so a line with CRLF ending still shows its
// backslash. A blank after the backslash makes the answer false.
bool DirectiveContinues(std::string_view line) {
  size_t end = line.size();
  while (end > 0 && line[end - 1] == '\r') --end;
  return end > 0 && line[end - 1] == '\\';
}

std::string CCommentsRemove(std::string_view text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    char c = text[pos];
    if (c == '"' || c == '\'') {
      size_t end = pos + 1;
      while (end < text.size() && text[end] != c) end += text[end] == '\\' ? 2 : 1;
      end = end < text.size() ? end + 1 : text.size();
      out.append(text.substr(pos, end - pos));
      pos = end;
    } else if (text.compare(pos, 2, "/*") == 0) {
      size_t close = text.find("*/", pos + 2);
      pos = close == std::string_view::npos ? text.size() : close + 2;
      out += ' ';
    } else {
      out += c;
      ++pos;
    }
  }
  return out;
}

Directive DirectiveParse(std::string_view line) {
  Directive directive;
  size_t pos = SkipBlanks(line, 0);
  if (pos >= line.size() || line[pos] != '#') return directive;
  std::string body = CCommentsRemove(line.substr(pos + 1));
  std::string_view text(body);
  size_t start = SkipBlanks(text, 0);
  // SkipBlanks does not skip "\r", so a lone "#" before a CRLF ending needs this second test to
  // count as Null.
  if (start >= text.size() || text[start] == '\r') {
    directive.kind = DirectiveKind::Null;
    return directive;
  }
  if (text[start] >= '0' && text[start] <= '9') {  // "# 12 "file"", as other tools write it
    directive.kind = DirectiveKind::Line;
    directive.rest = TextTrim(text.substr(start), kTextLineSpace);
    return directive;
  }
  size_t end = start;
  while (end < text.size() && IsIdentChar(text[end])) ++end;
  directive.keyword = std::string(text.substr(start, end - start));
  directive.rest = TextTrim(text.substr(end), kTextLineSpace);
  // Stays Unknown unless a table entry matches exactly; case counts, so "Define" is Unknown.
  directive.kind = DirectiveKind::Unknown;
  for (const KeywordKind& entry : kKeywords) {
    if (directive.keyword == entry.keyword) directive.kind = entry.kind;
  }
  return directive;
}

bool IsConditional(DirectiveKind kind) {
  switch (kind) {
    case DirectiveKind::If: case DirectiveKind::Ifdef: case DirectiveKind::Ifndef:
    case DirectiveKind::Elif: case DirectiveKind::Else: case DirectiveKind::Endif:
      return true;
    default:
      return false;
  }
}

}  // namespace kelvane::qzpp
