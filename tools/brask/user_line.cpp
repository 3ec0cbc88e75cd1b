#include "user_line.h"

#include <algorithm>
#include <cctype>

namespace brask {

namespace {

// The stretch of a line that the preprocessor changed: user[start, userEnd) became
// text[start, textEnd); what lies before and after it is the same in both.
struct Change {
  std::size_t start = 0;
  std::size_t userEnd = 0;
  std::size_t textEnd = 0;
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

Change ChangeOf(std::string_view user, std::string_view text) {
  const std::size_t shorter = std::min(user.size(), text.size());
  std::size_t start = 0;
  while (start < shorter && user[start] == text[start]) ++start;
  std::size_t same = 0;  // characters alike at the end, not overlapping the start
  while (same < shorter - start && user[user.size() - 1 - same] == text[text.size() - 1 - same]) ++same;
  // A macro's name changed from its middle on still begins where the name begins.
  while (start > 0 && IsNameChar(user[start - 1]) && start < user.size() && IsNameChar(user[start])) --start;
  return {start, user.size() - same, text.size() - same};
}

const std::string* UserLine(const SourceSet& src, std::uint32_t line) {
  if (src.userLines.empty()) return nullptr;
  const auto it = src.userLines.find(line);
  return it == src.userLines.end() ? nullptr : &it->second;
}

// Column `col` of one text in the other, `fromEnd` and `toEnd` being the changed stretch's ends in
// them; the stretch's start (also where an empty stretch stands) stays the start.
std::uint32_t Mapped(std::size_t col, std::size_t start, std::size_t fromEnd, std::size_t toEnd) {
  if (col < start) return static_cast<std::uint32_t>(col);
  if (col >= fromEnd && col > start) return static_cast<std::uint32_t>(col - fromEnd + toEnd);
  return static_cast<std::uint32_t>(start);
}

}  // namespace

std::string_view UserText(const SourceSet& src, std::uint32_t line) {
  const std::string* user = UserLine(src, line);
  return user != nullptr ? std::string_view(*user) : std::string_view(src.lines[line].text);
}

std::uint32_t UserColumn(const SourceSet& src, Loc at) {
  const std::string* user = UserLine(src, at.line);
  if (user == nullptr) return at.col;
  const Change c = ChangeOf(*user, src.lines[at.line].text);
  return Mapped(at.col, c.start, c.textEnd, c.userEnd);
}

std::uint32_t TextColumn(const SourceSet& src, std::uint32_t line, std::uint32_t userCol) {
  const std::string* user = UserLine(src, line);
  if (user == nullptr) return userCol;
  const Change c = ChangeOf(*user, src.lines[line].text);
  return Mapped(userCol, c.start, c.userEnd, c.textEnd);
}

}  // namespace brask
