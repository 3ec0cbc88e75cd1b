// The find bar of a marked text view: Control+f opens a one-line entry under the view;
// Return finds the next match, Shift+Return the previous one, Escape closes the bar. Every
// match is highlighted (lazily, as lines come into view) and the current one is shown. The
// search runs in C++ over the stored text, so a report of 10 MB never blocks the window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit_state.h"
#include "marked_text.h"

// Binds Control+f of the marked view `text`; the bar is built in `frame` (the grid that holds
// the view and its scroll bars) the first time it opens. `status` shows "n matches" or
// "Not found"; where a line holds more matches than are marked (kFindMarksPerLine), or the
// text more than are found (kFindMatchesMax), it says so.
void GuiFindBarAttach(KitState& kit, const std::string& text, const std::string& frame,
                      std::function<void(const std::string&)> status);
void GuiFindBarOpen(KitState& kit, const std::string& text);
void GuiFindBarClose(KitState& kit, const std::string& text);
// The find bar's entry widget (empty until the bar was first opened).
std::string GuiFindBarEntry(KitState& kit, const std::string& text);
// Searches the view for the bar's query and shows the next (or previous) match; returns the
// number of matches.
size_t GuiFindBarSearch(KitState& kit, const std::string& text, bool backwards);

// The most matches the bar finds: each takes a record, and a query of one letter over a
// text of tens of megabytes would otherwise take hundreds of megabytes. The status says so.
inline constexpr size_t kFindMatchesMax = 1000000;

// The first `max` matches of the query in the text, in order: ignoring letter case unless
// the query holds a capital letter. An empty query matches nothing.
std::vector<FindMatch> GuiFindMatchesGet(const std::string& content, const std::string& query,
                                         size_t max = kFindMatchesMax);
