#include "marked_text.h"

#include <tcl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "kit_command.h"
#include "marked_text_state.h"
#include "text_copy.h"
#include "text_tags.h"
#include "util/diag.h"

namespace {

// Lines realised around the visible ones, so that scrolling by a page shows marked lines.
constexpr int kMinMargin = 50;
// A view filled when shown takes its text in slices of whole lines up to about this many
// bytes or lines, with a turn of the event loop between them.
constexpr size_t kFillSliceBytes = 2 << 20;
constexpr size_t kFillSliceLines = 20000;

// The widget and every window it sits in are mapped (a notebook's hidden page is not).
bool Viewable(KitState& kit, const KitMarkedText& m) {
  std::string viewable;
  return KitTry(kit, {"winfo", "viewable", m.widget}, &viewable) && viewable == "1";
}

// Runs the next step of a long piece of work a millisecond later: in between, the event loop
// handles what came and, having nothing due, redraws. (An idle handler would run inside
// every "update idletasks", and a timer due at once would keep the redraw waiting.)
void StepLater(KitState& kit, const std::string& command) { KitCall(kit, {"after", "1", command}); }

// Lines measured in one step after the text went in (some 15 ms of Tk's work), and the
// wait before looking again while long work holds the window.
constexpr int kMeasureLines = 10000;
constexpr int kMeasureWaitMs = 20;

bool SliceInsert(KitState& kit, KitMarkedText& m, size_t bytes, size_t lines);
void FillEnd(KitState& kit, KitMarkedText& m);
void FillStep(KitState& kit, KitMarkedText& m);

// Tk measures the heights of a shown text's lines by itself, a few lines a millisecond,
// which leaves a 250,000-line report with a wrong scroll bar and a busy event loop for many
// seconds. The view measures them instead, a block of lines in each idle turn ("count
// -update"), and ends with "sync" once every line is known.
void MeasureStep(KitState& kit, KitMarkedText& m) {
  m.measureQueued = false;
  if (m.measureGeneration != m.generation || !m.filled() || m.measuredTo < 1) return;
  // A load in progress goes first: its slices and turns are what the window waits for.
  if (kit.longWork > 0) {
    m.measureQueued = true;
    KitCall(kit, {"after", std::to_string(kMeasureWaitMs), m.measureCommand});
    return;
  }
  const int end = m.WidgetLine(m.lineCount() + 1);
  const int to = std::min(end, m.measuredTo + kMeasureLines);
  const std::string from = std::to_string(m.measuredTo) + ".0";
  if (!KitTry(kit, {m.widget, "count", "-update", "-ypixels", from, std::to_string(to) + ".0"})) return;
  m.measuredTo = to;
  if (to < end) {
    m.measureQueued = true;
    StepLater(kit, m.measureCommand);
    return;
  }
  m.measuredTo = 0;
  KitTry(kit, {m.widget, "sync"});
}

void MeasureStart(KitState& kit, KitMarkedText& m) {
  if (m.measureCommand.empty()) m.measureCommand = KitCommandRegister(kit, [&kit, &m] { MeasureStep(kit, m); });
  m.measureGeneration = m.generation;
  m.measuredTo = 1;
  if (m.measureQueued) return;
  m.measureQueued = true;
  StepLater(kit, m.measureCommand);
}

int LineOfIndex(const std::string& index) { return std::atoi(index.c_str()); }

std::vector<size_t> LineStarts(const std::string& content) {
  std::vector<size_t> starts{0};
  const char* base = content.data();
  const char* end = base + content.size();
  for (const char* p = base; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p)
    starts.push_back(static_cast<size_t>(p - base) + 1);
  // Tk always ends its text with a line feed: a final line feed opens no further line.
  if (starts.size() > 1 && starts.back() == content.size()) starts.pop_back();
  return starts;
}

// Tk's text widget reads its argument as a C string: a NUL byte would end the text there.
// Tcl's own form of the NUL character keeps it, one character wide.
std::string WithoutNulBytes(std::string_view content) {
  std::string out;
  out.reserve(content.size() + 64);
  for (char c : content) {
    if (c == '\0')
      out += "\xC0\x80";
    else
      out += c;
  }
  return out;
}

// By line, and within a line by first column: a long line's records are found on it by
// binary search.
template <class Record>
void SortByLine(std::vector<Record>& records) {
  auto byPlace = [](const Record& a, const Record& b) { return a.line != b.line ? a.line < b.line : a.from < b.from; };
  if (std::is_sorted(records.begin(), records.end(), byPlace)) return;
  std::stable_sort(records.begin(), records.end(), byPlace);
}

std::string LinkTagName(const MarkedMarkup& markup, int id) { return markup.linkTagName(markup.firstLinkNumber + id); }

// The tag that gives links of one colour their colour. Link tags themselves carry no display
// option: Tk redraws for every tag added with one, and with hidden lines about each such
// call costs as much as a screenful, so the colours go on in one call per colour.
std::string LinkColourTag(int colour) { return "markedLinkColour" + std::to_string(colour); }

int LinkColourIndex(const MarkedMarkup& markup, const MarkedLink& link) {
  const auto& colours = markup.linkColours;
  return link.colour >= 0 && link.colour < static_cast<int>(colours.size()) && !colours[link.colour].empty()
             ? link.colour
             : -1;
}

// The link's own tag: the pointer over it and the click for a clickable link.
std::string LinkTagMake(KitState& kit, KitMarkedText& m, size_t index) {
  const MarkedLink& link = m.markup.links[index];
  std::string tag = LinkTagName(m.markup, link.id);
  if (m.linkTagMade[index]) return tag;
  if (link.clickable) {
    // The scripts hold only the kit's own command names and the link's number.
    KitCall(kit, {m.widget, "tag", "bind", tag, "<Enter>", m.enterCommand});
    KitCall(kit, {m.widget, "tag", "bind", tag, "<Leave>", m.leaveCommand});
    KitCall(kit, {m.widget, "tag", "bind", tag, "<Button-1>", m.clickCommand + " " + std::to_string(link.id)});
  }
  m.linkTagMade[index] = 1;
  m.linkTagsMade.push_back(link.id);
  return tag;
}

// The colour tags, configured after the styles so that a link's colour wins over its line's
// style; a colour the markup leaves empty shows as red.
void LinkColoursConfigure(KitState& kit, const KitMarkedText& m) {
  const auto& colours = m.markup.linkColours;
  KitCall(kit, {m.widget, "tag", "configure", LinkColourTag(-1), "-foreground", "red"});
  for (size_t i = 0; i < colours.size(); ++i)
    if (!colours[i].empty())
      KitCall(kit, {m.widget, "tag", "configure", LinkColourTag(static_cast<int>(i)), "-foreground", colours[i]});
}

// The Tk indices of byte columns of one line given in any order, in one pass over the line.
std::vector<std::string> LineIndices(KitState& kit, const KitMarkedText& m, int line, const std::vector<int>& columns) {
  std::vector<std::pair<int, size_t>> order(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) order[i] = {columns[i], i};
  if (!std::is_sorted(order.begin(), order.end())) std::sort(order.begin(), order.end());
  std::vector<int> sorted(order.size());
  for (size_t i = 0; i < order.size(); ++i) sorted[i] = order[i].first;
  std::vector<std::string> indices = GuiMarkedTextIndices(kit, m.widget, line, sorted);
  std::vector<std::string> out(columns.size());
  for (size_t i = 0; i < order.size(); ++i) out[order[i].second] = std::move(indices[i]);
  return out;
}

bool LongLinkLine(const KitMarkedText& m, int line) { return m.linkFirst[line + 1] - m.linkFirst[line] > kLinksPerLine; }

// Tag calls gathered per tag: each tag gets all its ranges in one call.
using TagRanges = std::map<std::string, KitWords>;

void TagRangesApply(KitState& kit, const KitMarkedText& m, const std::string& verb, const TagRanges& byTag) {
  for (const auto& [tag, indices] : byTag) {
    if (indices.empty()) continue;
    KitWords words{m.widget, "tag", verb, tag};
    words.insert(words.end(), indices.begin(), indices.end());
    KitCall(kit, words);
  }
}

// The links [first, last) of one line: each its own tag (made now) over its text and its
// colour's range gathered in `colours`.
void LineLinksTag(KitState& kit, KitMarkedText& m, int line, size_t first, size_t last, TagRanges& colours) {
  std::vector<int> columns;
  columns.reserve(2 * (last - first));
  for (size_t i = first; i < last; ++i) {
    columns.push_back(m.markup.links[i].from);
    columns.push_back(m.markup.links[i].to);
  }
  std::vector<std::string> indices = LineIndices(kit, m, line, columns);
  for (size_t i = first; i < last; ++i) {
    std::string& from = indices[2 * (i - first)];
    std::string& to = indices[2 * (i - first) + 1];
    if (m.markup.links[i].to <= m.markup.links[i].from) continue;  // see LineRangesGather
    KitCall(kit, {m.widget, "tag", "add", LinkTagMake(kit, m, i), from, to});
    KitWords& colour = colours[LinkColourTag(LinkColourIndex(m.markup, m.markup.links[i]))];
    colour.emplace_back(std::move(from));
    colour.emplace_back(std::move(to));
  }
}

// The styled ranges of one line, at most kRangesPerLine, gathered per style tag.
void LineRangesGather(KitState& kit, const KitMarkedText& m, int line, TagRanges& styles) {
  const size_t first = m.rangeFirst[line];
  const size_t last = std::min<size_t>(m.rangeFirst[line + 1], first + kRangesPerLine);
  std::vector<int> columns;
  std::vector<size_t> kept;
  for (size_t i = first; i < last; ++i) {
    const MarkedRange& r = m.markup.ranges[i];
    if (r.style < 0 || r.style >= static_cast<int>(m.markup.styles.size())) continue;
    // An empty range tags nothing, and Tk's "tag add" ignores every range after one.
    if (r.to <= r.from) continue;
    columns.push_back(r.from);
    columns.push_back(r.to);
    kept.push_back(i);
  }
  std::vector<std::string> indices = LineIndices(kit, m, line, columns);
  for (size_t k = 0; k < kept.size(); ++k) {
    KitWords& words = styles[m.markup.styles[m.markup.ranges[kept[k]].style].tag];
    words.emplace_back(std::move(indices[2 * k]));
    words.emplace_back(std::move(indices[2 * k + 1]));
  }
}

void LinesRealise(KitState& kit, KitMarkedText& m, int first, int last) {
  TagRanges styles, colours;
  for (int line = m.NextShown(first); line <= last; line = m.NextShown(line + 1)) {
    if (m.realised[line]) continue;
    m.realised[line] = 1;
    LineRangesGather(kit, m, line, styles);
    // A long line's links are tagged by its window when it is on screen.
    if (!LongLinkLine(m, line)) LineLinksTag(kit, m, line, m.linkFirst[line], m.linkFirst[line + 1], colours);
  }
  // Styles first, in the order of their priority; then the link colours.
  for (const MarkedStyle& style : m.markup.styles) {
    auto found = styles.find(style.tag);
    if (found == styles.end()) continue;
    TagRangesApply(kit, m, "add", {{found->first, found->second}});
    styles.erase(found);
  }
  TagRangesApply(kit, m, "add", colours);
}

// The byte column of a Tk character index of a line of the stored text.
int ByteColumn(const KitMarkedText& m, int line, long chars) {
  const size_t start = m.lineStarts[static_cast<size_t>(line) - 1];
  const size_t end = line < m.lineCount() ? m.lineStarts[static_cast<size_t>(line)] - 1 : m.content.size();
  const char* p = m.content.data() + start;
  const long width = static_cast<long>(end - start);
  const long ascii = std::find_if(p, p + width, [](char c) { return (c & 0x80) != 0 || c == '\0'; }) - p;
  if (chars <= ascii) return static_cast<int>(chars);
  // Past the ASCII head, the characters as Tcl counts them.
  const char* at = Tcl_UtfAtIndex(p + ascii, static_cast<int>(std::min(chars - ascii, width - ascii)));
  return static_cast<int>(std::min<long>(at - p, width));
}

// The byte columns [from, to) of a long line shown on screen, or false when none is shown. A
// line on one display line shows what lies between the view's edges at its height; a line
// that wraps (the view's or a tag's -wrap) shows from the top left to the bottom right of
// the view, as far as these fall within it.
bool ShownColumns(KitState& kit, const KitMarkedText& m, int line, int& from, int& to) {
  const int shownAs = m.WidgetLine(line);
  const std::string at = std::to_string(shownAs);
  const std::vector<std::string> box = KitListSplit(kit, KitCall(kit, {m.widget, "dlineinfo", at + ".0"}));
  const std::string width = KitCall(kit, {"winfo", "width", m.widget});
  std::string left, right;
  // One display line: its end lies on it too (a test that needs no layout of the whole line).
  const std::vector<std::string> end =
      box.size() >= 4 ? KitListSplit(kit, KitCall(kit, {m.widget, "dlineinfo", at + ".end"})) : box;
  if (box.size() >= 4 && end.size() >= 4 && end[1] == box[1]) {
    const std::string y = std::to_string(std::atoi(box[1].c_str()) + std::atoi(box[3].c_str()) / 2);
    left = KitCall(kit, {m.widget, "index", "@0," + y});
    right = KitCall(kit, {m.widget, "index", "@" + width + "," + y});
  } else {
    left = KitCall(kit, {m.widget, "index", "@0,0"});
    right = KitCall(kit, {m.widget, "index", "@" + width + "," + KitCall(kit, {"winfo", "height", m.widget})});
    if (LineOfIndex(left) < shownAs) left = at + ".0";
    if (LineOfIndex(right) > shownAs) right = KitCall(kit, {m.widget, "index", at + ".end"});
  }
  if (LineOfIndex(left) != shownAs || LineOfIndex(right) != shownAs) return false;
  auto chars = [](const std::string& index) { return std::atol(index.c_str() + index.find('.') + 1); };
  from = ByteColumn(m, line, chars(left));
  to = ByteColumn(m, line, chars(right) + 1);
  return true;
}

// The one tag of the clickable links of long lines (see kLinksPerLine); a click on it finds
// its link from where it lands.
constexpr const char* kLongLinkTag = "markedLongLink";

// The ranges of the links [first, last) of a long line, gathered for the shared tag (the
// clickable ones) and for their colours.
void WindowRangesGather(KitState& kit, const KitMarkedText& m, int line, std::uint32_t first, std::uint32_t last,
                        TagRanges& byTag) {
  std::vector<int> columns;
  for (std::uint32_t i = first; i < last; ++i) {
    columns.push_back(m.markup.links[i].from);
    columns.push_back(m.markup.links[i].to);
  }
  std::vector<std::string> indices = LineIndices(kit, m, line, columns);
  for (std::uint32_t i = first; i < last; ++i) {
    const MarkedLink& link = m.markup.links[i];
    const std::string& from = indices[2 * (i - first)];
    const std::string& to = indices[2 * (i - first) + 1];
    for (const std::string& tag :
         {std::string(link.clickable ? kLongLinkTag : ""), LinkColourTag(LinkColourIndex(m.markup, link))}) {
      if (tag.empty()) continue;
      byTag[tag].push_back(from);
      byTag[tag].push_back(to);
    }
  }
}

// Tags the links of a long line around its part on screen (as many again each side, at
// least kLinkWindowPad) and untags those the window leaves, so that a line holds a few
// screens' worth of link ranges however many links it has. The window moves once the screen
// comes near its edge.
void LinkWindowUpdate(KitState& kit, KitMarkedText& m, int line) {
  int from = 0, to = 0;
  if (!ShownColumns(kit, m, line, from, to)) return;
  const auto& links = m.markup.links;
  const auto lineBegin = links.begin() + m.linkFirst[line];
  const auto lineEnd = links.begin() + m.linkFirst[line + 1];
  auto shownFirst = std::partition_point(lineBegin, lineEnd, [from](const MarkedLink& l) { return l.from < from; });
  if (shownFirst != lineBegin && std::prev(shownFirst)->to > from) --shownFirst;
  auto shownLast = std::partition_point(shownFirst, lineEnd, [to](const MarkedLink& l) { return l.from < to; });
  const long pad = std::max<long>(shownLast - shownFirst, static_cast<long>(kLinkWindowPad));
  const long lo = m.linkFirst[line], hi = m.linkFirst[line + 1];
  const long a = shownFirst - links.begin(), b = shownLast - links.begin();
  auto window = std::find_if(m.linkWindows.begin(), m.linkWindows.end(),
                             [line](const KitLinkWindow& w) { return w.line == line; });
  if (window == m.linkWindows.end()) window = m.linkWindows.insert(m.linkWindows.end(), {line, 0, 0});
  if (window->first < window->last && window->first <= std::max(lo, a - pad / 2) &&
      window->last >= std::min(hi, b + pad / 2))
    return;
  const auto first = static_cast<std::uint32_t>(std::max(lo, a - pad));
  const auto last = static_cast<std::uint32_t>(std::min(hi, b + pad));
  // The links that leave (before and after the new window), then those that come.
  TagRanges leaving, coming;
  WindowRangesGather(kit, m, line, window->first, std::min(window->last, first), leaving);
  WindowRangesGather(kit, m, line, std::max(window->first, last), window->last, leaving);
  WindowRangesGather(kit, m, line, first, std::min(last, std::max(first, window->first)), coming);
  WindowRangesGather(kit, m, line, std::max(first, std::min(last, window->last)), last, coming);
  TagRangesApply(kit, m, "remove", leaving);
  TagRangesApply(kit, m, "add", coming);
  window->first = first;
  window->last = last;
}

// The windows of the long lines on screen.
void LinkWindowsUpdate(KitState& kit, KitMarkedText& m, int top, int bottom) {
  auto line = std::lower_bound(m.longLinkLines.begin(), m.longLinkLines.end(), top);
  for (; line != m.longLinkLines.end() && *line <= bottom; ++line)
    if (m.NextShown(*line) == *line) LinkWindowUpdate(kit, m, *line);
}

void FindLinesRealise(KitState& kit, KitMarkedText& m, int first, int last);

// The lines of `a` that are not in `b`, both ascending disjoint [first, last] ranges.
std::vector<std::pair<int, int>> LinesMinus(const std::vector<std::pair<int, int>>& a,
                                            const std::vector<std::pair<int, int>>& b) {
  std::vector<std::pair<int, int>> out;
  size_t j = 0;
  for (auto [first, last] : a) {
    while (j < b.size() && b[j].second < first) ++j;
    for (size_t k = j; k < b.size() && b[k].first <= last && first <= last; ++k) {
      if (b[k].first > first) out.emplace_back(first, b[k].first - 1);
      first = std::max(first, b[k].second + 1);
    }
    if (first <= last) out.emplace_back(first, last);
  }
  return out;
}

// The lines on screen and as many shown lines again before and after them (at least
// kMinMargin); hidden lines count for nothing.
void VisibleRealise(KitState& kit, KitMarkedText& m) {
  if (m.lineCount() == 0 || !m.ready()) return;
  auto [top, bottom] = GuiMarkedTextVisibleLines(kit, m.widget);
  const int margin = std::max(kMinMargin, m.ShownCount(top, bottom));
  int first = top, last = bottom;
  for (int n = 0; n < margin && first > 1; ++n) first = m.PreviousShown(first - 1);
  for (int n = 0; n < margin && last < m.lineCount(); ++n) last = m.NextShown(last + 1);
  GuiMarkedTextRealise(kit, m.widget, first, last);
  LinkWindowsUpdate(kit, m, top, bottom);
}

// A horizontal scroll changes only the part of the long lines on screen.
void ColumnsRealise(KitState& kit, KitMarkedText& m) {
  if (m.longLinkLines.empty() || !m.ready()) return;
  auto [top, bottom] = GuiMarkedTextVisibleLines(kit, m.widget);
  LinkWindowsUpdate(kit, m, top, bottom);
}

// Forwards a scroll report to the widget's previous scroll command, then runs `realise`.
void ScrollFollow(KitState& kit, KitMarkedText& m, const char* option, void (*realise)(KitState&, KitMarkedText&)) {
  std::string previous = KitCall(kit, {m.widget, "cget", option});
  std::string scroll = KitCommandRegister(kit, [&kit, &m, previous, realise](const std::vector<std::string>& args) {
    if (!previous.empty() && args.size() >= 2) KitCall(kit, {previous, args[0], args[1]});
    realise(kit, m);
  });
  KitCall(kit, {m.widget, "configure", option, scroll});
}

}  // namespace

KitMarkedText& KitMarkedTextGet(KitState& kit, const std::string& text) {
  auto found = kit.markedTexts.find(text);
  if (found == kit.markedTexts.end()) UtilPanic("KitMarkedTextGet: " + text);
  return *found->second;
}

void GuiMarkedTextAttach(KitState& kit, const std::string& text, std::function<void(size_t link)> onClick,
                         const std::string& inside, const std::string& outside) {
  if (text.empty() || inside.empty() || outside.empty()) UtilPanic("GuiMarkedTextAttach");
  auto state = std::make_shared<KitMarkedText>();
  KitMarkedText& m = *state;
  m.widget = text;
  m.onClick = std::move(onClick);
  m.lineStarts = {};
  m.clickCommand = KitCommandRegister(kit, [&m](const std::vector<std::string>& args) {
    if (args.empty() || !m.onClick) return;
    size_t id = std::strtoul(args[0].c_str(), nullptr, 10);
    if (id < m.markup.links.size()) m.onClick(id);
  });
  m.enterCommand = KitCommandRegister(kit, [&kit, text, inside] {
    KitCall(kit, {text, "configure", "-cursor", inside});
  });
  m.leaveCommand = KitCommandRegister(kit, [&kit, text, outside] {
    KitCall(kit, {text, "configure", "-cursor", outside});
  });
  // The links of long lines share one tag: a click there finds its link from its place.
  const std::string clickAt = KitCommandRegister(kit, [&kit, &m](const std::vector<std::string>& args) {
    if (args.size() < 2 || !m.onClick) return;
    const long id = GuiMarkedTextLinkAt(kit, m.widget, std::atoi(args[0].c_str()), std::atoi(args[1].c_str()));
    auto link = std::find_if(m.markup.links.begin(), m.markup.links.end(), [id](const MarkedLink& l) { return l.id == id; });
    if (id >= 0 && link != m.markup.links.end() && link->clickable) m.onClick(static_cast<size_t>(id));
  });
  KitCall(kit, {text, "tag", "bind", kLongLinkTag, "<Enter>", m.enterCommand});
  KitCall(kit, {text, "tag", "bind", kLongLinkTag, "<Leave>", m.leaveCommand});
  KitCall(kit, {text, "tag", "bind", kLongLinkTag, "<Button-1>", clickAt + " %x %y"});
  // The view's scroll reports go on to the scroll bars as before and then mark the lines,
  // or the parts of long lines, that came into view.
  ScrollFollow(kit, m, "-yscrollcommand", VisibleRealise);
  ScrollFollow(kit, m, "-xscrollcommand", ColumnsRealise);
  GuiTextCopyBound(kit, text);
  kit.markedTexts[text] = state;
}

void GuiMarkedTextSet(KitState& kit, const std::string& text, SharedText content, MarkedMarkup markup) {
  MarkedPrepared prepared = GuiMarkedTextPrepare(content, std::move(markup));
  GuiMarkedTextBegin(kit, text, std::move(content));
  GuiMarkedTextInsertSlice(kit, text, std::string::npos);
  GuiMarkedTextMarkupSet(kit, text, std::move(prepared));
}

MarkedPrepared GuiMarkedTextPrepare(const std::string& content, MarkedMarkup markup) {
  MarkedPrepared p;
  p.lineStarts = LineStarts(content);
  SortByLine(markup.ranges);
  SortByLine(markup.links);
  const int lines = static_cast<int>(p.lineStarts.size());
  p.rangeFirst = KitFirstPerLine(markup.ranges, lines);
  p.linkFirst = KitFirstPerLine(markup.links, lines);
  p.markup = std::move(markup);
  return p;
}

void GuiMarkedTextBegin(KitState& kit, const std::string& text, SharedText content) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  GuiMarkedTextClear(kit, text);
  m.content = std::move(content);
}

bool GuiMarkedTextInsertSlice(KitState& kit, const std::string& text, size_t bytes, size_t lines) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (m.filled() || (m.fillWhenShown && !Viewable(kit, m))) return false;
  const bool more = SliceInsert(kit, m, bytes, lines);
  if (!more) FillEnd(kit, m);
  return more;
}

namespace {

// Appends text to the read-only widget.
void WidgetAppend(KitState& kit, const std::string& text, std::string_view slice) {
  KitCall(kit, {text, "configure", "-state", "normal"});
  if (slice.find('\0') == std::string_view::npos) {
    KitCall(kit, {text, "insert", "end", slice});
  } else {
    KitCall(kit, {text, "insert", "end", WithoutNulBytes(slice)});
  }
  KitCall(kit, {text, "configure", "-state", "disabled"});
}

bool SliceInsert(KitState& kit, KitMarkedText& m, size_t bytes, size_t lines) {
  const std::string& text = m.widget;
  const std::string& all = m.Source();
  // Whole lines: the slice ends after the first line feed at or beyond `bytes`, or after
  // its `lines`-th line, whichever comes first.
  size_t end = all.size();
  if (bytes < all.size() - m.inserted) {
    size_t feed = all.find('\n', m.inserted + std::max<size_t>(bytes, 1) - 1);
    if (feed != std::string::npos) end = feed + 1;
  }
  const char* p = all.data() + m.inserted;
  const char* stop = all.data() + end;
  for (size_t n = 0; lines != std::string::npos && n < std::max<size_t>(lines, 1) && p < stop; ++n) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(stop - p)));
    if (p == nullptr) break;
    if (++p < stop && n + 1 == std::max<size_t>(lines, 1)) end = static_cast<size_t>(p - all.data());
  }
  WidgetAppend(kit, text, std::string_view(all.data() + m.inserted, end - m.inserted));
  m.inserted = end;
  return m.inserted < all.size();
}

// The lines of the text as set, [first, last] ranges, as the widget's lines: the hidden ones
// left out.
std::vector<std::pair<int, int>> WidgetLines(const KitMarkedText& m, const std::vector<std::pair<int, int>>& lines) {
  if (m.hidden.empty()) return lines;
  std::vector<std::pair<int, int>> out;
  for (auto [first, last] : LinesMinus(lines, m.hidden)) out.emplace_back(m.WidgetLine(first), m.WidgetLine(last));
  return out;
}

// The shown lines joined: what the widget holds while lines are hidden.
std::string ShownText(const KitMarkedText& m) {
  const std::string& all = m.content.str();
  auto start = [&](int line) { return line > m.lineCount() ? all.size() : m.lineStarts[static_cast<size_t>(line) - 1]; };
  std::string out;
  int line = 1;
  for (auto [first, last] : m.hidden) {
    if (first > line) out.append(all, start(line), start(first) - start(line));
    line = std::max(line, last + 1);
  }
  if (line <= m.lineCount()) out.append(all, start(line), all.size() - start(line));
  return out;
}

// Puts the line kept for the top of the view there once the widget holds it, and again once
// the whole text is in (until then the widget's end may hold the line further down).
void TopPlace(KitState& kit, KitMarkedText& m) {
  if (m.fillTop < 1) return;
  const int line = m.WidgetLine(m.fillTop);
  if (!m.filled() && line > 1 && LineOfIndex(KitCall(kit, {m.widget, "index", "end"})) <= line) return;
  KitCall(kit, {m.widget, "yview", std::to_string(line - 1)});
  if (m.filled()) m.fillTop = 0;
}

// Once the whole text (its shown lines) is in: its line tags, the line kept for the top, the
// tags of the lines on screen and the current match of the find bar.
void FillEnd(KitState& kit, KitMarkedText& m) {
  // The shown lines are in Tk now: their copy goes (and the view counts as filled).
  std::string().swap(m.shownText);
  for (const auto& [tag, lines] : m.lineTags) GuiTextLinesTagChange(kit, m.widget, "add", tag, WidgetLines(m, lines));
  TopPlace(kit, m);
  VisibleRealise(kit, m);
  if (m.findCurrent >= 0 && static_cast<size_t>(m.findCurrent) < m.findMatches.size()) {
    const FindMatch& f = m.findMatches[static_cast<size_t>(m.findCurrent)];
    if (m.NextShown(f.line) == f.line)
      KitCall(kit, {m.widget, "tag", "add", "findCurrent", GuiMarkedTextIndex(kit, m.widget, f.line, f.from),
                    GuiMarkedTextIndex(kit, m.widget, f.line, f.to)});
  }
  MeasureStart(kit, m);
}

// Hiding or showing lines: the widget takes the shown lines again in place of what it held,
// as a fill does (in slices with turns of the event loop between them on a view filled when
// shown, none while it is not on screen), with `top` (a line of the text as set) kept at the
// top of the view. Inserting the shown lines costs Tk far less than eliding the others: it
// would lay out the elided lines again, for many seconds when they are many.
void RefillStart(KitState& kit, KitMarkedText& m, int top) {
  KitCall(kit, {m.widget, "configure", "-state", "normal"});
  KitCall(kit, {m.widget, "delete", "1.0", "end"});
  KitCall(kit, {m.widget, "configure", "-state", "disabled"});
  m.inserted = 0;
  m.fillTop = top;
  std::fill(m.realised.begin(), m.realised.end(), 0);
  std::fill(m.findRealised.begin(), m.findRealised.end(), 0);
  m.linkWindows.clear();
  if (m.filled()) {  // nothing shown
    FillEnd(kit, m);
  } else if (!m.fillWhenShown) {
    SliceInsert(kit, m, std::string::npos, std::string::npos);
    FillEnd(kit, m);
  } else if (!m.fillQueued) {
    FillStep(kit, m);
  }
}

// One step of the fill of a view that waited to be shown: a slice now, the next one after
// the window has had its turn.
void FillStep(KitState& kit, KitMarkedText& m) {
  m.fillQueued = false;
  if (m.filled() || !Viewable(kit, m)) return;
  if (!SliceInsert(kit, m, kFillSliceBytes, kFillSliceLines)) {
    FillEnd(kit, m);
    return;
  }
  TopPlace(kit, m);
  m.fillQueued = true;
  StepLater(kit, m.fillCommand);
}

}  // namespace

bool GuiMarkedTextClearSlice(KitState& kit, const std::string& text, size_t lines) {
  int last = LineOfIndex(KitCall(kit, {text, "index", "end"})) - 1;
  int from = last - static_cast<int>(std::min<size_t>(std::max<size_t>(lines, 1), 1 << 30));
  if (from <= 1) {
    GuiMarkedTextClear(kit, text);
    return false;
  }
  KitCall(kit, {text, "configure", "-state", "normal"});
  KitCall(kit, {text, "delete", std::to_string(from) + ".0 lineend", "end"});
  KitCall(kit, {text, "configure", "-state", "disabled"});
  return true;
}

void GuiMarkedTextMarkupSet(KitState& kit, const std::string& text, MarkedPrepared prepared) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  m.lineStarts = std::move(prepared.lineStarts);
  m.markup = std::move(prepared.markup);
  m.rangeFirst = std::move(prepared.rangeFirst);
  m.linkFirst = std::move(prepared.linkFirst);
  m.realised.assign(static_cast<size_t>(m.lineCount()) + 2, 0);
  m.linkTagMade.assign(m.markup.links.size(), 0);
  for (int line = 1; line <= m.lineCount(); ++line)
    if (LongLinkLine(m, line)) m.longLinkLines.push_back(line);
  m.marked = true;
  // Styles exist from the start, in their order of priority; link tags come after them.
  for (const MarkedStyle& style : m.markup.styles) {
    KitWords words{text, "tag", "configure", style.tag};
    KitWordsAppend(words, style.options);
    KitCall(kit, words);
  }
  LinkColoursConfigure(kit, m);
  VisibleRealise(kit, m);
}

void GuiMarkedTextFillWhenShown(KitState& kit, const std::string& text) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (m.fillWhenShown) return;
  m.fillWhenShown = true;
  m.fillCommand = KitCommandRegister(kit, [&kit, &m] { FillStep(kit, m); });
  // A page of a notebook that comes to the front is exposed; its text was mapped long before.
  const std::string shown = KitCommandRegister(kit, [&kit, &m] {
    if (!m.fillQueued && !m.filled()) FillStep(kit, m);
  });
  for (const char* event : {"<Map>", "<Expose>"}) KitCall(kit, {"bind", text, event, "+" + shown});
}

void GuiMarkedTextFillNow(KitState& kit, const std::string& text) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (m.filled()) return;
  SliceInsert(kit, m, std::string::npos, std::string::npos);
  FillEnd(kit, m);
}

bool GuiMarkedTextFilled(KitState& kit, const std::string& text) { return KitMarkedTextGet(kit, text).filled(); }

void GuiMarkedTextLinesTag(KitState& kit, const std::string& text, const std::string& tag,
                           std::vector<std::pair<int, int>> lines) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (m.filled()) GuiTextLinesTagSet(kit, text, tag, WidgetLines(m, lines));
  m.lineTags[tag] = std::move(lines);
}

unsigned GuiMarkedTextGeneration(KitState& kit, const std::string& text) {
  auto found = kit.markedTexts.find(text);
  std::string exists;
  if (found == kit.markedTexts.end() || kit.destroyed || kit.interp == nullptr ||
      !KitTry(kit, {"winfo", "exists", text}, &exists) || exists != "1")
    return 0;
  return found->second->generation;
}

size_t GuiMarkedTextClear(KitState& kit, const std::string& text) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  size_t links = m.linkTagsMade.size();
  KitWords drop{text, "tag", "delete"};
  for (const MarkedStyle& style : m.markup.styles) drop.emplace_back(style.tag);
  for (int id : m.linkTagsMade) drop.emplace_back(LinkTagName(m.markup, id));
  for (int colour = -1; colour < static_cast<int>(m.markup.linkColours.size()); ++colour)
    drop.emplace_back(LinkColourTag(colour));
  drop.emplace_back("findMatch");
  drop.emplace_back("findCurrent");
  KitCall(kit, drop);
  KitCall(kit, {text, "configure", "-state", "normal"});
  KitCall(kit, {text, "delete", "1.0", "end"});
  KitCall(kit, {text, "configure", "-state", "disabled"});
  m.content.clear();
  m.lineStarts.clear();
  m.inserted = 0;
  m.marked = false;
  ++m.generation;
  m.markup = {};
  m.rangeFirst.clear();
  m.linkFirst.clear();
  m.realised.clear();
  m.hidden.clear();
  m.hiddenBefore.clear();
  m.shownText.clear();
  m.fillTop = 0;
  m.lineTags.clear();
  m.linkTagsMade.clear();
  m.linkTagMade.clear();
  m.longLinkLines.clear();
  m.linkWindows.clear();
  m.findMatches.clear();
  m.findFirst.clear();
  m.findRealised.clear();
  m.findQuery.clear();
  m.findCurrent = -1;
  return links;
}

void GuiMarkedTextRealise(KitState& kit, const std::string& text, int first, int last) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (!m.ready()) return;
  first = std::max(first, 1);
  last = std::min(last, m.lineCount());
  if (first > last) return;
  LinesRealise(kit, m, first, last);
  FindLinesRealise(kit, m, first, last);
}

void GuiMarkedTextHide(KitState& kit, const std::string& text, std::vector<std::pair<int, int>> lines) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (lines == m.hidden) return;
  // The line at the top stays there, or the next one shown (the last one shown before it
  // when none follows).
  int top = m.fillTop > 0 ? m.fillTop : 1;
  if (m.inserted > 0 && m.fillTop < 1 && m.lineCount() > 0) top = GuiMarkedTextVisibleLines(kit, text).first;
  m.hidden = std::move(lines);
  m.hiddenBefore.assign(m.hidden.size(), 0);
  for (size_t i = 1; i < m.hidden.size(); ++i)
    m.hiddenBefore[i] = m.hiddenBefore[i - 1] + (m.hidden[i - 1].second - m.hidden[i - 1].first + 1);
  m.shownText = m.hidden.empty() ? std::string() : ShownText(m);
  top = m.NextShown(top) <= m.lineCount() ? m.NextShown(top) : std::max(1, m.PreviousShown(top));
  RefillStart(kit, m, top);
}

const std::vector<std::pair<int, int>>& GuiMarkedTextHidden(KitState& kit, const std::string& text) {
  return KitMarkedTextGet(kit, text).hidden;
}

const std::string& GuiMarkedTextContent(KitState& kit, const std::string& text) {
  return KitMarkedTextGet(kit, text).content;
}

int GuiMarkedTextLineCount(KitState& kit, const std::string& text) { return KitMarkedTextGet(kit, text).lineCount(); }

long GuiMarkedTextLinkAt(KitState& kit, const std::string& text, int x, int y) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  const std::string at = "@" + std::to_string(x) + "," + std::to_string(y);
  const int line = m.TextLine(LineOfIndex(KitCall(kit, {text, "index", at})));
  if (line < 1 || line > m.lineCount()) return -1;
  GuiMarkedTextRealise(kit, text, line, line);
  if (LongLinkLine(m, line)) {
    // The link whose text holds the character there.
    const std::string index = KitCall(kit, {text, "index", at});
    const int column = ByteColumn(m, line, std::atol(index.c_str() + index.find('.') + 1));
    const auto begin = m.markup.links.begin() + m.linkFirst[line];
    const auto end = m.markup.links.begin() + m.linkFirst[line + 1];
    const auto after = std::partition_point(begin, end, [column](const MarkedLink& l) { return l.from <= column; });
    return after != begin && column < std::prev(after)->to ? std::prev(after)->id : -1;
  }
  const std::vector<std::string> tags = KitListSplit(kit, KitCall(kit, {text, "tag", "names", at}));
  for (size_t i = m.linkFirst[line]; i < m.linkFirst[line + 1]; ++i) {
    const MarkedLink& link = m.markup.links[i];
    if (std::find(tags.begin(), tags.end(), LinkTagName(m.markup, link.id)) != tags.end()) return link.id;
  }
  return -1;
}

std::pair<int, int> GuiMarkedTextVisibleLines(KitState& kit, const std::string& text) {
  const KitMarkedText& m = KitMarkedTextGet(kit, text);
  int top = m.TextLine(LineOfIndex(KitCall(kit, {text, "index", "@0,0"})));
  std::string height = KitCall(kit, {"winfo", "height", text});
  int bottom = m.TextLine(LineOfIndex(KitCall(kit, {text, "index", "@0," + height})));
  return {top, std::max(top, bottom)};
}

std::string GuiMarkedTextIndex(KitState& kit, const std::string& text, int line, int column) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  int chars = std::max(column, 0);
  if (line >= 1 && line <= m.lineCount()) {
    size_t start = m.lineStarts[line - 1];
    size_t end = line < m.lineCount() ? m.lineStarts[line] - 1 : m.content.size();
    size_t width = std::min(static_cast<size_t>(chars), end - start);
    const char* p = m.content.data() + start;
    bool ascii = std::all_of(p, p + width, [](char c) { return (c & 0x80) == 0 && c != '\0'; });
    chars = ascii ? static_cast<int>(width) : Tcl_NumUtfChars(p, static_cast<int>(width));
  }
  return std::to_string(m.WidgetLine(line)) + "." + std::to_string(chars);
}

std::vector<std::string> GuiMarkedTextIndices(KitState& kit, const std::string& text, int line,
                                              const std::vector<int>& columns) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  std::vector<std::string> out;
  out.reserve(columns.size());
  const std::string prefix = std::to_string(m.WidgetLine(line)) + ".";
  if (line < 1 || line > m.lineCount()) {
    for (int column : columns) out.push_back(prefix + std::to_string(std::max(column, 0)));
    return out;
  }
  const size_t start = m.lineStarts[line - 1];
  const size_t end = line < m.lineCount() ? m.lineStarts[line] - 1 : m.content.size();
  const char* p = m.content.data() + start;
  size_t done = 0;  // bytes of the line counted so far
  long chars = 0;
  for (int column : columns) {
    size_t upto = std::min(static_cast<size_t>(std::max(column, 0)), end - start);
    if (upto > done) {
      const char* from = p + done;
      bool ascii = std::all_of(from, p + upto, [](char c) { return (c & 0x80) == 0 && c != '\0'; });
      chars += ascii ? static_cast<long>(upto - done) : Tcl_NumUtfChars(from, static_cast<int>(upto - done));
      done = upto;
    }
    out.push_back(prefix + std::to_string(chars));
  }
  return out;
}

// The find highlights of lines [first, last] (find_bar.cpp sets the matches): at most
// kFindMarksPerLine a line, their indices found in one pass over the line.
namespace {
void FindLinesRealise(KitState& kit, KitMarkedText& m, int first, int last) {
  if (m.findMatches.empty()) return;
  KitWords words{m.widget, "tag", "add", "findMatch"};
  size_t base = words.size();
  std::vector<int> columns;
  for (int line = m.NextShown(first); line <= last; line = m.NextShown(line + 1)) {
    if (m.findRealised[line]) continue;
    m.findRealised[line] = 1;
    const size_t begin = m.findFirst[line];
    const size_t stop = std::min<size_t>(m.findFirst[line + 1], begin + kFindMarksPerLine);
    columns.clear();
    for (size_t i = begin; i < stop; ++i) {
      columns.push_back(m.findMatches[i].from);
      columns.push_back(m.findMatches[i].to);
    }
    for (auto& index : GuiMarkedTextIndices(kit, m.widget, line, columns)) words.emplace_back(std::move(index));
  }
  if (words.size() > base) KitCall(kit, words);
}
}  // namespace

int GuiMarkedTextLineAt(KitState& kit, const std::string& text, int x, int y) {
  const KitMarkedText& m = KitMarkedTextGet(kit, text);
  return m.TextLine(LineOfIndex(KitCall(kit, {text, "index", "@" + std::to_string(x) + "," + std::to_string(y)})));
}
