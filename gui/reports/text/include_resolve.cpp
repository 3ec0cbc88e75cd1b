// Include names of the reports resolved as the analyzer resolved them (see IncludeResolver).
#include "fortran_source.h"
#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"
#include "util/path.h"

namespace reports_text {
namespace {

// The analyzer follows INCLUDE lines this deep; a look-up reads at most this many files.
constexpr std::size_t kMaxIncludeDepth = 32;
constexpr std::size_t kMaxFilesWalked = 10000;

bool IsSeparator(char c, Platform p) { return c == '/' || (p == Platform::Windows && c == '\\'); }

// The directory part of a path with its final separator, or empty when it has none.
std::string_view DirWithSeparator(std::string_view path, Platform p) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1], p)) return path.substr(0, i);
  return {};
}

}  // namespace

bool IncludeResolver::Exists(const std::string& path) const { return ctx_.fileExists && ctx_.fileExists(path); }

bool IncludeResolver::Absolute(std::string_view path) const {
  return !path.empty() && UtilPathAbsoluteQuery(path, ctx_.platform);
}

// One name as the analyzer looks for it from one including file; each answer is kept, so
// that walks that meet the same INCLUDE line again ask the file system no more.
const std::string& IncludeResolver::Resolve(std::string_view name, std::string_view includer) {
  const std::string_view dir = DirWithSeparator(includer, ctx_.platform);
  std::string key(dir);
  key.append(1, '\n').append(name);
  auto [it, added] = resolved_.try_emplace(std::move(key));
  if (!added || name.empty()) return it->second;
  std::string& path = it->second;
  if (Absolute(name)) {
    if (Exists(std::string(name))) path = name;
    return path;
  }
  if (!dir.empty()) {
    std::string here = std::string(dir).append(name);
    if (Exists(here)) return path = std::move(here);
  }
  for (const std::string& d : ctx_.incdirs) {
    if (d.empty()) continue;
    std::string there = d;
    if (!IsSeparator(there.back(), ctx_.platform)) there += PlatformSlash(ctx_.platform);
    there.append(name);
    if (Exists(there)) return path = std::move(there);
  }
  return path;
}

// The INCLUDE lines of a file (its form from its extension, else the including file's).
const std::vector<IncludeResolver::IncludeLine>& IncludeResolver::Includes(const std::string& file,
                                                                           bool fallbackFixed) {
  auto [it, added] = includes_.try_emplace(file);
  if (!added || !ctx_.fileRead) return it->second;
  using kelvane::tools::SourceForm;
  const SourceForm form =
      kelvane::tools::SourceFormFromPath(file, fallbackFixed ? SourceForm::Fixed : SourceForm::Free);
  if (const std::optional<std::string> text = ctx_.fileRead(file)) {
    std::int64_t n = 0;
    for (std::string_view line : SplitLines(*text)) {
      ++n;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (auto name = kelvane::tools::FortranIncludeParse(line, form)) it->second.push_back({n, std::move(*name)});
    }
  }
  return it->second;
}

// Depth first through the INCLUDE lines of `file` (only those at `line` when it is
// positive), in the analyzer's order: the path of the first include written as `name`.
std::string IncludeResolver::Walk(const std::string& file, bool fixed, std::int64_t line, std::string_view name,
                                  std::size_t depth, std::unordered_set<std::string>& seen) {
  if (depth >= kMaxIncludeDepth) return {};
  // The table's elements stay where they are while the walk below adds files to it.
  const std::vector<IncludeLine>& lines = Includes(file, fixed);
  for (const IncludeLine& inc : lines) {
    if (line > 0 && inc.line != line) continue;
    const std::string& path = Resolve(inc.name, file);
    if (path.empty()) continue;
    if (inc.name == name) return path;
    if (seen.size() >= kMaxFilesWalked || !seen.insert(path).second) continue;
    using kelvane::tools::SourceForm;
    const bool nestedFixed = kelvane::tools::SourceFormFromPath(
                                 file, fixed ? SourceForm::Fixed : SourceForm::Free) == SourceForm::Fixed;
    std::string found = Walk(path, nestedFixed, 0, name, depth + 1, seen);
    if (!found.empty()) return found;
  }
  return {};
}

const std::string& IncludeResolver::Find(std::string_view source, std::int64_t topLine, std::string_view name) {
  std::string key(source);
  key.append(1, '\n').append(std::to_string(topLine)).append(1, '\n').append(name);
  if (auto it = found_.find(key); it != found_.end()) return it->second;
  std::string path;
  if (!name.empty() && !Absolute(name) && Absolute(source)) {
    std::unordered_set<std::string> seen;
    path = Walk(std::string(source), false, topLine > 0 ? topLine : 0, name, 0, seen);
  }
  if (path.empty()) path = Resolve(name, source);
  return found_.emplace(std::move(key), std::move(path)).first->second;
}

}  // namespace reports_text
