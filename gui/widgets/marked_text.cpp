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

template <class Record>
void SortByLine(std::vector<Record>& records) {
  auto byLine = [](const Record& a, const Record& b) { return a.line < b.line; };
  if (std::is_sorted(records.begin(), records.end(), byLine)) return;
  std::stable_sort(records.begin(), records.end(),
                   [](const Record& a, const Record& b) { return a.line < b.line; });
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

void LinesRealise(KitState& kit, KitMarkedText& m, int first, int last) {
  std::map<int, KitWords> byStyle, byColour;
  for (int line = m.NextShown(first); line <= last; line = m.NextShown(line + 1)) {
    if (m.realised[line]) continue;
    m.realised[line] = 1;
    for (size_t i = m.rangeFirst[line]; i < m.rangeFirst[line + 1]; ++i) {
      const MarkedRange& r = m.markup.ranges[i];
      if (r.style < 0 || r.style >= static_cast<int>(m.markup.styles.size())) continue;
      KitWords& words = byStyle[r.style];
      words.emplace_back(GuiMarkedTextIndex(kit, m.widget, line, r.from));
      words.emplace_back(GuiMarkedTextIndex(kit, m.widget, line, r.to));
    }
    for (size_t i = m.linkFirst[line]; i < m.linkFirst[line + 1]; ++i) {
      const MarkedLink& link = m.markup.links[i];
      std::string from = GuiMarkedTextIndex(kit, m.widget, line, link.from);
      std::string to = GuiMarkedTextIndex(kit, m.widget, line, link.to);
      KitCall(kit, {m.widget, "tag", "add", LinkTagMake(kit, m, i), from, to});
      KitWords& colour = byColour[LinkColourIndex(m.markup, link)];
      colour.emplace_back(std::move(from));
      colour.emplace_back(std::move(to));
    }
  }
  auto addAll = [&kit, &m](const std::string& tag, const KitWords& indices) {
    KitWords words{m.widget, "tag", "add", tag};
    words.insert(words.end(), indices.begin(), indices.end());
    KitCall(kit, words);
  };
  for (auto& [style, indices] : byStyle) addAll(m.markup.styles[style].tag, indices);
  for (auto& [colour, indices] : byColour) addAll(LinkColourTag(colour), indices);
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
// kMinMargin); hidden lines count for nothing. While lines are hidden, none below the screen:
// there Tk lays out again, for every range tagged, the last line on screen with all the
// hidden lines it runs into, a few milliseconds each; lines coming into view get their tags
// as they come.
void VisibleRealise(KitState& kit, KitMarkedText& m) {
  if (m.lineCount() == 0 || !m.marked) return;
  auto [top, bottom] = GuiMarkedTextVisibleLines(kit, m.widget);
  const int margin = std::max(kMinMargin, m.ShownCount(top, bottom));
  int first = top, last = bottom;
  for (int n = 0; n < margin && first > 1; ++n) first = m.PreviousShown(first - 1);
  for (int n = 0; n < margin && last < m.lineCount() && m.hidden.empty(); ++n) last = m.NextShown(last + 1);
  GuiMarkedTextRealise(kit, m.widget, first, last);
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
  // The view's scroll reports go on to the scroll bar as before and then mark the lines
  // that came into view.
  std::string previous = KitCall(kit, {text, "cget", "-yscrollcommand"});
  std::string scroll = KitCommandRegister(kit, [&kit, &m, previous](const std::vector<std::string>& args) {
    if (!previous.empty() && args.size() >= 2) KitCall(kit, {previous, args[0], args[1]});
    VisibleRealise(kit, m);
  });
  KitCall(kit, {text, "configure", "-yscrollcommand", scroll});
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
  const std::string& all = m.content.str();
  if (m.inserted >= all.size()) return false;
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
  const std::string_view slice(all.data() + m.inserted, end - m.inserted);
  KitCall(kit, {text, "configure", "-state", "normal"});
  if (slice.find('\0') == std::string_view::npos) {
    KitCall(kit, {text, "insert", "end", slice});
  } else {
    KitCall(kit, {text, "insert", "end", WithoutNulBytes(slice)});
  }
  KitCall(kit, {text, "configure", "-state", "disabled"});
  m.inserted = end;
  return m.inserted < all.size();
}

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
  m.linkTagsMade.clear();
  m.linkTagMade.clear();
  m.findMatches.clear();
  m.findFirst.clear();
  m.findRealised.clear();
  m.findQuery.clear();
  m.findCurrent = -1;
  return links;
}

void GuiMarkedTextRealise(KitState& kit, const std::string& text, int first, int last) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (!m.marked) return;
  first = std::max(first, 1);
  last = std::min(last, m.lineCount());
  if (first > last) return;
  LinesRealise(kit, m, first, last);
  FindLinesRealise(kit, m, first, last);
}

void GuiMarkedTextHide(KitState& kit, const std::string& text, const std::string& tag,
                       std::vector<std::pair<int, int>> lines) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  // The lines that will fill the screen get their tags first, while fewer lines are hidden
  // and tagging costs Tk little (see VisibleRealise).
  if (m.marked && m.lineCount() > 0) {
    auto [top, bottom] = GuiMarkedTextVisibleLines(kit, text);
    const int rows = m.ShownCount(top, bottom);
    std::swap(m.hidden, lines);
    int last = m.NextShown(top);
    for (int n = 1; n < rows && last <= m.lineCount(); ++n) last = m.NextShown(last + 1);
    GuiMarkedTextRealise(kit, text, top, last);
    std::swap(m.hidden, lines);
  }
  // Only what changes: Tk redraws and measures again every line a tag call covers, even
  // where the tag was already as asked.
  GuiTextLinesTagChange(kit, text, "remove", tag, LinesMinus(m.hidden, lines));
  GuiTextLinesTagChange(kit, text, "add", tag, LinesMinus(lines, m.hidden));
  m.hidden = std::move(lines);
}

const std::string& GuiMarkedTextContent(KitState& kit, const std::string& text) {
  return KitMarkedTextGet(kit, text).content;
}

int GuiMarkedTextLineCount(KitState& kit, const std::string& text) { return KitMarkedTextGet(kit, text).lineCount(); }

long GuiMarkedTextLinkAt(KitState& kit, const std::string& text, int x, int y) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  const std::string at = "@" + std::to_string(x) + "," + std::to_string(y);
  const int line = LineOfIndex(KitCall(kit, {text, "index", at}));
  if (line < 1 || line > m.lineCount()) return -1;
  GuiMarkedTextRealise(kit, text, line, line);
  const std::vector<std::string> tags = KitListSplit(kit, KitCall(kit, {text, "tag", "names", at}));
  for (size_t i = m.linkFirst[line]; i < m.linkFirst[line + 1]; ++i) {
    const MarkedLink& link = m.markup.links[i];
    if (std::find(tags.begin(), tags.end(), LinkTagName(m.markup, link.id)) != tags.end()) return link.id;
  }
  return -1;
}

std::pair<int, int> GuiMarkedTextVisibleLines(KitState& kit, const std::string& text) {
  int top = LineOfIndex(KitCall(kit, {text, "index", "@0,0"}));
  std::string height = KitCall(kit, {"winfo", "height", text});
  int bottom = LineOfIndex(KitCall(kit, {text, "index", "@0," + height}));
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
  return std::to_string(line) + "." + std::to_string(chars);
}

std::vector<std::string> GuiMarkedTextIndices(KitState& kit, const std::string& text, int line,
                                              const std::vector<int>& columns) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  std::vector<std::string> out;
  out.reserve(columns.size());
  const std::string prefix = std::to_string(line) + ".";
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
  return LineOfIndex(KitCall(kit, {text, "index", "@" + std::to_string(x) + "," + std::to_string(y)}));
}
