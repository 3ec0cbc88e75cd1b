/*
 * Searches a marked text view from a bar that is built on the first Control-F and then shown or
 * hidden. GuiFindBarSearch reads the entry, collects the matches anew when the query has changed,
 * and otherwise steps from the current match to the next or previous one, wrapping at the ends.
 * Matches, query and position live in the view's KitMarkedText, found again by widget name on each
 * call. Matches are kept in text order, which both the stepping and the per-line index rely on.
 */
#include "find_bar.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

#include "base/text_case.h"
#include "kit_command.h"
#include "marked_text_state.h"
#include "tcl_call.h"
#include "util/diag.h"

namespace {

// Decides how a query is compared: "foo" also finds "FOO", while "Foo" finds just that spelling.
bool HoldsCapital(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
}

void FindTagsReset(KitState& kit, KitMarkedText& m) {
  KitCall(kit, {m.widget, "tag", "remove", "findMatch", "1.0", "end"});
  KitCall(kit, {m.widget, "tag", "remove", "findCurrent", "1.0", "end"});
}

// The find tags lie above every other tag of the view.
void FindTagsConfigure(KitState& kit, KitMarkedText& m) {
  // Raised last, findCurrent covers findMatch, so the current match shows orange although it may
  // carry the yellow tag too.
  KitCall(kit, {m.widget, "tag", "configure", "findMatch", "-background", "yellow"});
  KitCall(kit, {m.widget, "tag", "configure", "findCurrent", "-background", "orange"});
  KitCall(kit, {m.widget, "tag", "raise", "findMatch"});
  KitCall(kit, {m.widget, "tag", "raise", "findCurrent"});
}

// Replaces the whole search state for a new query. The current match becomes -1, which makes the
// next step start from the top of the view. Lines count from 1, hence the spare slots in
// findRealised; since it is never empty after this, GuiFindBarSearch also takes an empty one to
// mean that no search has been set up.
void MatchesSet(KitState& kit, KitMarkedText& m, const std::string& query) {
  FindTagsReset(kit, m);
  m.findQuery = query;
  // A text still being loaded has no matches yet.
  m.findMatches = m.marked ? GuiFindMatchesGet(m.content, query) : std::vector<FindMatch>{};
  m.findFirst = KitFirstPerLine(m.findMatches, m.lineCount());
  m.findRealised.assign(static_cast<size_t>(m.lineCount()) + 2, 0);
  m.findCurrent = -1;
  FindTagsConfigure(kit, m);
}

// True when some line holds more matches than the bar marks.
bool MarksCapped(const KitMarkedText& m) {
  // The matches of a line run from findFirst[line] up to, but not including, findFirst[line + 1]:
  // with 4 and 9 there, the line holds 5.
  for (size_t line = 1; line + 1 < m.findFirst.size(); ++line)
    if (m.findFirst[line + 1] - m.findFirst[line] > kFindMarksPerLine) return true;
  return false;
}

// NextShown gives back the line itself when that line is not hidden.
bool MatchShown(const KitMarkedText& m, const FindMatch& f) { return m.NextShown(f.line) == f.line; }

long HiddenMatches(const KitMarkedText& m) {
  if (m.hidden.empty()) return 0;
  return std::count_if(m.findMatches.begin(), m.findMatches.end(),
                       [&m](const FindMatch& f) { return !MatchShown(m, f); });
}

// Builds the status text, such as "12 matches, 3 in hidden lines". A count at kFindMatchesMax may
// be one that was cut off, so it reads "or more".
std::string MatchesText(const KitMarkedText& m) {
  std::string text = std::to_string(m.findMatches.size()) + " matches";
  if (m.findMatches.size() >= kFindMatchesMax)
    text = std::to_string(kFindMatchesMax) + " matches or more; only the first " + std::to_string(kFindMatchesMax) +
           " are found";
  if (const long hidden = HiddenMatches(m); hidden > 0) text += ", " + std::to_string(hidden) + " in hidden lines";
  if (MarksCapped(m)) text += "; only the first " + std::to_string(kFindMarksPerLine) + " of a line are marked";
  return text;
}

// The match to show next: from the current one, or else from the top of the view; matches in
// hidden lines are passed over. -1 when every match is hidden.
long NextMatch(KitState& kit, KitMarkedText& m, bool backwards) {
  const long count = static_cast<long>(m.findMatches.size());
  long index = 0;
  if (m.findCurrent >= 0) {
    index = backwards ? m.findCurrent - 1 : m.findCurrent + 1;
  } else {
    // Without a current match, the binary search finds the first match at or below the top visible
    // line; going backwards starts one before it.
    int top = GuiMarkedTextVisibleLines(kit, m.widget).first;
    auto at = std::lower_bound(m.findMatches.begin(), m.findMatches.end(), top,
                               [](const FindMatch& f, int line) { return f.line < line; });
    index = (at - m.findMatches.begin()) - (backwards ? 1 : 0);
  }
  // Tries each match once at most, so the loop ends even when all are hidden. The double modulo
  // wraps negative positions: with 5 matches, index -1 becomes (-1 + 5) % 5 = 4, the last one.
  for (long step = 0; step < count; ++step, index += backwards ? -1 : 1) {
    const long at = (index % count + count) % count;
    if (MatchShown(m, m.findMatches[static_cast<size_t>(at)])) return at;
  }
  return -1;
}

// `index` must be a valid position in findMatches. The fill comes before the text indices are
// worked out, because they must refer to lines that are already in the widget.
void MatchShow(KitState& kit, KitMarkedText& m, long index) {
  GuiMarkedTextFillNow(kit, m.widget);  // the match may lie past what a fill has put in yet
  m.findCurrent = index;
  const FindMatch& f = m.findMatches[static_cast<size_t>(index)];
  std::string from = GuiMarkedTextIndex(kit, m.widget, f.line, f.from);
  std::string to = GuiMarkedTextIndex(kit, m.widget, f.line, f.to);
  KitCall(kit, {m.widget, "tag", "remove", "findCurrent", "1.0", "end"});
  GuiMarkedTextRealise(kit, m.widget, f.line - 50, f.line + 50);
  KitCall(kit, {m.widget, "tag", "add", "findCurrent", from, to});
  KitCall(kit, {m.widget, "see", from});
}

// Letters compared and hashed in lower case, so that a search ignoring case needs no lowered
// copy of the text.
struct CaseFoldHash {
  // Characters that compare equal must hash alike, or the searcher's skip table would jump over
  // matches that differ in case.
  size_t operator()(char c) const { return std::hash<char>()(TextLower(c)); }
};
struct CaseFoldEqual {
  bool operator()(char a, char b) const { return TextLower(a) == TextLower(b); }
};

template <class Searcher>
std::vector<FindMatch> MatchesFind(const std::string& hay, size_t length, const Searcher& searcher, size_t max) {
  std::vector<FindMatch> out;
  int line = 1;
  size_t lineStart = 0, scanned = 0;
  for (auto it = hay.begin(); out.size() < max;) {
    auto found = std::search(it, hay.end(), searcher);
    if (found == hay.end()) break;
    size_t at = static_cast<size_t>(found - hay.begin());
    // Counts the line breaks between the previous match and this one, so the text before is not
    // scanned again. The last break found sets where the match's line starts.
    for (const char* p = hay.data() + scanned;
         (p = static_cast<const char*>(std::memchr(p, '\n', at - (p - hay.data())))) != nullptr; ++p) {
      ++line;
      lineStart = static_cast<size_t>(p - hay.data()) + 1;
    }
    scanned = at;
    out.push_back({line, static_cast<int>(at - lineStart), static_cast<int>(at - lineStart + length)});
    it = found + static_cast<long>(length);
  }
  return out;
}

void BarBuild(KitState& kit, KitMarkedText& m, const std::string& frame) {
  m.findBar = KitWidgetName(kit, frame, "find");
  KitCall(kit, {"frame", m.findBar});
  std::string label = KitWidgetName(kit, m.findBar, "label");
  KitCall(kit, {"label", label, "-text", "Find:"});
  m.findEntry = KitWidgetName(kit, m.findBar, "entry");
  KitCall(kit, {"entry", m.findEntry, "-width", "40"});
  KitCall(kit, {"pack", label, "-side", "left"});
  KitCall(kit, {"pack", m.findEntry, "-side", "left", "-fill", "x", "-expand", "1"});
  // The commands keep the widget's name, not a reference to its state, and look the state up when
  // they run.
  const std::string text = m.widget;
  std::string next = KitCommandRegister(kit, [&kit, text] { GuiFindBarSearch(kit, text, false); });
  std::string previous = KitCommandRegister(kit, [&kit, text] { GuiFindBarSearch(kit, text, true); });
  std::string close = KitCommandRegister(kit, [&kit, text] { GuiFindBarClose(kit, text); });
  // The scripts hold only the kit's own command names.
  KitCall(kit, {"bind", m.findEntry, "<Return>", next + "; break"});
  KitCall(kit, {"bind", m.findEntry, "<KP_Enter>", next + "; break"});
  KitCall(kit, {"bind", m.findEntry, "<Shift-Return>", previous + "; break"});
  KitCall(kit, {"bind", m.findEntry, "<Escape>", close + "; break"});
}

}  // namespace

// An empty query would match without advancing, and one with a line break could not be given as
// offsets in a single line; both find nothing. The searchers hold iterators into `query`, which
// outlives them here.
std::vector<FindMatch> GuiFindMatchesGet(const std::string& content, const std::string& query, size_t max) {
  if (query.empty() || query.find('\n') != std::string::npos) return {};
  if (HoldsCapital(query))
    return MatchesFind(content, query.size(), std::boyer_moore_horspool_searcher(query.begin(), query.end()), max);
  return MatchesFind(content, query.size(),
                     std::boyer_moore_horspool_searcher(query.begin(), query.end(), CaseFoldHash(), CaseFoldEqual()),
                     max);
}

void GuiFindBarAttach(KitState& kit, const std::string& text, const std::string& frame,
                      std::function<void(const std::string&)> status) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  m.findStatus = std::move(status);
  std::string open = KitCommandRegister(kit, [&kit, text, frame] {
    KitMarkedText& mt = KitMarkedTextGet(kit, text);
    if (mt.findBar.empty()) BarBuild(kit, mt, frame);
    GuiFindBarOpen(kit, text);
  });
  // Both key names are bound because Shift or Caps Lock turns f into F. `break` stops the text
  // widget's own Control-F, which moves the cursor.
  KitCall(kit, {"bind", text, "<Control-Key-f>", open + "; break"});
  KitCall(kit, {"bind", text, "<Control-Key-F>", open + "; break"});
}

// The bar must have been built, which the Control-F command sees to. Selecting the old query lets
// typing replace it.
void GuiFindBarOpen(KitState& kit, const std::string& text) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (m.findBar.empty()) UtilPanic("GuiFindBarOpen");
  KitCall(kit, {"grid", m.findBar, "-row", "2", "-column", "0", "-columnspan", "2", "-sticky", "ew"});
  KitCall(kit, {"focus", m.findEntry});
  KitCall(kit, {m.findEntry, "selection", "range", "0", "end"});
}

// The bar is hidden, not destroyed, so its entry keeps the query. Clearing findQuery makes the
// next search for that same text collect its matches again.
void GuiFindBarClose(KitState& kit, const std::string& text) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (m.findBar.empty()) return;
  KitCall(kit, {"grid", "remove", m.findBar});
  FindTagsReset(kit, m);
  m.findMatches.clear();
  m.findQuery.clear();
  m.findCurrent = -1;
  KitCall(kit, {"focus", text});
}

// Empty until the bar has been built.
std::string GuiFindBarEntry(KitState& kit, const std::string& text) {
  return KitMarkedTextGet(kit, text).findEntry;
}

// Returns the number of all matches, hidden ones included, so a result above zero does not mean
// that one was shown. Without a bar, or without matches, it is 0.
size_t GuiFindBarSearch(KitState& kit, const std::string& text, bool backwards) {
  KitMarkedText& m = KitMarkedTextGet(kit, text);
  if (m.findEntry.empty()) return 0;
  std::string query = KitCall(kit, {m.findEntry, "get"});
  if (query != m.findQuery || m.findRealised.empty()) MatchesSet(kit, m, query);
  if (m.findMatches.empty()) {
    if (m.findStatus) m.findStatus(query.empty() ? "" : "Not found");
    return 0;
  }
  const long next = NextMatch(kit, m, backwards);
  if (next >= 0) MatchShow(kit, m, next);
  if (m.findStatus) m.findStatus(MatchesText(m));
  return m.findMatches.size();
}
