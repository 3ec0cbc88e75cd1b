// The call tree: repetition marks, and every routine name that the cross reference defines
// as a link to its definition.
#include <algorithm>
#include <unordered_map>

#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"
#include "util/text.h"

namespace reports_text {
namespace {

// "(" digits ")" somewhere in the line: the stretch from the line's first "(" through the
// first ")" after it.
void RepeatCount(int n, std::string_view l, ReportMarkup& out) {
  for (std::size_t p = l.find('('); p != std::string_view::npos; p = l.find('(', p + 1)) {
    std::size_t d = p + 1;
    while (d < l.size() && IsDigit(l[d])) ++d;
    if (d == p + 1 || d >= l.size() || l[d] != ')') continue;
    const std::size_t first = l.find('(');
    const std::size_t close = l.find(')', first);
    out.spans.push_back({n, static_cast<int>(first), static_cast<int>(close) + 1, "Repeat"});
    return;
  }
}

// " see " and digits: eight characters from the "s".
void RepeatSee(int n, std::string_view l, ReportMarkup& out) {
  for (std::size_t p = l.find(" see "); p != std::string_view::npos; p = l.find(" see ", p + 1)) {
    if (p + 5 >= l.size() || !IsDigit(l[p + 5])) continue;
    const std::size_t from = p + 1;
    out.spans.push_back({n, static_cast<int>(from), static_cast<int>(std::min(from + 8, l.size())), "Repeat"});
    return;
  }
}

}  // namespace

void MarkupCallTree(ReportMarkupContext& ctx, const std::vector<std::string_view>& lines,
                    ReportMarkup& out) {
  if (!OptionOn(ctx, "OPT_BOX_XREF") || !OptionOn(ctx, "OPT_BOX_XREF_FREEFORM")) {
    Dialog(ctx, {.kind = DialogKind::Ok,
                 .title = "Need Xref Info for Call Tree",
                 .text = UtilDoubleSpace("Warning: Run Free-Form Cross Reference Report\n"
                                         "to enable hyperlinks in call tree."),
                 .centred = true});
    return;
  }
  Status(ctx, "Adding call tree hyperlinks");
  out.styles = {Style("Repeat", "forest green")};
  // The first definition of each symbol, by its name in upper case.
  std::unordered_map<std::string, std::size_t> first;
  if (ctx.ctree) {
    first.reserve(ctx.ctree->size());
    for (std::size_t k = 0; k < ctx.ctree->size(); ++k)
      first.try_emplace(TextUpperCopy((*ctx.ctree)[k].symbol), k);
  }
  LinkTargets targets(ctx);
  std::string word;  // the word under test in upper case, one buffer for all
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    if (IsBlank(l)) continue;
    const int n = static_cast<int>(i) + 1;
    RepeatCount(n, l, out);
    RepeatSee(n, l, out);
    if (first.empty()) continue;
    // Each word that names a definition becomes a link where it stands.
    for (std::size_t p = 0; p < l.size();) {
      if (!IsWordChar(l[p])) {
        ++p;
        continue;
      }
      std::size_t e = p;
      while (e < l.size() && IsWordChar(l[e])) ++e;
      word.assign(l, p, e - p);
      for (char& c : word) c = TextUpper(c);
      auto hit = first.find(word);
      if (hit != first.end()) {
        const CtreeEntry& def = (*ctx.ctree)[hit->second];
        out.LinkAdd(n, static_cast<int>(p), static_cast<int>(e), targets.Clip(def.file), def.line);
      }
      p = e;
    }
  }
}

}  // namespace reports_text
