// The markup entry: the freeform-cross-reference advice, then each
// report's own markup. Also the helpers every report's markup shares.
#include "reports/text/report_markup.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "reports/text/markup_parts.h"
#include "reports/text/text_scan.h"
#include "util/path.h"
#include "util/text.h"

namespace reports_text {

// Without a project record every option counts as off.
bool OptionOn(const ReportMarkupContext& ctx, const std::string& key) {
  return ctx.project && UtilRecordFlagOn(*ctx.project, key);
}

void Status(const ReportMarkupContext& ctx, const std::string& text) {
  if (ctx.status) ctx.status(text);
}

void Dialog(const ReportMarkupContext& ctx, const ReportDialog& d) {
  if (ctx.dialog) ctx.dialog(d);
}

ReportTagStyle Style(const std::string& tag, const std::string& colour) {
  ReportTagStyle s;
  s.tag = tag;
  s.foreground = colour;
  return s;
}

// The end column is the line's size in bytes, so `text` must be the line itself; an empty line
// gives the empty span [0, 0).
void WholeLine(ReportMarkup& out, int line, std::string_view text, std::string_view tag) {
  out.SpanAdd(line, 0, static_cast<int>(text.size()), tag);
}

// Keeps a reference to the context, which must outlive this object. When two listed files share a
// display name, emplace leaves the earlier path in place, the same choice Clip2Name makes.
LinkTargets::LinkTargets(const ReportMarkupContext& ctx) : ctx_(ctx), includes_(ctx) {
  for (const auto& f : ctx.fileList) display_.emplace(f.display, f.path);  // first one wins
}

// The result views either the stored path or the caller's own `name`, so it must be copied before
// either goes away.
std::string_view LinkTargets::Clip(std::string_view name) const {
  auto it = display_.find(name);
  return it != display_.end() ? std::string_view(it->second) : name;
}

// Answers are stored under the name as asked for, before any matching. The returned reference
// stays good while later names are added, since an unordered_map does not move its elements.
const std::string& LinkTargets::Candidate(std::string_view name) {
  auto it = candidate_.find(name);
  if (it != candidate_.end()) return it->second;
  if (!candidatesRead_) {
    // Set before the call, so an unset slot or an empty selection is not asked for again at the
    // next name.
    candidatesRead_ = true;
    if (ctx_.selectedFiles)
      for (std::string c : ctx_.selectedFiles()) {
        // Both prefixes are 16 characters long, 3 of them the drive and its slash: "C:\Program
        // Files\x\a.f" keeps "C:\" and becomes "C:\progra~1\x\a.f".
        if (ctx_.platform == Platform::Windows) {
          // A leading "c:\program files" or "c:/program files" takes its short form.
          for (const char* pf : {"c:\\program files", "c:/program files"})
            if (TextAtNoCase(c, 0, pf)) c = c.substr(0, 3) + "progra~1" + c.substr(16);
        }
        candidates_.push_back(std::move(c));
      }
  }
  // Views `name` or an element of candidates_, which no longer changes once read, so it holds
  // until the copy at the end.
  std::string_view found = name;
  if (!name.empty()) {
    // The file of exactly that name first: another may merely hold it ("/x/a.f" in "/y/x/a.f").
    auto same = std::find(candidates_.begin(), candidates_.end(), name);
    if (same == candidates_.end())
      same = std::find_if(candidates_.begin(), candidates_.end(),
                          [name](const std::string& c) { return c.find(name) != std::string::npos; });
    if (same != candidates_.end()) found = *same;
  }
  return candidate_.emplace(std::string(name), std::string(Clip(found))).first->second;
}

static void FreeformAdvice(const ReportMarkupContext& ctx) {
  Dialog(ctx, {.kind = DialogKind::Ok,
               .title = "Use Freeform Cross Reference for Hyperlinking",
               .text = UtilDoubleSpace(
                   "To enable hyperlinks between the cross reference and the source files,\n"
                   "1. Select 'Freeform' as the cross reference type on the Reports tab,\n"
                   "2. Rerun the analysis by clicking on the Analyze Files (X) button."),
               .centred = false});
}

// Drops every link whose target may not go to the editor (ReportLinkTargetUsable): each
// distinct target is checked once.
static void UnusableLinksDrop(const ReportMarkupContext& ctx, ReportMarkup& out) {
  // `usable` runs parallel to out.files. Only links are erased and the file list stays whole,
  // because the remaining links still index into it; their order is kept too.
  std::vector<char> usable(out.files.size());
  for (std::size_t i = 0; i < out.files.size(); ++i) usable[i] = ReportLinkTargetUsable(ctx, out.files[i]);
  std::erase_if(out.links, [&usable](const ReportLink& l) { return !usable[l.file]; });
}

}  // namespace reports_text

using namespace reports_text;

// The empty test must precede path[0], and the file system is asked last, only for an absolute
// path. With no fileExists slot no path is usable, so a markup then keeps no links.
bool ReportLinkTargetUsable(const ReportMarkupContext& ctx, const std::string& path) {
  return !path.empty() && path[0] != '-' && path[0] != '+' && UtilPathAbsoluteQuery(path, ctx.platform) &&
         ctx.fileExists && ctx.fileExists(path);
}

std::optional<std::string> Clip2Name(const std::vector<ReportFileName>& fileList,
                                     const std::string& display) {
  for (const auto& f : fileList)
    if (f.display == display) return f.path;
  return std::nullopt;
}

ReportMarkup BRASK_ReportMetaInfoAdd(ReportMarkupContext& ctx, const std::string& key,
                                     const std::string& text) {
  ReportMarkup out;
  // The lines are views into `text`, so `text` must stay unchanged until the report's markup is
  // done.
  const auto lines = SplitLines(text, true);
  // Links are always made: without an editor a click opens the editor the user already has
  // or the built-in source view.
  const bool freeform = OptionOn(ctx, "OPT_BOX_XREF_FREEFORM");
  if (!ctx.ranCT && key == kReportXref && !freeform) FreeformAdvice(ctx);

  if (key == kReportAnalysis) {
    MarkupAnalysis(ctx, lines, out);
  } else if (key == kReportStatistics) {
    MarkupHeadings(ctx, key, lines, out);
  } else if (key == kReportXref) {
    // Emptied outside the option test below, so old definitions go even when no links are made.
    if (ctx.ctree) ctx.ctree->clear();
    MarkupHeadings(ctx, key, lines, out);
    // Both options are needed: a tabular cross reference gets its headings but no links.
    if (OptionOn(ctx, "OPT_BOX_XREF") && freeform) MarkupXrefLinks(ctx, lines, out);
  } else if (key == kReportCalltree) {
    if (OptionOn(ctx, "OPT_BOX_CTREE")) MarkupCallTree(ctx, lines, out);
  } else if (key == kReportUse) {
    if (OptionOn(ctx, "OPT_BOX_USE")) MarkupUse(ctx, lines, out);
  } else if (key == kReportIncl) {
    if (OptionOn(ctx, "OPT_BOX_INCL")) MarkupIncludeTree(ctx, lines, out);
  }
  // Has to follow the report's markup, which fills the links and files checked here. A key that
  // matched no branch arrives with an empty markup and still resets the status.
  UnusableLinksDrop(ctx, out);
  Status(ctx, "");
  return out;
}

ReportMarkup BRASK_ReportPostWin(ReportMarkupContext& ctx, const std::string& key,
                                 const std::string& text) {
  if (text.empty()) {
    if (key == kReportXref && ctx.ctree) ctx.ctree->clear();
    return {};
  }
  return BRASK_ReportMetaInfoAdd(ctx, key, text);
}

// Checks the indices as well as the positions, so that a markup that passes can be applied to this
// text without reading out of range.
bool ReportMarkupFits(const std::string& text, const ReportMarkup& markup) {
  const auto lines = SplitLines(text);
  auto fits = [&](int line, int from, int to) {
    // The line number is tested before it indexes `lines`. The end column may equal the line's
    // size: a line of 5 bytes takes [0, 5) and the empty [5, 5), but not [3, 6).
    return line >= 1 && line <= static_cast<int>(lines.size()) && from >= 0 && from <= to &&
           to <= static_cast<int>(lines[line - 1].size());
  };
  for (const auto& s : markup.spans)
    if (!fits(s.line, s.from, s.to) || s.style >= markup.styles.size()) return false;
  for (const auto& l : markup.links)
    if (!fits(l.line, l.from, l.to) || l.file >= markup.files.size() || l.colour >= kReportLinkColours.size())
      return false;
  return true;
}

std::int64_t ReportTargetLineParse(std::string_view text) {
  // from_chars would accept a minus sign, so the first character must be a digit: "-5" gives
  // kNoTargetLine, while "12abc" gives 12.
  if (text.empty() || !IsDigit(text.front())) return ReportLink::kNoTargetLine;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  // On overflow from_chars leaves `value` at 0, so that case needs its own answer.
  return error == std::errc::result_out_of_range ? INT64_MAX : value;
}

// Every call must pass the same list, and nothing else may add to or reorder it, since the table
// stores positions in it. Paths a, a, b, a give 0, 0, 1, 0. At first last_ is UINT32_MAX, which
// fails the size test and leads to the table.
std::uint32_t PathTable::Index(std::vector<std::string>& paths, std::string_view path) {
  if (last_ < paths.size() && paths[last_] == path) return last_;
  auto found = index_.find(path);
  if (found == index_.end()) {
    // The size is read before the path is appended, so it is the new path's position.
    found = index_.emplace(std::string(path), static_cast<std::uint32_t>(paths.size())).first;
    paths.emplace_back(path);
  }
  return last_ = found->second;
}

void CtreeList::Add(std::string_view symbol, std::string_view file, std::string_view line) {
  entries_.push_back({std::string(symbol), fileIndex_.Index(files_, file), std::string(line)});
}

// Matching is by tag name alone. A report that wants a colour must put its style into `styles`
// before the first span of that tag, or the plain one made here is found from then on.
void ReportMarkup::SpanAdd(int line, int from, int to, std::string_view tag) {
  // A markup has a handful of styles: a look-up by name costs a few short compares.
  std::uint32_t style = 0;
  while (style < styles.size() && styles[style].tag != tag) ++style;
  // Appending puts the new style above all earlier ones in priority and leaves the indices held by
  // existing spans valid.
  if (style == styles.size()) styles.push_back(Style(std::string(tag), ""));
  spans.push_back({.line = line, .from = from, .to = to, .style = style});
}

// Columns are stored unchecked; ReportMarkupFits can test them against the text.
void ReportMarkup::LinkAdd(int line, int from, int to, std::string_view file, std::string_view targetLine) {
  links.push_back({.line = line, .from = from, .to = to, .file = fileIndex_.Index(files, file), .colour = 0,
                   .targetLine = ReportTargetLineParse(targetLine)});
}

// Only kNoTargetLine turns into an empty text; a target line of 0 comes out as "0".
std::string ReportMarkup::LinkTargetLineText(const ReportLink& link) {
  return link.targetLine == ReportLink::kNoTargetLine ? std::string() : std::to_string(link.targetLine);
}
