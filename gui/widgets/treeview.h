// Tables and trees (ttk::treeview): columns with clickable headings, rows inserted as values,
// parent rows that open and close, one selected row, a balloon per row, and read-back of what
// the widget shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit_state.h"
#include "tcl_call.h"

struct GuiTreeColumn {
  std::string id;
  std::string heading;
  int width = 80;        // pixels
  bool stretch = false;  // takes the width the others leave
  std::string anchor = "w";
};

struct GuiTreeviewOptions {
  std::string treeHeading{};   // the heading of the tree column (#0)
  int treeWidth = 120;
  std::vector<GuiTreeColumn> columns{};
  int height = 10;             // rows
};

// Creates the tree in a frame of its own with scroll bars that show when needed; returns the
// frame and the tree. The caller places the frame.
struct GuiTreeview {
  std::string frame;
  std::string tree;
};
GuiTreeview GuiTreeviewCreate(KitState& kit, const std::string& parent, const GuiTreeviewOptions& options);

// Sets the width of the tree column (#0) to what the widest of the texts needs to show whole,
// each on a row its depth of levels below the top (with the room of the open indicator and a
// row image, in the tree's font); never narrower than `minWidth`, nor wider than a third of
// the tree (as it shows, or as it asks to be before it shows) when that is more.
struct GuiTreeText {
  std::string text;
  int depth = 0;
};
void GuiTreeviewTreeColumnFit(KitState& kit, const std::string& tree, const std::vector<GuiTreeText>& texts,
                              int minWidth);

// The heading of a column ("#0" the tree column): its text, and what a click on it does.
void GuiTreeviewHeadingSet(KitState& kit, const std::string& tree, const std::string& column,
                           const std::string& text);
void GuiTreeviewHeadingCommand(KitState& kit, const std::string& tree, const std::string& column,
                               std::function<void()> action);

// One row: `text` in the tree column, `values` in the other columns, its tags; under `parent`
// ("" the top level), at the end. `id` names it (unique in the tree).
struct GuiTreeRow {
  std::string id{};
  std::string text{};
  std::vector<std::string> values{};
  std::vector<std::string> tags{};
  bool open = false;
};
void GuiTreeviewInsert(KitState& kit, const std::string& tree, const std::string& parent, const GuiTreeRow& row);
// Makes the rows the parent's children in that order: rows now elsewhere move there, and its
// children not among them are taken out of the tree but kept (they can be put back).
void GuiTreeviewChildrenSet(KitState& kit, const std::string& tree, const std::string& parent,
                            const std::vector<std::string>& ids);
// Moves a row (inserted before, maybe taken out) to the end of the parent's children.
void GuiTreeviewMoveToEnd(KitState& kit, const std::string& tree, const std::string& parent, const std::string& id);
// Deletes the rows with their children.
void GuiTreeviewDelete(KitState& kit, const std::string& tree, const std::vector<std::string>& ids);
// Removes every row (or every child of `parent`).
void GuiTreeviewClear(KitState& kit, const std::string& tree, const std::string& parent = "");
// Sets a tag's look ("-image", "-foreground", ...).
void GuiTreeviewTagConfigure(KitState& kit, const std::string& tree, const std::string& tag, const KitOptions& options);
// Keeps the rows of the program's trees at the height Tk gave the tree's first row once it is
// drawn: without a fixed height Tk looks at every row's tags (their images) on each redraw,
// which makes a tree of many rows slow to redraw. False until a row is drawn.
bool GuiTreeviewRowHeightFreeze(KitState& kit, const std::string& tree);
// Opens or closes a parent row.
void GuiTreeviewOpenSet(KitState& kit, const std::string& tree, const std::string& id, bool open);
// Selects the row alone, gives it the focus and scrolls it into view (its parent opened).
void GuiTreeviewSelect(KitState& kit, const std::string& tree, const std::string& id);
// Gives the row a balloon text (the whole row; empty removes it).
void GuiTreeviewRowBalloonSet(KitState& kit, const std::string& tree, const std::string& id, const std::string& text);

// Read-back.
std::vector<std::string> GuiTreeviewColumns(KitState& kit, const std::string& tree);
std::string GuiTreeviewHeadingText(KitState& kit, const std::string& tree, const std::string& column);
std::vector<std::string> GuiTreeviewChildren(KitState& kit, const std::string& tree, const std::string& parent = "");
std::string GuiTreeviewText(KitState& kit, const std::string& tree, const std::string& id);
std::vector<std::string> GuiTreeviewValues(KitState& kit, const std::string& tree, const std::string& id);
bool GuiTreeviewOpenQuery(KitState& kit, const std::string& tree, const std::string& id);
std::string GuiTreeviewParent(KitState& kit, const std::string& tree, const std::string& id);
// The selected rows; the row with the focus ("" none).
std::vector<std::string> GuiTreeviewSelection(KitState& kit, const std::string& tree);
std::string GuiTreeviewFocus(KitState& kit, const std::string& tree);
// The row at a position in the tree (pixels), "" for none.
std::string GuiTreeviewRowAt(KitState& kit, const std::string& tree, int x, int y);

// Runs `action` when the selection changes, with the selected row ("" none).
void GuiTreeviewSelectBind(KitState& kit, const std::string& tree, std::function<void(const std::string& id)> action);
// Runs `action` with the row that the user opens, before its children show.
void GuiTreeviewOpenBind(KitState& kit, const std::string& tree, std::function<void(const std::string& id)> action);
