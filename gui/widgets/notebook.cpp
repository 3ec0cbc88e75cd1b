#include "notebook.h"

#include <cstdlib>

#include "base/text_case.h"
#include "tcl_call.h"

std::string GuiNotebookCreate(KitState& kit, const std::string& parent, const GuiNotebookOptions& o) {
  GuiNotebookTabsCompact(kit);
  std::string notebook = KitWidgetName(kit, parent, o.stem);
  KitWords create{"ttk::notebook", notebook};
  if (!o.style.empty()) KitWordsAppend(create, {{"-style", o.style}});
  KitCall(kit, create);
  return notebook;
}

// The setup notebook then needs no more width than the 45-character file list above it, and
// the six report tabs fit side by side in the space that leaves.
void GuiNotebookTabsCompact(KitState& kit) {
  KitCall(kit, {"ttk::style", "configure", "TNotebook.Tab", "-padding", "2 1"});
  KitCall(kit, {"ttk::style", "configure", "TNotebook", "-tabmargins", "0 5 0 0"});
}

void GuiNotebookTabFontSet(KitState& kit, const std::string& style, const std::string& font) {
  if (font.empty()) return;
  KitCall(kit, {"ttk::style", "configure", style + ".Tab", "-font", font});
}

std::string GuiNotebookPageAdd(KitState& kit, const std::string& notebook, const std::string& label,
                               int underline) {
  std::string page = KitWidgetName(kit, notebook, "page");
  KitCall(kit, {"frame", page});
  KitCall(kit, {notebook, "add", page, "-text", label, "-underline", underline});
  return page;
}

void GuiNotebookPageSelect(KitState& kit, const std::string& notebook, const std::string& page, bool quiet) {
  if (quiet)
    KitTry(kit, {notebook, "select", page});
  else
    KitCall(kit, {notebook, "select", page});
}

namespace {

// A notebook whose every page is disabled is itself in the "disabled" state, with one page
// held in front (see GuiNotebookPageStateSet).
bool NotebookHeld(KitState& kit, const std::string& notebook) {
  return KitCall(kit, {notebook, "instate", "disabled"}) == "1";
}

}  // namespace

// Tk shows no page at all once its selected page is disabled and no other is enabled. So when
// the last enabled page goes off, the first page is held in front instead: its tab stays
// selectable to Tk, and the notebook as a whole is disabled, which shades every tab and keeps
// the others from being raised. Enabling any page ends the hold.
void GuiNotebookPageStateSet(KitState& kit, const std::string& notebook, const std::string& page,
                             bool enabled) {
  if (enabled) {
    KitCall(kit, {notebook, "tab", page, "-state", "normal"});
    if (!NotebookHeld(kit, notebook)) return;
    KitCall(kit, {notebook, "state", "!disabled"});
    std::string held = KitCall(kit, {notebook, "select"});
    if (held != page) KitCall(kit, {notebook, "tab", held, "-state", "disabled"});
    return;
  }
  if (NotebookHeld(kit, notebook)) return;  // every page is off already
  KitCall(kit, {notebook, "tab", page, "-state", "disabled"});
  if (!KitCall(kit, {notebook, "select"}).empty()) return;
  std::vector<std::string> pages = GuiNotebookPages(kit, notebook);
  if (pages.empty()) return;
  KitCall(kit, {notebook, "tab", pages.front(), "-state", "normal"});
  KitCall(kit, {notebook, "select", pages.front()});
  KitCall(kit, {notebook, "state", "disabled"});
}

bool GuiNotebookPageEnabledQuery(KitState& kit, const std::string& notebook, const std::string& page) {
  return KitCall(kit, {notebook, "tab", page, "-state"}) == "normal" && !NotebookHeld(kit, notebook);
}

std::string GuiNotebookPageLabelGet(KitState& kit, const std::string& notebook, const std::string& page) {
  return KitCall(kit, {notebook, "tab", page, "-text"});
}

std::string GuiNotebookPageCurrent(KitState& kit, const std::string& notebook) {
  return KitCall(kit, {notebook, "select"});
}

std::vector<std::string> GuiNotebookPages(KitState& kit, const std::string& notebook) {
  return KitListSplit(kit, KitCall(kit, {notebook, "tabs"}));
}

char KitNotebookUnderlinedChar(KitState& kit, const std::string& notebook, const std::string& page) {
  std::string label = GuiNotebookPageLabelGet(kit, notebook, page);
  int underline = std::atoi(KitCall(kit, {notebook, "tab", page, "-underline"}).c_str());
  if (underline < 0 || static_cast<size_t>(underline) >= label.size()) return '\0';
  return TextLower(label[underline]);
}
