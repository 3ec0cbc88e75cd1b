// Notebooks: a row of tabs, each raising its own page. The setup screen's option tabs are
// one; each page is a frame that the caller fills.
#pragma once

#include <string>

#include "kit_state.h"

// Creates a notebook in `parent` and returns it; the caller places it.
std::string GuiNotebookCreate(KitState& kit, const std::string& parent);
// The font of the tab labels of every notebook of the style ("TNotebook" is the default
// style); an empty font leaves Tk's own.
void GuiNotebookTabFontSet(KitState& kit, const std::string& style, const std::string& font);

// Adds a page labelled `label` with the character at `underline` underlined; returns the
// page's frame.
std::string GuiNotebookPageAdd(KitState& kit, const std::string& notebook, const std::string& label,
                               int underline);
// Brings the page to the front.
void GuiNotebookPageSelect(KitState& kit, const std::string& notebook, const std::string& page);
// A disabled page's tab is shaded and cannot be raised.
void GuiNotebookPageStateSet(KitState& kit, const std::string& notebook, const std::string& page,
                             bool enabled);
std::string GuiNotebookPageLabelGet(KitState& kit, const std::string& notebook, const std::string& page);
