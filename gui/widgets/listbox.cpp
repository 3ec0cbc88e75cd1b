#include "listbox.h"

#include "frame.h"
#include "scrolled.h"
#include "util/diag.h"

std::string GuiListboxCreate(KitState& kit, const std::string& parent,
                             const GuiListboxOptions& options) {
  std::string frame = GuiFrameCreate(kit, parent);
  std::string listbox = KitWidgetName(kit, frame, "listbox");
  KitWords create{"listbox", listbox, "-relief", "sunken", "-width", options.width, "-height",
                  options.height};
  KitWordsAppend(create, options.extra);
  KitCall(kit, create);
  KitScrollbarsAttach(kit, frame, listbox, options.horizontal);
  GuiListboxSet(kit, listbox, options.entries);
  GuiGrid(kit, frame, options.grid);
  return listbox;
}

void GuiListboxControl(KitState& kit, const std::string& listbox, std::optional<bool> enable,
                       std::optional<int> index) {
  if (listbox.empty() || !enable) UtilPanic("GuiListboxControl");
  if (*enable) {
    KitCall(kit, {listbox, "configure", "-foreground", "black", "-background", "white",
                  "-selectmode", "multiple", "-highlightcolor", "blue", "-exportselection", "0"});
    if (index) KitCall(kit, {listbox, "selection", "set", *index});
  } else {
    KitCall(kit, {listbox, "configure", "-foreground", "gray", "-background", "lightgray",
                  "-selectmode", "browse", "-highlightcolor", "gray"});
    KitCall(kit, {listbox, "selection", "clear", "0", "end"});
  }
}

void GuiListboxSet(KitState& kit, const std::string& listbox, const std::vector<std::string>& entries) {
  KitCall(kit, {listbox, "delete", "0", "end"});
  for (const auto& entry : entries) KitCall(kit, {listbox, "insert", "end", entry});
}

std::vector<std::string> GuiListboxEntries(KitState& kit, const std::string& listbox) {
  return KitListSplit(kit, KitCall(kit, {listbox, "get", "0", "end"}));
}

std::vector<int> GuiListboxSelection(KitState& kit, const std::string& listbox) {
  std::vector<int> selection;
  for (const auto& index : KitListSplit(kit, KitCall(kit, {listbox, "curselection"})))
    selection.push_back(std::stoi(index));
  return selection;
}

void GuiListboxSelect(KitState& kit, const std::string& listbox, const std::vector<int>& indices) {
  KitCall(kit, {listbox, "selection", "clear", "0", "end"});
  for (int index : indices) KitCall(kit, {listbox, "selection", "set", index});
}
