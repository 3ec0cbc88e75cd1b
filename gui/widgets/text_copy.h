// Copying a read-only text view's selection to the clipboard with a bound on its size: the
// toolkit makes several copies of the selected text on the way to the clipboard, and one
// that cannot get the memory for them ends the program. A larger selection is refused with a
// message that says how to take the whole text instead.
#pragma once

#include <cstddef>
#include <string>

#include "kit_state.h"

// The most characters a copy takes to the clipboard.
inline constexpr std::size_t kTextCopyMaxChars = 16000000;

// Makes the view's copy (Control+c, its <<Copy>> event) the toolkit's own copy for a selection
// of at most `maxChars` characters; a larger one leaves the clipboard as it was and says so
// in a warning.
void GuiTextCopyBound(KitState& kit, const std::string& text, std::size_t maxChars = kTextCopyMaxChars);
// The warning for a selection of `chars` characters, more than `maxChars`.
std::string TextCopyRefusedText(std::size_t chars, std::size_t maxChars);

// Puts the text on the clipboard in place of what it held.
void GuiClipboardSet(KitState& kit, const std::string& text);
