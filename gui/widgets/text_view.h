// Read-only text views: their content, their tags and mouse-wheel scrolling.
#pragma once

#include <string>

#include "kit_state.h"
#include "tcl_call.h"

// Creates a read-only text view of `height` lines in a frame of its own with a vertical
// scroll bar shown when needed (and a horizontal one when `extra` sets "-wrap none"); returns
// the frame and the text. The caller places the frame.
struct GuiTextView {
  std::string frame;
  std::string text;
};
GuiTextView GuiTextViewCreate(KitState& kit, const std::string& parent, int height, const KitOptions& extra = {});
// Replaces the whole text of a read-only view.
void GuiTextSet(KitState& kit, const std::string& text, const std::string& content);
// Appends text, with an optional tag.
void GuiTextAppend(KitState& kit, const std::string& text, const std::string& content,
                   const std::string& tag = "");
std::string GuiTextGet(KitState& kit, const std::string& text);
// Scrolls three lines per notch of the mouse wheel (upwards for a positive delta).
void GuiTextWheelBind(KitState& kit, const std::string& text);
// Lines to scroll for a wheel delta: minus (delta / 120) x 3.
int GuiWheelLines(int delta);

void GuiTagForegroundSet(KitState& kit, const std::string& text, const std::string& tag,
                         const std::string& colour);
void GuiTagCursorSet(KitState& kit, const std::string& text, const std::string& tag,
                     const std::string& inside, const std::string& outside);
