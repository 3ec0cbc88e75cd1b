// Marked read-only text views for large texts. The view keeps its markup (styled ranges and
// links) in C++, one record per range, and gives Tk tags only to the lines on screen and a
// page around them; as the view scrolls or grows, the newly shown lines get theirs. Loading
// and clearing a large text therefore cost little more than inserting and deleting it.
//
// Positions are 1-based lines and 0-based byte columns [from, to) of the text as given; the
// view converts them to Tk's character indices where a line holds other than ASCII bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/shared_text.h"
#include "kit_state.h"
#include "tcl_call.h"

// A style: a tag name and its options ("-foreground", "red", ...), configured at load in the
// order given, which is also the order of priority (later wins).
struct MarkedStyle {
  std::string tag;
  KitOptions options;
};

struct MarkedRange {
  int line = 0;
  int from = 0;
  int to = 0;
  int style = 0;  // index into the styles
};

// One link. Its tag is the markup's linkTagName(firstLinkNumber + id), made when its line
// first comes into view; `id` is its place in the list as given, which the click reports.
struct MarkedLink {
  int line = 0;
  int from = 0;
  int to = 0;
  int id = 0;
  int colour = 0;  // index into the markup's linkColours
  bool clickable = false;
};

// A match of the find bar.
struct FindMatch {
  int line = 0;
  int from = 0;  // byte columns [from, to)
  int to = 0;
};

// Link records are small (no strings): a large report has hundreds of thousands of links.
struct MarkedMarkup {
  std::vector<MarkedStyle> styles;
  std::vector<MarkedRange> ranges;
  std::vector<MarkedLink> links;
  std::vector<std::string> linkColours{"red"};
  // The tag of the link numbered `number`; its owner names its links ("link" + the number
  // when it does not).
  std::function<std::string(int number)> linkTagName = [](int number) { return "link" + std::to_string(number); };
  int firstLinkNumber = 1;
};

// Makes an existing read-only text widget a marked view. `onClick` receives the id of the
// clicked link in the markup last set; clickable links show `inside` as the pointer while the
// mouse is over them and `outside` when it leaves.
void GuiMarkedTextAttach(KitState& kit, const std::string& text, std::function<void(size_t link)> onClick,
                         const std::string& inside = "hand2", const std::string& outside = "xterm");
// Replaces the view's text and markup (the text is inserted in one piece).
void GuiMarkedTextSet(KitState& kit, const std::string& text, SharedText content, MarkedMarkup markup);
// The view's per-line tables of a text and its markup, made apart from the view: they need no
// toolkit, so a worker thread may make them while the text goes in.
struct MarkedPrepared {
  std::vector<size_t> lineStarts;
  MarkedMarkup markup;  // ranges and links sorted by line
  std::vector<std::uint32_t> rangeFirst, linkFirst;
};
MarkedPrepared GuiMarkedTextPrepare(const std::string& content, MarkedMarkup markup);

// A large text is set in steps, so that the caller can let the window redraw between them:
// Begin empties the view and keeps `content`; each InsertSlice inserts the next whole lines,
// up to about `bytes` bytes or `lines` lines, and returns false once every line is in;
// MarkupSet then gives the prepared markup of that content. Until then the view realises no
// markup and its find bar finds nothing.
// A view filled when shown (GuiMarkedTextFillWhenShown) inserts nothing while it is not on
// screen: InsertSlice then returns false at once, and the text goes in when it is shown.
void GuiMarkedTextBegin(KitState& kit, const std::string& text, SharedText content);
bool GuiMarkedTextInsertSlice(KitState& kit, const std::string& text, size_t bytes, size_t lines = std::string::npos);
// Makes the view put its text into the widget only once the widget is on screen (a hidden
// notebook page waits), in slices of whole lines with a turn of the event loop between them.
// Until then the text waits as stored: its content, markup, links, hidden lines and line
// tags are kept and read from here, and Tk has no lines to lay out.
void GuiMarkedTextFillWhenShown(KitState& kit, const std::string& text);
// Puts the rest of a waiting text into the widget now.
void GuiMarkedTextFillNow(KitState& kit, const std::string& text);
// The whole text is in the widget.
bool GuiMarkedTextFilled(KitState& kit, const std::string& text);
// Tags exactly the whole lines of `lines` (1-based [first, last] pairs, ascending, disjoint)
// with `tag` and no others; a text still waiting to be shown gets them when it goes in.
void GuiMarkedTextLinesTag(KitState& kit, const std::string& text, const std::string& tag,
                           std::vector<std::pair<int, int>> lines);
void GuiMarkedTextMarkupSet(KitState& kit, const std::string& text, MarkedPrepared prepared);
// Clearing a large text in steps: each call deletes the last `lines` lines of the widget and
// returns true while more remain; the last call clears the view as GuiMarkedTextClear does
// and returns false.
bool GuiMarkedTextClearSlice(KitState& kit, const std::string& text, size_t lines);
// Counts the view's text changes (Begin, Set and Clear): a caller that let events run
// between steps compares it to know that nobody replaced or cleared the text meanwhile.
// Zero when the view's widget is gone.
unsigned GuiMarkedTextGeneration(KitState& kit, const std::string& text);
// Deletes the text and every tag the view was given; returns the number of link tags deleted.
size_t GuiMarkedTextClear(KitState& kit, const std::string& text);
// Applies the tags of the shown lines of [first, last] now (the scroll callback does this by
// itself). Hidden lines get theirs when they are shown again and come into view.
void GuiMarkedTextRealise(KitState& kit, const std::string& text, int first, int last);
// Hides exactly the whole lines of `lines` (1-based [first, last] pairs, ascending, disjoint)
// and shows the others again. The widget then holds only the shown lines, put in again in one
// piece (Tk lays out an elided line again whenever a line near it changes, which over
// hundreds of thousands of hidden lines keeps a core busy for many seconds). Every line
// number this view takes or gives stays a line of the text as set: the view converts to and
// from the widget's lines (a raw Tk index of the widget counts the shown lines only).
void GuiMarkedTextHide(KitState& kit, const std::string& text, std::vector<std::pair<int, int>> lines);
// The hidden lines, as last given to GuiMarkedTextHide.
const std::vector<std::pair<int, int>>& GuiMarkedTextHidden(KitState& kit, const std::string& text);
// The text as set (the stored copy, not read back from Tk).
const std::string& GuiMarkedTextContent(KitState& kit, const std::string& text);
// The 1-based lines currently on screen.
std::pair<int, int> GuiMarkedTextVisibleLines(KitState& kit, const std::string& text);
// The number of lines of the text as set.
int GuiMarkedTextLineCount(KitState& kit, const std::string& text);
// The id of the link under the point (x, y) of the view (pixels in the widget), or -1.
long GuiMarkedTextLinkAt(KitState& kit, const std::string& text, int x, int y);
// The Tk index "line.char" of a byte column of a line of the stored text.
std::string GuiMarkedTextIndex(KitState& kit, const std::string& text, int line, int column);
// The Tk indices of ascending byte columns of one line, in one pass over the line (many
// marks on one long line cost no more than the line).
std::vector<std::string> GuiMarkedTextIndices(KitState& kit, const std::string& text, int line,
                                              const std::vector<int>& columns);
// The 1-based line at a pointer position (pixels in the view).
int GuiMarkedTextLineAt(KitState& kit, const std::string& text, int x, int y);
