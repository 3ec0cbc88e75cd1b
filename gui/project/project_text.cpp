/*
 * Turns raw project and settings text into sections of trimmed lines, and holds the small text
 * rules both formats share. ProjectTextPrepare normalises the bytes, ProjectTextSections cuts the
 * result at its headers, and ProjectTextEntryLines filters one section's lines. The order matters:
 * the header test looks at a line's very first and last characters, so blanks around them must be
 * gone by then. ProjectPathLine and ProjectPathFromLine are a pair: what the first quotes, the
 * second unquotes.
 */
#include "project/project_text.h"

#include "base/text_case.h"
#include "base/text_lines.h"

namespace {

bool IsBlankOrTab(char c) { return kTextBlanks.find(c) != std::string_view::npos; }

// The line with every run of blanks and tabs turned into one blank, and that blank removed at
// both ends.
std::string LineSqueezed(std::string_view line) {
  std::string r;
  r.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    if (!IsBlankOrTab(line[i])) {
      r += line[i++];
      continue;
    }
    while (i < line.size() && IsBlankOrTab(line[i])) ++i;
    r += ' ';
  }
  // Each run is a single blank by now, so one removal at each end is enough; the second test
  // guards a line of blanks alone, already emptied by the first.
  if (!r.empty() && r.back() == ' ') r.pop_back();
  if (!r.empty() && r.front() == ' ') r.erase(0, 1);
  return r;
}

}  // namespace

bool TextIsAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool TextIsWordChar(char c) { return TextIsAlnum(c) || c == '_'; }

std::string ProjectTextPrepare(std::string_view bytes, std::string_view keptSection) {
  std::string out = "\n";
  out.reserve(bytes.size() + 2);
  bool keep = false;  // inside the section whose lines keep their inner blanks
  std::string line;
  const auto lineEnd = [&] {
    // CRs just before a line end belong to it (CR LF); a line left empty is dropped.
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return;
    std::string squeezed = LineSqueezed(line);
    std::string name;
    if (ProjectTextHeaderQuery(squeezed, &name)) {
      // The type is compared without blanks and punctuation, so keptSection has to come in that
      // form: "[project files]" matches "projectfiles". The next header of another type turns keep
      // off.
      keep = !keptSection.empty() && TextAlnumLower(name) == keptSection;
      out += squeezed;
    } else {
      out += keep ? TextTrimView(line, kTextBlanks) : std::string_view(squeezed);
    }
    out += '\n';
    line.clear();
  };
  for (const char c : bytes) {
    if (c == '\n' || c == '\f')
      lineEnd();
    else if (c != '\x01')
      line += c;
  }
  // The last line may lack a line end; when it had one, line is empty and nothing is added.
  lineEnd();
  return out;
}

bool ProjectTextHeaderQuery(std::string_view line, std::string* name) {
  // Three characters at least, so "[]" with no name is no header.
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

std::string ProjectPathLine(std::string_view path) {
  constexpr std::string_view kOpeners = " \t\";#[";  // trimmed, unquoted, comment, header
  // A path that itself starts with a quote gets a second pair: "a" becomes ""a"", and reading
  // takes off just the outer one.
  const bool plain = !path.empty() && kOpeners.find(path.front()) == std::string_view::npos &&
                     !IsBlankOrTab(path.back()) && !TextEqualNoCase(path, "none");
  return plain ? std::string(path) : "\"" + std::string(path) + "\"";
}

std::string ProjectPathFromLine(std::string_view line) {
  // The length test keeps a lone double quote from counting as both the opening and the closing
  // one.
  const bool quoted = line.size() >= 2 && line.front() == '"' && line.back() == '"';
  return std::string(quoted ? line.substr(1, line.size() - 2) : line);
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
  // Trimmed twice: first so that the quotes stand at the ends, then for the white space that was
  // inside them.
  s = TextTrimView(s, kTextSpace);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return TextTrimView(s, kTextSpace);
}

std::string TextTightenEquals(std::string_view s) {
  const auto eq = s.find('=');
  if (eq == std::string_view::npos) return std::string(s);
  // Only the first "=" counts, and a name with other characters leaves the text alone: "max size =
  // 5" becomes "max size=5", "a-b = 5" stays.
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
    // Expects bare LFs: a CR LF already in the text would become CR CR LF.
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
