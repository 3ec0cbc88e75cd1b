// State of one marked text view (marked_text.h), shared by its realisation and its find bar.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "marked_text.h"

// The find bar marks at most this many matches of one line: Tk's cost of tagging grows with
// the square of the tags on a line. The others are still found and shown one at a time.
inline constexpr size_t kFindMarksPerLine = 1000;
// The view tags at most this many styled ranges of one line, the first ones, for the same
// reason: a line of 250,000 string constants keeps the rest of itself plain. Fewer than the
// find marks, as every line on screen and around it has its ranges tagged at once (forty
// lines of 1000 ranges each take Tk seconds, of 250 a tenth of that).
inline constexpr size_t kRangesPerLine = 250;
// A line with more links than this (the cross reference joins a name's references into one
// line) tags only the links around its part on screen, as many again before and after it (at
// least kLinkWindowPad each side), and its clickable links share one tag: Tk's cost of
// finding the tags at a place grows with the tags toggled on its line times the distinct ones
// there. The tags follow the view as it scrolls; every link on screen stays clickable.
inline constexpr size_t kLinksPerLine = 32;
inline constexpr size_t kLinkWindowPad = 20;

// The links of one long line that are tagged: link indices [first, last) of the markup.
struct KitLinkWindow {
  int line = 0;
  std::uint32_t first = 0, last = 0;
};

struct KitMarkedText {
  std::string widget;
  SharedText content;                    // the text shown (shared with its owner)
  std::vector<size_t> lineStarts;        // byte offset of each line (index 0 = line 1)
  size_t inserted = 0;                   // bytes of Source() in the widget so far
  bool marked = false;                   // the markup is set
  // Filled only when shown (GuiMarkedTextFillWhenShown): while the widget is not on screen
  // the text waits here, and Tk has no lines to measure.
  // Hiding or showing lines fills the widget again the same way, in slices on a view filled
  // when shown.
  bool fillWhenShown = false;
  bool fillQueued = false;               // a step of the fill waits in the event loop
  std::string fillCommand;               // the kit command that runs the next step
  // Tags over whole lines of the text as set, applied once the whole text is in: [tag] =
  // ascending disjoint [first, last] lines.
  std::map<std::string, std::vector<std::pair<int, int>>> lineTags;
  // Measuring the lines' heights once the text is in (see MeasureStep): the command of the
  // next step, the generation it measures, the first line not yet measured (0: done) and
  // whether a step waits in the event loop.
  std::string measureCommand;
  unsigned measureGeneration = 0;
  int measuredTo = 0;
  bool measureQueued = false;
  unsigned generation = 1;               // counts Begin and Clear
  MarkedMarkup markup;
  std::vector<std::uint32_t> rangeFirst;  // per line: first range index of the line
  std::vector<std::uint32_t> linkFirst;   // per line: first link index of the line
  std::vector<char> realised;            // per line: markup tags applied
  // Hidden lines are not in the widget: it holds the shown lines only, so that Tk has no
  // hidden lines to lay out. `hidden` holds ascending disjoint [first, last] lines of the text
  // as set, `hiddenBefore` per range the hidden lines of the ranges before it. Line numbers
  // of the text as set and of the widget differ by the hidden lines above them.
  std::vector<std::pair<int, int>> hidden;
  std::vector<int> hiddenBefore;
  std::string shownText;                 // while hidden lines' refill goes in: the shown ones joined
  int fillTop = 0;                       // a line to put at the top once it is in (0: none)
  std::vector<int> linkTagsMade;         // ids of the link tags that exist in the widget
  std::vector<char> linkTagMade;         // per link: its tag exists
  std::vector<int> longLinkLines;        // ascending: the lines with more than kLinksPerLine links
  std::vector<KitLinkWindow> linkWindows;  // per long line once it was on screen: its tagged links
  std::function<void(size_t)> onClick;
  std::string clickCommand, enterCommand, leaveCommand;

  // Find: the matches of the current query, the current one, and the lines already shown
  // highlighted for this query.
  std::string findBar, findEntry;
  std::function<void(const std::string&)> findStatus;
  std::string findQuery;
  std::vector<FindMatch> findMatches;
  std::vector<std::uint32_t> findFirst;   // per line: first match index of the line
  std::vector<char> findRealised;
  long findCurrent = -1;

  int lineCount() const { return static_cast<int>(lineStarts.size()); }
  // What the widget takes: the text, or its shown lines while some are hidden.
  const std::string& Source() const { return hidden.empty() ? content.str() : shownText; }
  // The whole text (its shown lines) is in the widget.
  bool filled() const { return inserted >= Source().size(); }
  // The markup is set and the whole text is in: lines may be tagged.
  bool ready() const { return marked && filled(); }
  // The first line at or after `line` that is not hidden.
  int NextShown(int line) const {
    auto range = HiddenRangeOf(line);
    return range == hidden.end() ? line : range->second + 1;
  }
  // The last line at or before `line` that is not hidden (0 when none).
  int PreviousShown(int line) const {
    auto range = HiddenRangeOf(line);
    return range == hidden.end() ? line : range->first - 1;
  }
  // The lines of [first, last] that are not hidden.
  int ShownCount(int first, int last) const {
    int count = 0;
    for (int line = NextShown(first); line <= last; line = NextShown(line + 1)) ++count;
    return count;
  }
  // The widget's line of a line of the text as set; a hidden line gives the widget's line of
  // the next shown line.
  int WidgetLine(int line) const {
    auto after = std::upper_bound(hidden.begin(), hidden.end(), line,
                                  [](int l, const std::pair<int, int>& r) { return l < r.first; });
    if (after == hidden.begin()) return line;
    const auto range = std::prev(after);
    const int before = hiddenBefore[static_cast<size_t>(range - hidden.begin())];
    const int inside = std::min(line, range->second + 1) - range->first;
    return line - before - inside;
  }
  // The line of the text as set that the widget shows as its line `widgetLine`.
  int TextLine(int widgetLine) const {
    // The last hidden range that starts at or above the widget line's place.
    size_t lo = 0, hi = hidden.size();
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      if (hidden[mid].first - hiddenBefore[mid] <= widgetLine)
        lo = mid + 1;
      else
        hi = mid;
    }
    if (lo == 0) return widgetLine;
    return widgetLine + hiddenBefore[lo - 1] + (hidden[lo - 1].second - hidden[lo - 1].first + 1);
  }
  // The hidden range that holds `line`, or hidden.end().
  std::vector<std::pair<int, int>>::const_iterator HiddenRangeOf(int line) const {
    auto range = std::upper_bound(hidden.begin(), hidden.end(), line,
                                  [](int l, const std::pair<int, int>& r) { return l < r.first; });
    if (range == hidden.begin() || std::prev(range)->second < line) return hidden.end();
    return std::prev(range);
  }
};

// The marked view of a widget (an internal error when the widget is not one).
KitMarkedText& KitMarkedTextGet(KitState& kit, const std::string& text);
// Per line of `lines` lines, the index of the first record of that line in records sorted
// by line (records.size() past the end). Four bytes a line: a report has hundreds of
// thousands of lines, and no view holds four thousand million records.
template <class Record>
std::vector<std::uint32_t> KitFirstPerLine(const std::vector<Record>& records, int lines) {
  const auto count = static_cast<std::uint32_t>(records.size());
  std::vector<std::uint32_t> first(static_cast<size_t>(lines) + 2, count);
  for (std::uint32_t i = count; i-- > 0;) {
    int line = records[i].line;
    if (line >= 1 && line <= lines + 1) first[static_cast<size_t>(line)] = i;
  }
  for (size_t l = first.size() - 1; l-- > 1;) first[l] = std::min(first[l], first[l + 1]);
  return first;
}
