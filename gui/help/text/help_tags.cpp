/*
 * Reads one tag from a given position by moving an index over name, blanks and attributes, and
 * gives up with no result at the first thing that does not fit. Callers can then treat the "<" as
 * text. Names are made upper case on reading, which lookup and writing rely on.
 */
#include "help_tags.h"

#include <algorithm>
#include <cctype>

#include "base/text_case.h"

namespace {

bool IsNameChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

// Stopping at a line feed is what keeps a tag on one line.
std::size_t SkipBlanks(std::string_view text, std::size_t at, std::size_t limit) {
  while (at < limit && text[at] != '\n' && TextIsSpace(text[at])) ++at;
  return at;
}

std::size_t NameEnd(std::string_view text, std::size_t at, std::size_t limit) {
  while (at < limit && IsNameChar(text[at])) ++at;
  return at;
}

// Reads one attribute value at `at`; returns the position after it, or npos.
std::size_t ValueRead(std::string_view text, std::size_t at, std::size_t limit, std::string& value) {
  if (at < limit && text[at] == '"') {
    std::size_t close = at + 1;
    while (close < limit && text[close] != '"' && text[close] != '\n') ++close;
    // A quoted value may be empty or hold blanks and ">", but must close before the line or the
    // length limit ends. An unquoted value needs at least one character.
    if (close >= limit || text[close] != '"') return std::string_view::npos;
    value.assign(text.substr(at + 1, close - at - 1));
    return close + 1;
  }
  std::size_t stop = at;
  while (stop < limit && !TextIsSpace(text[stop]) && text[stop] != '>' && text[stop] != '<') ++stop;
  if (stop == at) return std::string_view::npos;
  value.assign(text.substr(at, stop - at));
  return stop;
}

}  // namespace

const HelpAttribute* HelpTag::Find(std::string_view attribute) const {
  // The first of several equal names wins. The pointer refers into this tag's attributes, so it
  // must not outlive the tag.
  for (const auto& a : attributes)
    if (a.name == attribute) return &a;
  return nullptr;
}

std::optional<HelpTag> HelpTagAt(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '<') return std::nullopt;
  std::size_t limit = std::min(text.size(), at + kHelpTagMaxLength);
  HelpTag tag;
  tag.begin = at;
  std::size_t p = at + 1;
  if (p < limit && text[p] == '/') {
    tag.closing = true;
    ++p;
  }
  std::size_t nameEnd = NameEnd(text, p, limit);
  if (nameEnd == p) return std::nullopt;
  tag.name = TextUpperCopy(text.substr(p, nameEnd - p));
  p = nameEnd;
  while (p < limit) {
    std::size_t next = SkipBlanks(text, p, limit);
    if (next < limit && text[next] == '>') {
      tag.end = next + 1;
      return tag;
    }
    // "</A >" passes because ">" is tested first; "</A X>" is refused.
    if (next == p || tag.closing) return std::nullopt;  // attributes need a blank before them
    p = next;
    std::size_t end = NameEnd(text, p, limit);
    if (end == p) return std::nullopt;
    HelpAttribute attribute{TextUpperCopy(text.substr(p, end - p)), "", false};
    p = SkipBlanks(text, end, limit);
    if (p < limit && text[p] == '=') {
      p = ValueRead(text, SkipBlanks(text, p + 1, limit), limit, attribute.value);
      if (p == std::string_view::npos) return std::nullopt;
      attribute.hasValue = true;
    }
    tag.attributes.push_back(std::move(attribute));
  }
  return std::nullopt;
}

std::string HelpTagWrite(const HelpTag& tag) {
  std::string out = tag.closing ? "</" : "<";
  out += tag.name;
  for (const auto& a : tag.attributes) {
    out += ' ';
    out += a.name;
    // An attribute without "=" is written as its name alone, while an empty value is written as
    // "".
    if (a.hasValue) out += "=\"" + a.value + "\"";
  }
  return out + ">";
}
