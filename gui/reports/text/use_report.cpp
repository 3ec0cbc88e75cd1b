// The use report: the tree file copied into the report with the definition places stripped
// into the link list, and the markup that turns that list into headings and links.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"
#include "reports/text/use_hierarchy.h"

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
  std::unordered_map<std::string, std::string> resolved;  // tree file -> run file
  auto resolve = [&](const std::string& file) -> const std::string& {
    auto it = resolved.find(file);
    if (it != resolved.end()) return it->second;
    // The first run file that holds the name; failing that, the first that holds it
    // ignoring letter case (names of trees written before file names kept their case).
    std::string found = file;
    bool hit = false;
    for (const auto& r : runFiles)
      if (!file.empty() && r.find(file) != std::string::npos) {
        found = r;
        hit = true;
        break;
      }
    const std::string lower = TextLowerCopy(file);
    for (const auto& r : runFiles)
      if (!hit && !file.empty() && TextLowerCopy(r).find(lower) != std::string::npos) {
        found = r;
        hit = true;
      }
    return resolved.emplace(file, std::move(found)).first->second;
  };
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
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
