// Menus: the menu bar's menu buttons, menus without tear-off entries, command entries,
// submenus and the enabling of entries by label.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit_state.h"

// A menu button of the menu bar with its menu; returns the menu.
std::string GuiMenuButtonCreate(KitState& kit, const std::string& bar, const std::string& text,
                                int underline, const std::string& side = "left");
// A menu (for a submenu, `parent` is the menu it hangs from).
std::string GuiMenuCreate(KitState& kit, const std::string& parent);
void GuiMenuSeparatorAdd(KitState& kit, const std::string& menu);

// Creates a command entry. The underline index applies only when it is a whole number
// smaller than the label's length; with `insert` the entry goes to the top of the menu.
void GuiMenuCommandAdd(KitState& kit, const std::string& menu, std::function<void()> command,
                       const std::string& label, const std::string& underline = "",
                       bool insert = false);
// Deletes the entry with that label; no such entry is no error.
void GuiMenuCommandDelete(KitState& kit, const std::string& menu, const std::string& label);
void GuiMenuSubmenuAdd(KitState& kit, const std::string& menu, const std::string& submenu,
                       const std::string& label);

void GuiMenuItemControl(KitState& kit, bool enable, const std::string& menu,
                        const std::vector<std::string>& labels);
void GuiMenuItemEnable(KitState& kit, const std::string& menu, const std::vector<std::string>& labels);
void GuiMenuItemDisable(KitState& kit, const std::string& menu, const std::vector<std::string>& labels);

// The labels of a menu's entries in order (separators give empty labels), and whether the
// entry with a label is usable; for the program's own checks and tests.
std::vector<std::string> GuiMenuLabels(KitState& kit, const std::string& menu);
bool GuiMenuItemEnabledQuery(KitState& kit, const std::string& menu, const std::string& label);
// Shows the menu as a pop-up at the point (x, y) of the widget (pixels in the widget).
void GuiMenuPopup(KitState& kit, const std::string& menu, const std::string& widget, int x, int y);
// Runs the command of the entry with that label (as a click would).
void GuiMenuItemInvoke(KitState& kit, const std::string& menu, const std::string& label);

// Changes the label of the entry at `index` (0-based) and makes it usable or not.
void GuiMenuEntryLabelSet(KitState& kit, const std::string& menu, int index, const std::string& label,
                          bool enabled = true);
// The number of entries of the menu (separators included).
int GuiMenuEntryCount(KitState& kit, const std::string& menu);
