#include "project/project_text.h"

#include "base/text_case.h"
#include "base/text_lines.h"

namespace {

// Replaces every run of characters for which `in` holds by `out` (nothing when out is 0).
template <class Pred>
std::string SqueezeRuns(std::string_view s, Pred in, char out) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (!in(s[i])) {
      r += s[i++];
      continue;
    }
    while (i < s.size() && in(s[i])) ++i;
    if (out) r += out;
  }
  return r;
}

// CR runs that are followed by LF are dropped; other CRs stay.
std::string DropCrBeforeLf(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '\r') {
      r += s[i++];
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && s[j] == '\r') ++j;
    if (j >= s.size() || s[j] != '\n') r.append(s.substr(i, j - i));
    i = j;
  }
  return r;
}

// Removes the blank at the end and at the start of every line (runs are single by now).
std::string TrimLineBlanks(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ' ') {
      const bool atEnd = i + 1 >= s.size() || s[i + 1] == '\n';
      const bool atStart = i == 0 || s[i - 1] == '\n';
      if (atEnd || atStart) continue;
    }
    r += c;
  }
  return r;
}

}  // namespace

bool TextIsAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool TextIsWordChar(char c) { return TextIsAlnum(c) || c == '_'; }

std::string ProjectTextPrepare(std::string_view bytes) {
  std::string s;
  s.reserve(bytes.size() + 2);
  s += '\n';
  for (char c : bytes)
    if (c != '\x01') s += c;
  s += '\n';
  s = SqueezeRuns(s, [](char c) { return c == ' ' || c == '\t'; }, ' ');
  s = SqueezeRuns(s, [](char c) { return c == '\f'; }, '\n');
  s = DropCrBeforeLf(s);
  s = SqueezeRuns(s, [](char c) { return c == '\n'; }, '\n');
  return TrimLineBlanks(s);
}

bool ProjectTextHeaderQuery(std::string_view line, std::string* name) {
  if (line.size() < 3 || line.front() != '[' || line.back() != ']') return false;
  const std::string_view inner = line.substr(1, line.size() - 2);
  for (char c : inner) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                    c == ' ';
    if (!ok) return false;
  }
  if (name) *name = std::string(inner);
  return true;
}

std::vector<TextSection> ProjectTextSections(std::string_view prepared) {
  std::vector<TextSection> out;
  for (const std::string_view line : TextSplit(prepared, '\n')) {
    std::string name;
    if (ProjectTextHeaderQuery(line, &name)) {
      out.push_back({std::move(name), {}});
    } else if (!out.empty()) {
      out.back().lines.emplace_back(line);
    }
  }
  return out;
}

std::vector<std::string> ProjectTextEntryLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (!l.empty() && l[0] != ';' && l[0] != '#') out.push_back(l);
  return out;
}

std::string TextAlnumLower(std::string_view s) {
  std::string r;
  for (char c : s)
    if (TextIsAlnum(c)) r += TextLower(c);
  return r;
}

std::string TextWordLower(std::string_view s) {
  std::string r;
  for (char c : s)
    if (TextIsWordChar(c)) r += TextLower(c);
  return r;
}

std::string_view TextUnquote(std::string_view s) {
  s = TextTrimView(s, kTextSpace);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return TextTrimView(s, kTextSpace);
}

std::string TextTightenEquals(std::string_view s) {
  const auto eq = s.find('=');
  if (eq == std::string_view::npos) return std::string(s);
  for (char c : s.substr(0, eq))
    if (!TextIsWordChar(c) && c != ' ') return std::string(s);
  std::string_view before = s.substr(0, eq);
  std::string_view after = s.substr(eq + 1);
  while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
  while (!after.empty() && after.front() == ' ') after.remove_prefix(1);
  std::string r(before);
  r += '=';
  r += after;
  return r;
}

std::string TextLineEndsFor(std::string_view text, bool windows) {
  if (!windows) return std::string(text);
  std::string r;
  r.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

std::string TextJoin(const std::vector<std::string>& parts, std::string_view sep) {
  std::string r;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) r += sep;
    r += parts[i];
  }
  return r;
}
