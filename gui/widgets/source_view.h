// The built-in source view: one window, reused, that shows a source file read-only with line
// numbers, colouring, the analysis messages marked in the margin and one line highlighted.
// F4 and Shift+F4 go to the next and previous marked line, Control+f opens the find bar of
// the reports, Escape and Control+w close the window. The view only reads what it is given;
// it never writes a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/shared_text.h"
#include "kit_state.h"
#include "marked_text.h"

// A mark in the margin: its line, its colour and its messages (blank-separated), which
// hovering over it shows, as many as a screen holds and the count of the others.
struct SourceViewMark {
  int line = 0;
  std::string colour;
  std::string text;
};

struct SourceViewContent {
  std::string title;       // the window's title (the file's name)
  std::string path;        // shown above the text
  SharedText text;         // the file's text, lines split at "\n"
  std::string problem;     // when not empty, shown in place of the text (a file that cannot be shown)
  // The colouring of the text as GuiMarkedTextPrepare makes it, asked for once the text is
  // in the view (a worker thread may make it meanwhile, and the call wait for it); none: the
  // text shows plain.
  std::function<MarkedPrepared()> colouring;
  std::vector<SourceViewMark> marks;  // in line order, one per line
  int line = 1;            // the line to highlight; past the end: the last line
  std::string notice;      // when not empty, shown in the status line (the file changed, ...)
  std::function<void(int line)> openInEditor;  // the "Open in Editor" button; none when empty
};

// The widgets of the view (empty strings until it was first shown).
struct SourceViewWidgets {
  std::string window, text, location, editorButton, status;
  // The margin: a canvas drawn for the lines on screen, each item tagged "line" + its line;
  // the numbers are tagged "number", the marks "mark" and "mark-" + their colour, the
  // highlighted line's background "srcLine".
  std::string gutter;
};

// Shows the content in the view (built the first time, then reused), highlights and centres
// its line, and brings the window to the front. The window is laid out before the text goes
// in, and the text is drawn once, at its line, when the event loop next runs.
void GuiSourceViewShow(KitState& kit, SourceViewContent content);
SourceViewWidgets GuiSourceViewWidgetsGet(KitState& kit);
// Whether the view's window is on screen (shown and not closed since).
bool GuiSourceViewShownQuery(KitState& kit);
// Highlights the line (clamped to the text) in text and margin and scrolls it to the middle.
void GuiSourceViewLineGo(KitState& kit, int line);
// The highlighted line (0 when nothing is shown).
int GuiSourceViewLineGet(KitState& kit);
// Goes to the next (or, backwards, the previous) marked line after the highlighted one,
// round the end, and shows its message in the status line; false when there are no marks.
bool GuiSourceViewMarkGo(KitState& kit, bool backwards);

// The text of a mark's balloon: its messages while they fit in `rows` lines of at most
// `columns` bytes each, then "and n more" for the messages left out.
std::string SourceViewTipText(const std::string& messages, int rows, size_t columns);

// The top line that puts `line` in the middle of `rows` visible rows.
int SourceViewTopLine(int line, int rows);
