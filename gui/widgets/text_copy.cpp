/*
 * Puts a size check in front of Tk's own text copy. GuiTextCopyBound binds the widget's <<Copy>>
 * event to a registered callback; when it fires, SelectionCopy counts the selection and either
 * hands over to tk_textCopy or shows the warning worded by TextCopyRefusedText. GuiClipboardSet
 * writes to the clipboard directly, with no bound.
 */
#include "text_copy.h"

#include <cstdlib>

#include "dialog.h"
#include "kit_command.h"
#include "tcl_call.h"
#include "util/text.h"

namespace {

// The copy: counting the selection's characters takes the toolkit no memory.
void SelectionCopy(KitState& kit, const std::string& text, std::size_t maxChars) {
  std::string first;
  // Asking for sel.first is an error in Tk when no text is selected, hence KitTry; the index
  // itself is not used.
  if (!KitTry(kit, {text, "index", "sel.first"}, &first)) return;  // nothing selected
  const std::size_t chars = std::strtoull(KitCall(kit, {text, "count", "-chars", "sel.first", "sel.last"}).c_str(),
                                          nullptr, 10);
  if (chars > maxChars) {
    GuiDialogWarning(kit, TextCopyRefusedText(chars, maxChars));
    return;
  }
  KitCall(kit, {"tk_textCopy", text});
}

}  // namespace

std::string TextCopyRefusedText(std::size_t chars, std::size_t maxChars) {
  return "The selection is too large to copy: " + UtilNumberGrouped(static_cast<long long>(chars)) +
         " characters, more than " + UtilNumberGrouped(static_cast<long long>(maxChars)) +
         ".\nSelect less, or save the report or open the file in an editor to take all of it.";
}

void GuiTextCopyBound(KitState& kit, const std::string& text, std::size_t maxChars) {
  // The break after the command stops the Text class's own <<Copy>> binding, which would copy
  // without the bound. The callback refers to `kit`, which must outlive it.
  const std::string copy = KitCommandRegister(kit, [&kit, text, maxChars] { SelectionCopy(kit, text, maxChars); });
  // The script holds only the kit's own command name.
  KitCall(kit, {"bind", text, "<<Copy>>", copy + "; break"});
}

void GuiClipboardSet(KitState& kit, const std::string& text) {
  KitCall(kit, {"clipboard", "clear"});
  // Append adds to what is there, so the clear must come first; "--" keeps a text that starts with
  // a dash from being read as an option.
  KitCall(kit, {"clipboard", "append", "--", text});
}
