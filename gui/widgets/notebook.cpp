#include "notebook.h"

#include "tcl_call.h"

std::string GuiNotebookCreate(KitState& kit, const std::string& parent) {
  std::string notebook = KitWidgetName(kit, parent, "notebook");
  KitCall(kit, {"ttk::notebook", notebook});
  return notebook;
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

void GuiNotebookPageSelect(KitState& kit, const std::string& notebook, const std::string& page) {
  KitCall(kit, {notebook, "select", page});
}

void GuiNotebookPageStateSet(KitState& kit, const std::string& notebook, const std::string& page,
                             bool enabled) {
  KitCall(kit, {notebook, "tab", page, "-state", enabled ? "normal" : "disabled"});
}

std::string GuiNotebookPageLabelGet(KitState& kit, const std::string& notebook, const std::string& page) {
  return KitCall(kit, {notebook, "tab", page, "-text"});
}
