/*
 * Builds and drives Tk menus by sending widget commands through KitCall and parsing the text that
 * comes back. Callers name entries by label, and MenuIndexOf turns the label into an index afresh
 * for each operation, because inserting or deleting an entry shifts the indexes after it. A
 * command entry links to its C++ callback through a registered command name held in the entry's
 * own -command option, which deletion reads back to release the callback.
 */
#include "menu.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "kit_command.h"
#include "tcl_call.h"
#include "util/diag.h"

namespace {

// Index of the entry labelled exactly `label`; Tk's own index lookup would take the label
// as a pattern, which a file path must never be.
std::optional<int> MenuIndexOf(KitState& kit, const std::string& menu, const std::string& label) {
  // An empty menu answers "none", which std::stoi would throw on. Otherwise the answer is the last
  // index, so the loop includes it: three entries give "2" and i runs 0, 1, 2.
  std::string last = KitCall(kit, {menu, "index", "end"});
  if (last == "none") return std::nullopt;
  for (int i = 0, n = std::stoi(last); i <= n; ++i) {
    std::string type = KitCall(kit, {menu, "type", i});
    // These entry types have no -label option, and asking for it would be a Tcl error.
    if (type == "separator" || type == "tearoff") continue;
    // With duplicate labels the topmost entry wins.
    if (KitCall(kit, {menu, "entrycget", i, "-label"}) == label) return i;
  }
  return std::nullopt;
}

// Gives an option pair to splice into an entry's words, or nothing, which leaves Tk's own menu
// font in force.
KitWords MenuFont(const KitState& kit) {
  if (kit.style.menuItems.empty()) return {};
  return {"-font", kit.style.menuItems};
}

// At most five digits pass, so the std::stoul that follows cannot overflow: "99999" is accepted,
// "-1" and "100000" are not. The unsigned char parameter keeps std::isdigit defined for bytes
// above 127.
bool IsWholeNumber(const std::string& s) {
  return !s.empty() && s.size() < 6 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// The menu's path lies below the button's because Tk requires a menu button's menu to be its
// child. The button may name the menu before it exists, since Tk looks it up only on posting. Any
// side other than "right" means left.
std::string GuiMenuButtonCreate(KitState& kit, const std::string& bar, const std::string& text,
                                int underline, const std::string& side) {
  std::string button = KitWidgetName(kit, bar, "menubutton");
  std::string menu = button + ".menu";
  KitWords create{"menubutton", button, "-text", text, "-underline", underline, "-menu", menu,
                  "-foreground", "black"};
  if (!kit.style.menuBar.empty()) KitWordsAppend(create, {{"-font", kit.style.menuBar}});
  KitCall(kit, create);
  KitCall(kit, {"menu", menu});
  KitCall(kit, {"pack", button, "-side", side == "right" ? "right" : "left", "-padx", "2"});
  return menu;
}

std::string GuiMenuCreate(KitState& kit, const std::string& parent) {
  std::string menu = KitWidgetName(kit, parent, "menu");
  KitCall(kit, {"menu", menu});
  return menu;
}

void GuiMenuSeparatorAdd(KitState& kit, const std::string& menu) {
  KitCall(kit, {menu, "add", "separator"});
}

void GuiMenuCommandAdd(KitState& kit, const std::string& menu, std::function<void()> command,
                       const std::string& label, const std::string& underline, bool insert) {
  std::string name = KitCommandRegister(kit, std::move(command));
  KitWords words{menu};
  if (insert) {
    words.insert(words.end(), {"insert", "0", "command"});
  } else {
    words.insert(words.end(), {"add", "command"});
  }
  words.insert(words.end(), {"-label", label, "-command", name});
  // For the label "Open", "3" underlines the n and "4" is dropped. The whole-number test must come
  // first, as std::stoul throws on text without digits.
  if (IsWholeNumber(underline) && std::stoul(underline) < label.size())
    words.insert(words.end(), {"-underline", underline});
  KitWords font = MenuFont(kit);
  words.insert(words.end(), font.begin(), font.end());
  KitCall(kit, words);
}

void GuiMenuCommandDelete(KitState& kit, const std::string& menu, const std::string& label) {
  auto index = MenuIndexOf(kit, menu, label);
  if (!index) return;
  // The command name has to be read before the deletion, after which the entry can no longer be
  // asked for it.
  std::string command = KitCall(kit, {menu, "entrycget", *index, "-command"});
  KitCall(kit, {menu, "delete", *index});
  // Only names found among the kit's callbacks are removed, so an entry with no command or a
  // foreign one is left at that.
  if (kit.callbacks.count(command)) KitCommandRemove(kit, command);
}

void GuiMenuSubmenuAdd(KitState& kit, const std::string& menu, const std::string& submenu,
                       const std::string& label) {
  KitWords words{menu, "add", "cascade", "-label", label, "-menu", submenu};
  KitWords font = MenuFont(kit);
  words.insert(words.end(), font.begin(), font.end());
  KitCall(kit, words);
}

// An empty menu, list or label is a caller's error and panics, whereas a label the menu lacks is
// skipped, so one list can serve menus holding only some of the entries.
void GuiMenuItemControl(KitState& kit, bool enable, const std::string& menu,
                        const std::vector<std::string>& labels) {
  if (menu.empty()) UtilPanic("GuiMenuItemControl-1");
  if (labels.empty()) UtilPanic("GuiMenuItemControl-2");
  for (const auto& label : labels) {
    if (label.empty()) UtilPanic("GuiMenuItemControl-3");
    auto index = MenuIndexOf(kit, menu, label);
    if (!index) continue;
    KitCall(kit, {menu, "entryconfigure", *index, "-state", enable ? "normal" : "disabled",
                  "-foreground", enable ? "black" : "grey"});
  }
}

void GuiMenuItemEnable(KitState& kit, const std::string& menu, const std::vector<std::string>& labels) {
  GuiMenuItemControl(kit, true, menu, labels);
}

void GuiMenuItemDisable(KitState& kit, const std::string& menu, const std::vector<std::string>& labels) {
  GuiMenuItemControl(kit, false, menu, labels);
}

// Position i in the result is entry i of the menu. Dropping separators instead of giving them
// empty strings would break that match with the indexes GuiMenuEntryLabelSet takes.
std::vector<std::string> GuiMenuLabels(KitState& kit, const std::string& menu) {
  std::vector<std::string> labels;
  std::string last = KitCall(kit, {menu, "index", "end"});
  if (last == "none") return labels;
  for (int i = 0, n = std::stoi(last); i <= n; ++i) {
    std::string type = KitCall(kit, {menu, "type", i});
    labels.push_back(type == "separator" || type == "tearoff"
                         ? std::string()
                         : KitCall(kit, {menu, "entrycget", i, "-label"}));
  }
  return labels;
}

// Here a missing label panics, as there is no state to report; the dereference below relies on
// UtilPanic not returning. An entry under the pointer is "active" and counts as enabled.
bool GuiMenuItemEnabledQuery(KitState& kit, const std::string& menu, const std::string& label) {
  auto index = MenuIndexOf(kit, menu, label);
  if (!index) UtilPanic("GuiMenuItemEnabledQuery: " + label);
  return KitCall(kit, {menu, "entrycget", *index, "-state"}) != "disabled";
}

// tk_popup wants screen coordinates, so the widget's screen origin is added: an origin of 200 and
// x of 15 post the menu at 215.
void GuiMenuPopup(KitState& kit, const std::string& menu, const std::string& widget, int x, int y) {
  const int rootX = std::atoi(KitCall(kit, {"winfo", "rootx", widget}).c_str()) + x;
  const int rootY = std::atoi(KitCall(kit, {"winfo", "rooty", widget}).c_str()) + y;
  KitCall(kit, {"tk_popup", menu, rootX, rootY});
}

// Tk ignores invoke on a disabled entry, and a missing label does nothing either.
void GuiMenuItemInvoke(KitState& kit, const std::string& menu, const std::string& label) {
  auto index = MenuIndexOf(kit, menu, label);
  if (index) KitCall(kit, {menu, "invoke", *index});
}

void GuiMenuEntryLabelSet(KitState& kit, const std::string& menu, int index, const std::string& label,
                          bool enabled) {
  KitCall(kit, {menu, "entryconfigure", std::to_string(index), "-label", label, "-state",
                enabled ? "normal" : "disabled"});
}

// The last index is one less than the count: "4" means five entries.
int GuiMenuEntryCount(KitState& kit, const std::string& menu) {
  const std::string last = KitCall(kit, {menu, "index", "end"});
  return last == "none" ? 0 : std::atoi(last.c_str()) + 1;
}
