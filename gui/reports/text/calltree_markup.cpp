// The call tree: repetition marks, and every routine name that the cross reference defines
// as a link to its definition.
#include <algorithm>
#include <cstdint>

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
    out.SpanAdd(n, static_cast<int>(first), static_cast<int>(close) + 1, "Repeat");
    return;
  }
}

// " see " and digits: eight characters from the "s".
void RepeatSee(int n, std::string_view l, ReportMarkup& out) {
  for (std::size_t p = l.find(" see "); p != std::string_view::npos; p = l.find(" see ", p + 1)) {
    if (p + 5 >= l.size() || !IsDigit(l[p + 5])) continue;
    const std::size_t from = p + 1;
    out.SpanAdd(n, static_cast<int>(from), static_cast<int>(std::min(from + 8, l.size())), "Repeat");
    return;
  }
}

// The first definition of each symbol, found by its name ignoring case. The definition list
// of a large cross reference has tens of thousands of entries: the table holds only their
// indices (open addressing), so building it makes no string and no node per symbol.
class DefinitionIndex {
 public:
  explicit DefinitionIndex(const CtreeList* list) {
    if (!list || list->empty()) return;
    defs_ = &list->Entries();
    std::size_t size = 16;
    while (size < 2 * defs_->size()) size *= 2;
    slots_.assign(size, kEmpty);
    for (std::uint32_t k = 0; k < defs_->size(); ++k) {
      std::uint32_t& slot = slots_[SlotOf((*defs_)[k].symbol)];
      if (slot == kEmpty) slot = k;  // a later definition of the same name stays unseen
    }
  }

  bool Empty() const { return slots_.empty(); }

  const CtreeEntry* Find(std::string_view name) const {
    if (Empty()) return nullptr;
    const std::uint32_t k = slots_[SlotOf(name)];
    return k == kEmpty ? nullptr : &(*defs_)[k];
  }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;

  // The slot that holds the name's entry, or the empty slot where it would go.
  std::size_t SlotOf(std::string_view name) const {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the upper-case letters
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(TextUpper(c))) * 1099511628211ull;
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = static_cast<std::size_t>(hash) & mask;
    while (slots_[s] != kEmpty && !TextEqualNoCase((*defs_)[slots_[s]].symbol, name)) s = (s + 1) & mask;
    return s;
  }

  const std::vector<CtreeEntry>* defs_ = nullptr;
  std::vector<std::uint32_t> slots_;
};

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
  const DefinitionIndex definitions(ctx.ctree);
  LinkTargets targets(ctx);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    if (IsBlank(l)) continue;
    const int n = static_cast<int>(i) + 1;
    RepeatCount(n, l, out);
    RepeatSee(n, l, out);
    if (definitions.Empty()) continue;
    // Each word that names a definition becomes a link where it stands.
    for (std::size_t p = 0; p < l.size();) {
      if (!IsWordChar(l[p])) {
        ++p;
        continue;
      }
      std::size_t e = p;
      while (e < l.size() && IsWordChar(l[e])) ++e;
      if (const CtreeEntry* def = definitions.Find(l.substr(p, e - p)))
        out.LinkAdd(n, static_cast<int>(p), static_cast<int>(e), targets.Clip(ctx.ctree->File(*def)), def->line);
      p = e;
    }
  }
}

}  // namespace reports_text
