// The use report: the tree file copied into the report with the definition places stripped
// into the link list, and the markup that turns that list into headings and links.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"
#include "reports/text/use_hierarchy.h"

namespace {

// For each name, the index of the first text that holds it (npos when none does). Every text
// goes once through an automaton of all the names (each state knows the longest name suffix
// it can fall back to, and the next state on that chain that ends a name), so the work grows
// with the length of the names and texts, not with their product.
std::vector<std::size_t> FirstHolders(const std::vector<std::string>& names, const std::vector<std::string>& texts) {
  struct State {
    int fail = 0;
    int out = -1;  // the next state on the fail chain that ends a name
    std::vector<std::size_t> ends;
    std::vector<std::pair<char, int>> next;
  };
  std::vector<State> states(1);
  std::unordered_map<std::uint64_t, int> edges;
  auto key = [](int state, char c) { return static_cast<std::uint64_t>(state) << 8 | static_cast<unsigned char>(c); };
  auto go = [&](int state, char c) {
    const auto it = edges.find(key(state, c));
    return it == edges.end() ? -1 : it->second;
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    int state = 0;
    for (char c : names[i]) {
      int to = go(state, c);
      if (to < 0) {
        to = static_cast<int>(states.size());
        edges.emplace(key(state, c), to);
        states[state].next.emplace_back(c, to);
        states.emplace_back();
      }
      state = to;
    }
    states[state].ends.push_back(i);
  }
  std::vector<int> order{0};  // breadth first: a state's fail state comes before it
  for (std::size_t k = 0; k < order.size(); ++k) {
    const int from = order[k];
    for (const auto& [c, to] : states[from].next) {
      int fail = 0;
      if (from != 0) {
        int f = states[from].fail;
        while (f != 0 && go(f, c) < 0) f = states[f].fail;
        fail = std::max(go(f, c), 0);
      }
      states[to].fail = fail;
      states[to].out = states[fail].ends.empty() ? states[fail].out : fail;
      order.push_back(to);
    }
  }
  std::vector<std::size_t> first(names.size(), std::string::npos);
  for (std::size_t t = 0; t < texts.size(); ++t) {
    int state = 0;
    for (char c : texts[t]) {
      while (state != 0 && go(state, c) < 0) state = states[state].fail;
      state = std::max(go(state, c), 0);
      for (int m = state; m > 0; m = states[m].out)
        for (std::size_t name : states[m].ends)
          if (first[name] == std::string::npos) first[name] = t;
    }
  }
  return first;
}

// The file part of a tree line's place (after ":::", up to the last "..."), or nullopt.
std::optional<std::string_view> PlaceFile(std::string_view line) {
  const std::size_t mark = line.find(":::");
  if (mark == std::string_view::npos) return std::nullopt;
  const std::string_view place = line.substr(mark + 3);
  const std::size_t dots = place.rfind("...");
  if (dots == std::string_view::npos) return std::nullopt;
  return place.substr(0, dots);
}

}  // namespace

UseCopyResult UseReportCopy(const std::string& usePath, const std::string& reportPath,
                            const std::vector<std::string>& runFiles, Platform platform,
                            std::vector<UseLinkEntry>& links) {
  links.clear();
  std::error_code same;
  if (std::filesystem::equivalent(usePath, reportPath, same)) return {false, "Can't create file '" + reportPath + "'"};
  std::ifstream in(usePath, std::ios::binary);
  if (!in) return {false, "Can't open use file"};
  std::ofstream out(reportPath, std::ios::binary | std::ios::trunc);
  if (!out) return {false, "Can't create file '" + reportPath + "'"};
  const char* eol = platform == Platform::Windows ? "\r\n" : "\n";
  std::vector<std::string> treeLines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    treeLines.push_back(std::move(line));
  }
  // The places' files, each with the first run file that holds it.
  std::unordered_map<std::string, std::size_t> placeIndex;
  std::vector<std::string> places;
  for (const auto& line : treeLines)
    if (const auto file = PlaceFile(line); file && placeIndex.emplace(std::string(*file), places.size()).second)
      places.emplace_back(*file);
  const std::vector<std::size_t> holders = FirstHolders(places, runFiles);
  std::unordered_map<std::string, std::string> resolved;  // tree file -> run file
  auto resolve = [&](const std::string& file) -> const std::string& {
    auto it = resolved.find(file);
    if (it != resolved.end()) return it->second;
    // The first run file that holds the name; failing that, the first that holds it
    // ignoring letter case (names of trees written before file names kept their case).
    std::string found = file;
    const std::size_t holder = file.empty() ? std::string::npos : holders[placeIndex.at(file)];
    bool hit = holder != std::string::npos;
    if (hit) found = runFiles[holder];
    const std::string lower = TextLowerCopy(file);
    for (const auto& r : runFiles)
      if (!hit && !file.empty() && TextLowerCopy(r).find(lower) != std::string::npos) {
        found = r;
        hit = true;
      }
    return resolved.emplace(file, std::move(found)).first->second;
  };
  for (int n = 1; n <= static_cast<int>(treeLines.size()); ++n) {
    const std::string& line = treeLines[static_cast<std::size_t>(n - 1)];
    if (line.find("BEGIN USE TREE") != std::string::npos)
      links.push_back({true, n, 0, static_cast<int>(line.size()), "", ""});
    const std::size_t mark = line.find(":::");
    if (mark == std::string::npos) {
      out << line << eol;
      continue;
    }
    // The place is the file and, after the last "...", the line number (a file name may
    // itself hold "...").
    const std::string place = line.substr(mark + 3);
    const std::size_t dots = place.rfind("...");
    if (dots != std::string::npos) {
      std::string target;
      for (char c : place.substr(dots + 3))
        if (!reports_text::IsSpace(c)) target += c;
      links.push_back({false, n, 0, static_cast<int>(mark), resolve(place.substr(0, dots)), target});
    }
    out << line.substr(0, mark) << eol;
  }
  in.close();
  out.close();
  if (!out) return {false, "Can't create file '" + reportPath + "'"};
  std::error_code ec;
  std::filesystem::remove(usePath, ec);
  return {true, ""};
}

namespace reports_text {

void MarkupUse(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
               ReportMarkup& out) {
  Status(ctx, "Adding USE tree hyperlinks");
  out.styles = {Style("Fluff", "forest green")};
  if (!ctx.useLinks) return;
  for (const UseLinkEntry& e : *ctx.useLinks) {
    if (e.line < 1 || e.line > static_cast<int>(lines.size())) continue;
    const int len = static_cast<int>(lines[e.line - 1].size());
    if (e.heading) {
      out.SpanAdd(e.line, 0, std::clamp(e.to, 0, len), "Fluff");
      continue;
    }
    const int from = std::clamp(e.from, 0, len), to = std::clamp(e.to, 0, len);
    if (from < to) out.LinkAdd(e.line, from, to, e.file, e.targetLine);
  }
  ctx.useLinks->clear();
}

}  // namespace reports_text
