/*
 * Writes and reads back the quoted name of a #line marker; the reader removes the backslashes that
 * the writer adds, so a\b travels as a\\b.
 */
#include "line_marker.h"

namespace kelvane::tools {

std::string LineMarkerWrite(long line, std::string_view name) {
  std::string out = "#line " + std::to_string(line) + " \"";
  for (const char c : name) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::optional<std::string> LineMarkerNameRead(std::string_view quoted) {
  if (quoted.empty() || quoted.front() != '"') return std::nullopt;
  std::string name;
  for (std::size_t i = 1; i < quoted.size(); ++i) {
    const char c = quoted[i];
    if (c == '"') return name;
    // The character after a backslash is taken as it is, so \" does not end the name.
    if (c == '\\' && i + 1 < quoted.size()) {
      name += quoted[++i];
      continue;
    }
    name += c;
  }
  return std::nullopt;
}

}  // namespace kelvane::tools
