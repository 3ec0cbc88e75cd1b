/*
 * Builds Tk list boxes and reads and changes their rows, selection and look through Tcl calls.
 * Apart from the callback registered for selection events, nothing is kept on the C++ side: each
 * query asks the widget again, so the path returned at creation is the only handle a caller needs.
 * Selection changes that must also work on a disabled list box go through a helper that lifts the
 * state for the length of one change; the other functions act on the widget in whatever state it
 * is.
 */
#include "listbox.h"

#include <functional>

#include "frame.h"
#include "kit_command.h"
#include "scrolled.h"
#include "util/diag.h"

namespace {

// Runs `change` with the list box's state set to normal (a disabled list box ignores
// selection commands), then puts the state back.
void WhileNormal(KitState& kit, const std::string& listbox, const std::function<void()>& change) {
  std::string state = KitCall(kit, {listbox, "cget", "-state"});
  KitCall(kit, {listbox, "configure", "-state", "normal"});
  change();
  KitCall(kit, {listbox, "configure", "-state", state});
}

}  // namespace

std::string GuiListboxCreate(KitState& kit, const std::string& parent,
                             const GuiListboxOptions& options) {
  // The list box and its scroll bars share this frame, so the frame is what goes into the parent's
  // grid, while callers get the path of the list box inside it.
  std::string frame = GuiFrameCreate(kit, parent);
  std::string listbox = KitWidgetName(kit, frame, "listbox");
  KitWords create{"listbox", listbox, "-relief", "sunken", "-width", options.width, "-height",
                  options.height};
  // Appended last because Tk lets the later of two equal options win: an extra -width replaces the
  // one above.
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
    // Adds to the rows already selected; nothing is cleared first.
    if (index) KitCall(kit, {listbox, "selection", "set", *index});
  } else {
    KitCall(kit, {listbox, "configure", "-foreground", "gray", "-background", "lightgray",
                  "-selectmode", "browse", "-highlightcolor", "gray"});
    KitCall(kit, {listbox, "selection", "clear", "0", "end"});
  }
}

void GuiListboxSet(KitState& kit, const std::string& listbox, const std::vector<std::string>& entries) {
  // Tk ignores delete and insert on a disabled list box, so the state must be normal when this is
  // called.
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
  // Tk's "selection set" only adds, so the old selection goes first; empty `indices` leave nothing
  // selected.
  KitCall(kit, {listbox, "selection", "clear", "0", "end"});
  for (int index : indices) KitCall(kit, {listbox, "selection", "set", index});
}

void GuiListboxSelectAll(KitState& kit, const std::string& listbox) {
  KitCall(kit, {listbox, "selection", "set", "0", "end"});
}

void GuiListboxSelectionAdd(KitState& kit, const std::string& listbox, int index) {
  WhileNormal(kit, listbox, [&] { KitCall(kit, {listbox, "selection", "set", index}); });
}

void GuiListboxSelectionClear(KitState& kit, const std::string& listbox) {
  WhileNormal(kit, listbox, [&] { KitCall(kit, {listbox, "selection", "clear", "0", "end"}); });
}

void GuiListboxStateSet(KitState& kit, const std::string& listbox, bool enabled) {
  // Goes before the configure call because the clearing puts the old state back when it ends,
  // which would undo a state set earlier.
  if (!enabled) GuiListboxSelectionClear(kit, listbox);
  KitCall(kit, {listbox, "configure", "-state", enabled ? "normal" : "disabled", "-foreground",
                enabled ? "black" : "gray", "-background", enabled ? "white" : "lightgray",
                "-selectmode", enabled ? "multiple" : "browse", "-highlightcolor",
                enabled ? "blue" : "gray"});
}

void GuiListboxHeightSet(KitState& kit, const std::string& listbox, int rows) {
  KitCall(kit, {listbox, "configure", "-height", rows});
}

std::optional<GuiListboxRowPlace> GuiListboxRowAt(KitState& kit, const std::string& listbox, int y) {
  std::string row = KitCall(kit, {listbox, "nearest", y});
  // The box is x, y, width, height: "5 42 80 17" gives top 42 and height 17. Tk returns an empty
  // one for a row that is not visible.
  std::vector<std::string> box = KitListSplit(kit, KitCall(kit, {listbox, "bbox", row}));
  if (box.size() < 4) return std::nullopt;
  return GuiListboxRowPlace{std::stoi(row), std::stoi(box[1]), std::stoi(box[3])};
}

void GuiListboxSelectBind(KitState& kit, const std::string& listbox, std::function<void(int index)> action) {
  std::string command = KitCommandRegister(kit, [&kit, listbox, action = std::move(action)] {
    std::vector<int> selection = GuiListboxSelection(kit, listbox);
    // Rows come in ascending order, so with 2 and 5 selected the action gets 2, whichever was
    // clicked last. Deselecting the last row runs nothing.
    if (!selection.empty()) action(selection.front());
  });
  KitCall(kit, {"bind", listbox, "<<ListboxSelect>>", command});
}
