// The include tree: the include tool's listing rewritten for reading ("Source File" before
// each source, every file by its shown name) with the table of shown names, and its markup.
#include <algorithm>

#include "base/text_case.h"
#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"

using namespace reports_text;

namespace {

// The part of a path after its last separator.
std::string_view LastPart(std::string_view path, char slash) {
  const std::size_t s = path.rfind(slash);
  return s == std::string_view::npos ? path : path.substr(s + 1);
}

// The end of the path of a file line whose name starts at `from`: a system include's name
// ends with its last ">", any other runs to the line's end or to a redirection (" ==> "), less
// the blanks at its end. Names keep their blanks ("main (copy).f90", a folder "my src").
std::size_t PathEnd(std::string_view line, std::size_t from, bool system) {
  std::size_t end = line.size();
  if (system) {
    const std::size_t close = line.rfind('>');
    if (close != std::string_view::npos && close >= from) return close + 1;
  } else if (const std::size_t arrow = line.find(" ==>", from); arrow != std::string_view::npos) {
    end = arrow;
  }
  while (end > from && IsSpace(line[end - 1])) --end;
  return end;
}

// One file line of the listing into the rewritten text, entering its names in the table.
void FileLine(std::string_view line, char slash, std::map<std::string, std::string>& table,
              std::string& out) {
  std::size_t i = 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  const std::string_view indent = line.substr(0, i);
  std::size_t lt = i;
  while (lt < line.size() && line[lt] == '<') ++lt;
  const std::string_view angles = line.substr(i, lt - i);
  const bool system = !angles.empty();
  const std::string_view path = line.substr(lt, PathEnd(line, lt, system) - lt);
  std::string shown = std::string(angles) + std::string(LastPart(path, slash));
  std::string full(path);
  if (system && !full.empty() && full.back() == '>') full.pop_back();
  auto known = table.find(shown);
  if (!system && known != table.end() && known->second == full) {
    const std::size_t last = path.rfind(slash);
    if (last != std::string_view::npos && last > 0) {
      const std::size_t before = path.rfind(slash, last - 1);
      const std::string_view two = before == std::string_view::npos ? path : path.substr(before + 1);
      table[std::string(two)] = full;
    }
  }
  table[shown] = full;
  if (indent.empty()) out += "\nSource File ";
  out += indent;
  out += shown;
  out += '\n';
}

// The include tool's own message lines begin with its name ("qzfs1/qzpp ERR: ...", "qzfs1:
// usage"); a file line that merely holds the name somewhere in its path is no message.
bool IsToolMessage(std::string_view line) {
  return line.starts_with("qzfs1/qzpp ") || line.starts_with("qzfs1:");
}

// True when the text holds the start marker line that the rewrite puts in (its trailing
// blank may have gone in the clean-up): the include tool never writes that line.
bool AlreadyRewritten(std::string_view text) {
  for (std::string_view line : SplitLines(text)) {
    while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
    if (line == "BEGIN INCLUDE TREE") return true;
  }
  return false;
}

// The table of shown names of a tree that was rewritten before (a saved report), which names
// no full path: each source by the project file of that name, each include file as the
// analyzer finds it from that source's INCLUDE lines. System includes keep no link.
void TableFromRewritten(ReportMarkupContext& ctx, const std::string& text, std::map<std::string, std::string>& table) {
  static constexpr std::string_view kSource = "Source File ";
  const char slash = PlatformSlash(ctx.platform);
  IncludeResolver resolver(ctx);
  std::string source;
  for (std::string_view line : SplitLines(text)) {
    const std::string_view name = TextTrimView(line, kTextLineSpace);
    if (name.empty()) continue;
    if (line.substr(0, kSource.size()) == kSource) {
      const std::string_view shown = TextTrimView(line.substr(kSource.size()), kTextLineSpace);
      auto file = std::find_if(ctx.fileList.begin(), ctx.fileList.end(),
                               [&](const ReportFileName& f) { return LastPart(f.path, slash) == shown; });
      source = file == ctx.fileList.end() ? std::string() : file->path;
      if (!source.empty()) table.try_emplace(std::string(shown), source);
    } else if (IsSpace(line.front()) && !source.empty() && name.front() != '<') {
      const std::string& path = resolver.Find(source, 0, name);
      if (!path.empty()) table.try_emplace(std::string(name), path);
    }
  }
}

}  // namespace

std::string IncludeTreeRewrite(ReportMarkupContext& ctx, const std::string& text) {
  std::map<std::string, std::string> scratch;
  auto& table = ctx.inclist ? *ctx.inclist : scratch;
  table.clear();
  if (AlreadyRewritten(text)) {
    TableFromRewritten(ctx, text, table);
    return text;
  }
  const char slash = PlatformSlash(ctx.platform);
  std::string out;
  bool started = false;
  for (std::string_view line : SplitLines(text)) {
    if (IsToolMessage(line)) {
      out.append(line).append("\n");
      continue;
    }
    if (!started) {
      out += "\nBEGIN INCLUDE TREE \n";
      started = true;
    }
    if (IsBlank(line)) continue;
    FileLine(line, slash, table, out);
  }
  return out;
}

namespace reports_text {

void MarkupIncludeTree(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
                       ReportMarkup& out) {
  Status(ctx, "Adjusting Include Report");
  out.styles = {Style("Fluff", "forest green"), Style("pperr", "dark red"),
                Style("ppwarn", "magenta"), Style("Notsys", "blue")};
  std::vector<std::string> names, paths;
  if (ctx.inclist)
    for (const auto& [name, path] : *ctx.inclist) {
      names.push_back(name);
      paths.push_back(path);
    }
  const NameMatcher matcher(names, false);
  bool marker = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    const int n = static_cast<int>(i) + 1;
    if (!marker && l.find("BEGIN INCLUDE TREE") != std::string_view::npos) {
      marker = true;
      WholeLine(out, n, l, "Fluff");
    }
    if (IsToolMessage(l)) {
      const std::size_t colon = l.find(':');
      if (colon != std::string_view::npos)
        out.SpanAdd(n, 0, static_cast<int>(colon), l.find("ERR:") != std::string_view::npos ? "pperr" : "ppwarn");
    } else if (l.find("REDUNDANT INCLUDE") != std::string_view::npos) {
      WholeLine(out, n, l, "Fluff");
    } else if (l.find("Source File") != std::string_view::npos) {
      out.SpanAdd(n, 0, std::min(11, static_cast<int>(l.size())), "Fluff");
    }
    if (const std::size_t arrow = l.find("==>"); arrow != std::string_view::npos) {
      if (!l.empty() && IsWordChar(l[0])) out.SpanAdd(n, 0, static_cast<int>(arrow), "Notsys");
      std::size_t from = arrow + 3, to = l.size();
      while (from < to && IsSpace(l[from])) ++from;
      while (to > from && IsSpace(l[to - 1])) --to;
      if (from < to)
        out.LinkAdd(n, static_cast<int>(from), static_cast<int>(to), l.substr(from, to - from), "1");
      continue;
    }
    const auto hit = matcher.Find(l);
    if (hit.pos == std::string_view::npos) continue;
    std::size_t from = hit.pos, to = hit.pos + hit.length;
    while (from < to && l[from] == '<') ++from;
    if (to > from && l[to - 1] == '>') --to;
    if (from < to)
      out.LinkAdd(n, static_cast<int>(from), static_cast<int>(to), paths[hit.index], "1");
  }
}

}  // namespace reports_text
