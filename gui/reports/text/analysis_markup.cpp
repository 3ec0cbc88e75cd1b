// The analysis report: pointer, source, error, warning and title lines, and a link on every
// location line to the place it names.
#include <algorithm>
#include <optional>

#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"

namespace reports_text {
namespace {

// "\s+WORD\s+" anywhere, followed by a "#" when withHash (the error line).
bool HasMarkedWord(std::string_view l, std::string_view lowerWord, bool withHash) {
  for (std::size_t at = TextFindNoCase(l, lowerWord); at != std::string_view::npos;
       at = TextFindNoCase(l, lowerWord, at + 1)) {
    if (at == 0 || !IsSpace(l[at - 1])) continue;
    const std::size_t end = at + lowerWord.size();
    const std::size_t j = SkipSpace(l, end);
    if (j == end) continue;
    if (!withHash || (j < l.size() && l[j] == '#')) return true;
  }
  return false;
}

bool IsTitle(std::string_view l) {
  // Built once: every line of the report is tested.
  static const std::vector<std::string_view> kSourceAnalysis{">>>", "source", "analysis:"};
  static const std::vector<std::string_view> kGlobalChecking{"global", "checking:"};
  return HasPhrase(l, kSourceAnalysis) || HasPhrase(l, kGlobalChecking);
}

// A location: "^(.+?:\w+)\s+line\s+(\d+)" followed by ":" or "." (plain), or by ".",
// digits, whitespace, "(" name "):" (include location).
struct Location {
  std::string_view where;  // path ":" routine
  std::string_view line;   // the first number
  std::string_view incLine;
  std::string_view incFile;
};

// Tries the location form with the colon at c; the end of the first number on success.
std::optional<Location> LocationAt(std::string_view l, std::size_t c, std::size_t& numEnd) {
  std::size_t i = c + 1;
  while (i < l.size() && IsWordChar(l[i])) ++i;
  if (i == c + 1) return std::nullopt;
  Location loc;
  loc.where = l.substr(0, i);
  std::size_t j = SkipSpace(l, i);
  if (j == i || !TextAtNoCase(l, j, "line")) return std::nullopt;
  j += 4;
  const std::size_t k = SkipSpace(l, j);
  if (k == j) return std::nullopt;
  std::size_t e = k;
  while (e < l.size() && IsDigit(l[e])) ++e;
  if (e == k) return std::nullopt;
  loc.line = l.substr(k, e - k);
  numEnd = e;
  return loc;
}

std::optional<Location> MatchLocation(std::string_view l, bool include) {
  // The include name runs to the line's last "):", looked for once: a long line holds many
  // colons, and a search per colon would make the line cost the square of its length.
  std::size_t close = std::string_view::npos;
  bool closeSought = false;
  for (std::size_t c = l.find(':', 1); c != std::string_view::npos; c = l.find(':', c + 1)) {
    std::size_t e = 0;
    auto loc = LocationAt(l, c, e);
    if (!loc || e >= l.size()) continue;
    if (!include) {
      if (l[e] == ':' || l[e] == '.') return loc;
      continue;
    }
    if (l[e] != '.') continue;
    std::size_t f = e + 1;
    while (f < l.size() && IsDigit(l[f])) ++f;
    if (f == e + 1) continue;
    const std::size_t g = SkipSpace(l, f);
    if (g == f || g >= l.size() || l[g] != '(') continue;
    if (!closeSought) {
      close = l.rfind("):");
      closeSought = true;
    }
    if (close == std::string_view::npos || close < g + 2) continue;
    loc->incLine = l.substr(e + 1, f - e - 1);
    loc->incFile = l.substr(g + 1, close - g - 1);
    return loc;
  }
  return std::nullopt;
}

enum class Kind : unsigned char { Other, Pointer, Location, Error, Warning, Title };

Kind Classify(std::string_view l) {
  if (IsPointerLine(l)) return Kind::Pointer;
  if (MatchLocation(l, false)) return Kind::Location;
  if (HasMarkedWord(l, "error", true)) return Kind::Error;
  if (HasMarkedWord(l, "warning", false)) return Kind::Warning;
  if (IsTitle(l)) return Kind::Title;
  return Kind::Other;
}

// A link's target: its file and its line as written.
struct LinkTarget {
  std::string_view file;
  std::string_view line;
};

// The link target of a location line: the line after it, or it and the lines above it up to
// the second line, the first that is a location; none past a blank or missing line. Only a
// line classified as a location (or as a pointer, which is tested first) can match the forms.
std::optional<LinkTarget> LocationTarget(const std::vector<std::string_view>& lines, const std::vector<Kind>& kinds,
                                         std::size_t at, LinkTargets& targets) {
  auto target = [&](std::size_t k) -> std::optional<LinkTarget> {
    if (kinds[k] != Kind::Location && kinds[k] != Kind::Pointer) return std::nullopt;
    // The analysed source: the location less its final ":" and routine.
    auto source = [&](const Location& loc) { return targets.Clip(loc.where.substr(0, loc.where.rfind(':'))); };
    if (auto inc = MatchLocation(lines[k], true))
      return LinkTarget{targets.Include(source(*inc), ReportTargetLineParse(inc->line), inc->incFile), inc->incLine};
    if (auto loc = MatchLocation(lines[k], false)) return LinkTarget{source(*loc), loc->line};
    return std::nullopt;
  };
  if (at + 1 >= lines.size() || IsBlank(lines[at + 1])) return std::nullopt;
  if (auto t = target(at + 1)) return t;
  for (std::size_t k = at; k >= 1; --k) {  // k is 0-based: the second line is k == 1
    if (IsBlank(lines[k])) return std::nullopt;
    if (auto t = target(k)) return t;
  }
  return std::nullopt;
}

}  // namespace

void MarkupAnalysis(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
                    ReportMarkup& out) {
  Status(ctx, "Adding analysis hyperlinks");
  out.styles = {Style("Pointer", "blue2"), Style("Source", "blue2"), Style("Error", "darkred"),
                Style("Warning", "orange2"), Style("Title", "green4")};
  LinkTargets targets(ctx);
  // Every line is classified first, so that the span and link lists are reserved about their
  // size at once instead of being copied as they grow (a large report has many thousands).
  std::vector<Kind> kinds(lines.size());
  std::size_t locations = 0, marked = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    kinds[i] = Classify(lines[i]);
    locations += kinds[i] == Kind::Location ? 1 : 0;
    marked += kinds[i] != Kind::Location && kinds[i] != Kind::Other ? 1 : 0;
  }
  // A line right above a pointer line is a quoted source line, whatever words it holds: it
  // never heads an error paragraph or reads as a warning or a title.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (kinds[i + 1] == Kind::Pointer && kinds[i] != Kind::Pointer && kinds[i] != Kind::Location) kinds[i] = Kind::Other;
  out.spans.reserve(2 * marked);  // a pointer line also marks its source line
  out.links.reserve(locations);
  std::size_t errorThrough = 0;  // lines before this (0-based) already carry Error
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    switch (kinds[i]) {
      case Kind::Pointer:
        WholeLine(out, n, lines[i], "Pointer");
        if (i > 0) WholeLine(out, n - 1, lines[i - 1], "Source");
        break;
      case Kind::Location:
        if (auto target = LocationTarget(lines, kinds, i, targets))
          out.LinkAdd(n, 0, static_cast<int>(lines[i].size()), target->file, target->line);
        break;
      case Kind::Error: {
        // Through the first empty line after it. An error line inside the paragraph of an
        // earlier one ends at the same empty line, so it adds nothing.
        if (i < errorThrough) break;
        std::size_t k = i;
        for (; k < lines.size(); ++k) {
          WholeLine(out, static_cast<int>(k) + 1, lines[k], "Error");
          if (k > i && lines[k].empty()) break;
        }
        errorThrough = k + 1;
        break;
      }
      case Kind::Warning:
        WholeLine(out, n, lines[i], "Warning");
        break;
      case Kind::Title:
        WholeLine(out, n, lines[i], "Title");
        break;
      case Kind::Other:
        break;
    }
  }
}

}  // namespace reports_text
