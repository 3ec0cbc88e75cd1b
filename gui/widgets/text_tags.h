// Read-only text with tags, clickable tag ranges, embedded images and scrolling by line:
// what the help viewer draws its pages with. Positions are Tk text indices ("3.0", "end").
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit_state.h"

using GuiOptionList = std::vector<std::pair<std::string, std::string>>;

// A text in its own frame with a vertical scroll bar and, when `horizontal`, a horizontal one,
// each shown only when needed; the frame is placed in the parent's grid with `grid`.
// Returns the text.
std::string GuiTextScrolledCreate(KitState& kit, const std::string& parent, const GuiOptionList& text,
                                  const GuiOptionList& grid, bool horizontal = false);

void GuiTextTagConfigure(KitState& kit, const std::string& text, const std::string& tag,
                         const GuiOptionList& options);
void GuiTextTagAdd(KitState& kit, const std::string& text, const std::string& tag,
                   const std::string& from, const std::string& to);
void GuiTextTagRemove(KitState& kit, const std::string& text, const std::string& tag,
                      const std::string& from, const std::string& to);
// Runs `action` on a click of mouse button 1 on the tag's text.
void GuiTextTagClickBind(KitState& kit, const std::string& text, const std::string& tag,
                         std::function<void()> action);
// Deletes the tags with their bindings and the callbacks behind them.
void GuiTextTagsDelete(KitState& kit, const std::string& text, const std::vector<std::string>& tags);
// Places a photo image at the position.
void GuiTextImageInsert(KitState& kit, const std::string& text, const std::string& at,
                        const std::string& image);
// Scrolls to the top, then makes the position visible.
void GuiTextShow(KitState& kit, const std::string& text, const std::string& at);
// The line number of a position ("end" gives the line after the last).
int GuiTextLineGet(KitState& kit, const std::string& text, const std::string& at);
// The line of the first match of `pattern` (exact text, ignoring case) after line `after`,
// wrapping round to the top; 0 when the text holds none.
int GuiTextSearch(KitState& kit, const std::string& text, const std::string& pattern, int after);

// Adds or removes (`verb` "add" or "remove") the tag over the whole lines of `lines` (1-based
// [first, last] pairs, ascending) in one Tk call; nothing for none.
void GuiTextLinesTagChange(KitState& kit, const std::string& text, const std::string& verb, const std::string& tag,
                           const std::vector<std::pair<int, int>>& lines);
// Gives the tag exactly the whole lines of `lines` (1-based [first, last] pairs, ascending):
// it goes from the rest of the text, and every range is added in one Tk call.
void GuiTextLinesTagSet(KitState& kit, const std::string& text, const std::string& tag,
                        const std::vector<std::pair<int, int>>& lines);
