// Cross-reference hyperlinks (free form): the definition of every symbol, entered in the
// definition list (which the markup entry empties first), and every numbered reference of
// the "in (file:unit) is ..." groups, which may continue over the following lines.
#include <algorithm>
#include <optional>

#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"

namespace reports_text {
namespace {

std::string WithoutSpace(std::string_view s) {
  std::string out;
  for (char c : s)
    if (!IsSpace(c)) out += c;
  return out;
}

// "NAME : defined at line 42 of main.f": a link over the line number to the definition,
// and the definition list entry.
void DefinitionLine(ReportMarkupContext& ctx, LinkTargets& targets, int n, std::string_view l,
                    std::size_t at, ReportMarkup& out) {
  static constexpr std::string_view kDefined = "defined at line ";
  const std::size_t numStart = at + kDefined.size();
  if (l.compare(at, kDefined.size(), kDefined) != 0) return;  // "defined at line" at the end
  const std::size_t of = l.find(" of ", numStart);
  if (of == std::string_view::npos) return;
  const std::string targetLine = WithoutSpace(l.substr(numStart, of - numStart));
  const std::string_view name = l.substr(of + 4);
  if (targetLine.empty() || name.empty()) return;
  const std::string& file = targets.Candidate(name);
  // The link starts at the number itself, past any blanks before it.
  const int from = static_cast<int>(std::min(SkipSpace(l, numStart), of));
  const int to = std::min(static_cast<int>(l.size()), from + static_cast<int>(targetLine.size()));
  out.LinkAdd(n, from, to, file, targetLine);
  if (!ctx.ctree) return;
  const std::size_t colon = l.find(':');
  std::string_view symbol = colon != std::string_view::npos && colon > 0 ? l.substr(0, colon - 1) : l.substr(0, at);
  while (!symbol.empty() && IsSpace(symbol.back())) symbol.remove_suffix(1);
  ctx.ctree->Add(symbol, file, targetLine);
}

// The references of one line from column start: each "-" ends one. Returns the column just
// after the last "-" (start when there is none).
std::size_t References(LinkTargets& targets, std::string_view groupFile, int n,
                       std::string_view l, std::size_t start, ReportMarkup& out) {
  std::size_t refStart = start;
  std::size_t lastOpen = std::string_view::npos;  // the last "(" before scan
  std::size_t scan = 0;
  for (std::size_t dash = l.find('-', start); dash != std::string_view::npos;
       dash = l.find('-', dash + 1)) {
    std::size_t digits = dash;
    while (digits > refStart && IsDigit(l[digits - 1])) --digits;
    std::string_view file;
    std::size_t from = 0;
    if (digits > 0 && l[digits - 1] == ')' && digits < dash) {
      const std::size_t close = digits - 1;
      for (; scan < close; ++scan)
        if (l[scan] == '(') lastOpen = scan;
      if (lastOpen != std::string_view::npos) {
        // A selected file of that name, else the include file as the analyzer found it
        // from the group's source.
        const std::string_view name = l.substr(lastOpen + 1, close - lastOpen - 1);
        const std::string& candidate = targets.Candidate(name);
        file = candidate != name ? std::string_view(candidate) : targets.Include(groupFile, 0, name);
        from = digits;
      }
    } else {
      std::size_t first = refStart;
      while (first < dash && !IsDigit(l[first])) ++first;
      if (first < dash) {
        file = groupFile;
        from = first;
      }
    }
    if (!file.empty() && from < dash)
      out.LinkAdd(n, static_cast<int>(from), static_cast<int>(dash), file, l.substr(from, dash - from));
    refStart = dash + 1;
  }
  return refStart;
}

// How many definitions and about how many references the lines hold: the definition lines,
// and a reference per digit before a "-" elsewhere. Reserving that room keeps the link list
// (hundreds of thousands of records in a large cross reference) and the definition list from
// being copied over and over as they grow.
struct XrefCounts {
  std::size_t definitions = 0;
  std::size_t references = 0;
};

XrefCounts XrefCount(const std::vector<std::string_view>& lines) {
  XrefCounts n;
  for (std::string_view l : lines) {
    if (l.find("defined at line") != std::string_view::npos) {
      ++n.definitions;
      continue;
    }
    for (std::size_t dash = l.find('-', 1); dash != std::string_view::npos; dash = l.find('-', dash + 1))
      n.references += IsDigit(l[dash - 1]) ? 1 : 0;
  }
  return n;
}

}  // namespace

void MarkupXrefLinks(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
                     ReportMarkup& out) {
  Status(ctx, "Adding cross reference hyperlinks");
  const XrefCounts counts = XrefCount(lines);
  out.links.reserve(out.links.size() + counts.definitions + counts.references);
  if (ctx.ctree) ctx.ctree->reserve(ctx.ctree->size() + counts.definitions);
  LinkTargets targets(ctx);
  std::string_view groupFile;  // the current group's source file as a link target (cached)
  std::size_t refColumn = 0;
  std::size_t parseColumn = std::string_view::npos;  // npos: unset
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    const int n = static_cast<int>(i) + 1;
    if (const std::size_t at = l.find("defined at line"); at != std::string_view::npos) {
      DefinitionLine(ctx, targets, n, l, at, out);
      continue;
    }
    std::size_t start = 0;
    if (const std::size_t in = l.find("in ("); in != std::string_view::npos) {
      const std::size_t colon = l.find(':', in + 4);
      groupFile = targets.Candidate(
          l.substr(in + 4, colon == std::string_view::npos ? std::string_view::npos : colon - in - 4));
      const std::size_t is = l.find(") is ");
      if (is == std::string_view::npos) {
        parseColumn = std::string_view::npos;
        continue;
      }
      refColumn = start = is + 5;
    } else if (parseColumn != std::string_view::npos && parseColumn <= l.size()) {
      start = std::min(refColumn, l.size());
    } else {
      continue;
    }
    parseColumn = References(targets, groupFile, n, l, start, out);
  }
}

}  // namespace reports_text
