// Notebooks: a row of tabs, each raising its own page. The setup screen's option tabs and the
// report tabs are two; each page is a frame that the caller fills.
#pragma once

#include <string>
#include <vector>

#include "kit_state.h"

struct GuiNotebookOptions {
  std::string stem = "notebook";  // the widget name's stem
  std::string style;              // a ttk style derived from "TNotebook"; empty for the default
};

// Creates a notebook in `parent` and returns it; the caller places it. Every notebook gets
// compact tabs (see GuiNotebookTabsCompact).
std::string GuiNotebookCreate(KitState& kit, const std::string& parent, const GuiNotebookOptions& o = {});
// Tabs with little padding and no margin at the ends of the tab row, for every notebook.
void GuiNotebookTabsCompact(KitState& kit);
// The font of the tab labels of every notebook of the style ("TNotebook" is the default
// style); an empty font leaves Tk's own.
void GuiNotebookTabFontSet(KitState& kit, const std::string& style, const std::string& font);

// Adds a page labelled `label` with the character at `underline` underlined; returns the
// page's frame.
std::string GuiNotebookPageAdd(KitState& kit, const std::string& notebook, const std::string& label,
                               int underline);
// Brings the page to the front. With `quiet`, a page Tk refuses to raise (a disabled one)
// stays behind without an error.
void GuiNotebookPageSelect(KitState& kit, const std::string& notebook, const std::string& page,
                           bool quiet = false);
// A disabled page's tab is shaded and cannot be raised. When every page is disabled, the first
// page stays in front, shaded, instead of an empty notebook.
void GuiNotebookPageStateSet(KitState& kit, const std::string& notebook, const std::string& page,
                             bool enabled);
bool GuiNotebookPageEnabledQuery(KitState& kit, const std::string& notebook, const std::string& page);
std::string GuiNotebookPageLabelGet(KitState& kit, const std::string& notebook, const std::string& page);
// The page in front (empty when none) and all pages in tab order.
std::string GuiNotebookPageCurrent(KitState& kit, const std::string& notebook);
std::vector<std::string> GuiNotebookPages(KitState& kit, const std::string& notebook);

// A notebook page's label character at its underline, for raising pages by key.
char KitNotebookUnderlinedChar(KitState& kit, const std::string& notebook, const std::string& page);
