/*
 * Creates a ttk::treeview and turns work on its rows, headings, tags and events into commands on
 * the widget path, with rows named by their ids. The rows live in the widget alone: nothing is
 * cached here, and the read-back functions ask Tk each time and split its list answers. The event
 * callbacks likewise look up the row when the event arrives. Font and row height come from the
 * "Treeview" style, which is shared between trees, so a change to it reaches beyond one widget.
 */
#include "treeview.h"

#include <algorithm>
#include <cstdlib>

#include "frame.h"
#include "kit_command.h"
#include "scrolled.h"

GuiTreeview GuiTreeviewCreate(KitState& kit, const std::string& parent, const GuiTreeviewOptions& options) {
  GuiTreeview t;
  t.frame = GuiFrameCreate(kit, parent);
  t.tree = KitWidgetName(kit, t.frame, "tree");
  std::vector<std::string> ids;
  // The ids go to Tk as one list. They name the columns in the heading and column calls below, and
  // their order is the order in which a row's values fill the columns.
  for (const GuiTreeColumn& c : options.columns) ids.push_back(c.id);
  KitCall(kit, {"ttk::treeview", t.tree, "-columns", ids, "-height", options.height, "-selectmode", "browse",
                "-show", "tree headings"});
  KitCall(kit, {t.tree, "heading", "#0", "-text", options.treeHeading, "-anchor", "w"});
  // Without stretch the tree column keeps its set width, and spare room goes to the columns that
  // ask for it.
  KitCall(kit, {t.tree, "column", "#0", "-width", options.treeWidth, "-stretch", "0"});
  for (const GuiTreeColumn& c : options.columns) {
    KitCall(kit, {t.tree, "heading", c.id, "-text", c.heading, "-anchor", c.anchor});
    KitCall(kit, {t.tree, "column", c.id, "-width", c.width, "-stretch", c.stretch ? 1 : 0, "-anchor", c.anchor});
  }
  KitScrollbarsAttach(kit, t.frame, t.tree, true);
  return t;
}

// For example, with `minWidth` 120, a text of 150 pixels at depth 2 needs 150 + 40 + 18 + 12 + 8 =
// 228. In a tree 900 pixels wide the limit is 300 and the column gets 228; at 600 the limit is 200
// and it gets 200.
void GuiTreeviewTreeColumnFit(KitState& kit, const std::string& tree, const std::vector<GuiTreeText>& texts,
                              int minWidth) {
  // The item layout's fixed parts: the indent of each level, the open indicator with its
  // margins, a row image (the table's marks) and the text's padding.
  constexpr int kIndent = 20, kIndicator = 18, kImage = 12, kPadding = 8;
  std::string font = KitCall(kit, {"ttk::style", "lookup", "Treeview", "-font"});
  // A theme may set no font for the style, and "font measure" needs one.
  if (font.empty()) font = "TkDefaultFont";
  int width = minWidth;
  for (const GuiTreeText& t : texts) {
    const int textWidth = std::atoi(KitCall(kit, {"font", "measure", font, t.text}).c_str());
    width = std::max(width, textWidth + t.depth * kIndent + kIndicator + kImage + kPadding);
  }
  // Tk reports a width of 1 for a widget not yet laid out, so the width it asks for is read too
  // and the larger one counts.
  const int shown = std::atoi(KitCall(kit, {"winfo", "width", tree}).c_str());
  const int asked = std::atoi(KitCall(kit, {"winfo", "reqwidth", tree}).c_str());
  // Taking `minWidth` into the limit keeps the final min from going below it when a third of the
  // tree is narrower.
  const int most = std::max(minWidth, std::max(shown, asked) / 3);
  KitCall(kit, {tree, "column", "#0", "-width", std::min(width, most)});
}

void GuiTreeviewHeadingSet(KitState& kit, const std::string& tree, const std::string& column,
                           const std::string& text) {
  KitCall(kit, {tree, "heading", column, "-text", text});
}

void GuiTreeviewHeadingCommand(KitState& kit, const std::string& tree, const std::string& column,
                               std::function<void()> action) {
  KitCall(kit, {tree, "heading", column, "-command", KitCommandRegister(kit, std::move(action))});
}

void GuiTreeviewInsert(KitState& kit, const std::string& tree, const std::string& parent, const GuiTreeRow& row) {
  // Values and tags each go as one list word, so an entry with spaces stays whole. Tk refuses an
  // id that is already in the tree, and that includes a row taken out but not deleted.
  KitWords words{tree, "insert", parent, "end", "-id", row.id, "-text", row.text, "-values", row.values};
  if (!row.tags.empty()) {
    words.emplace_back("-tags");
    words.emplace_back(row.tags);
  }
  // Tk inserts rows closed, so the option is sent only for an open one.
  if (row.open) {
    words.emplace_back("-open");
    words.emplace_back(1);
  }
  KitCall(kit, words);
}

void GuiTreeviewChildrenSet(KitState& kit, const std::string& tree, const std::string& parent,
                            const std::vector<std::string>& ids) {
  KitCall(kit, {tree, "children", parent, ids});
}

void GuiTreeviewMoveToEnd(KitState& kit, const std::string& tree, const std::string& parent, const std::string& id) {
  KitCall(kit, {tree, "move", id, parent, "end"});
}

void GuiTreeviewDelete(KitState& kit, const std::string& tree, const std::vector<std::string>& ids) {
  if (!ids.empty()) KitCall(kit, {tree, "delete", ids});
}

void GuiTreeviewClear(KitState& kit, const std::string& tree, const std::string& parent) {
  // Tk deletes a row's descendants with it, so the direct children are enough. Rows that
  // GuiTreeviewChildrenSet took out are no one's children: they are not in this list, and their
  // ids stay in use.
  const std::vector<std::string> children = GuiTreeviewChildren(kit, tree, parent);
  if (!children.empty()) KitCall(kit, {tree, "delete", children});
}

void GuiTreeviewTagConfigure(KitState& kit, const std::string& tree, const std::string& tag, const KitOptions& options) {
  KitWords words{tree, "tag", "configure", tag};
  KitWordsAppend(words, options);
  KitCall(kit, words);
}

bool GuiTreeviewRowHeightFreeze(KitState& kit, const std::string& tree) {
  // Tk reads the height from the style of all trees; one of a tree's own style goes unread.
  const std::string set = KitCall(kit, {"ttk::style", "lookup", "Treeview", "-rowheight"});
  // A height already set, by a theme or by an earlier call for another tree, is kept, and nothing
  // is measured.
  if (!set.empty() && set != "0") return true;
  const std::vector<std::string> rows = GuiTreeviewChildren(kit, tree);
  if (rows.empty()) return false;
  // Tk gives the box as x, y, width and height, or an empty answer while the row is not visible. A
  // box of "1 21 400 22" fixes the height at 22; with no box the result is false and the caller
  // can try again later.
  const std::vector<std::string> box = KitListSplit(kit, KitCall(kit, {tree, "bbox", rows.front()}));
  if (box.size() != 4 || std::atoi(box[3].c_str()) <= 0) return false;
  KitCall(kit, {"ttk::style", "configure", "Treeview", "-rowheight", box[3]});
  return true;
}

void GuiTreeviewOpenSet(KitState& kit, const std::string& tree, const std::string& id, bool open) {
  KitCall(kit, {tree, "item", id, "-open", open ? 1 : 0});
}

void GuiTreeviewSelect(KitState& kit, const std::string& tree, const std::string& id) {
  // The command takes a list of rows, so the id is wrapped in one: passed bare, an id with a space
  // would be read as two rows.
  KitCall(kit, {tree, "selection", "set", std::vector<std::string>{id}});
  // Selecting does not move the focus, which is where the arrow keys start from, so it is set
  // separately.
  KitCall(kit, {tree, "focus", id});
  KitCall(kit, {tree, "see", id});
}

void GuiTreeviewRowBalloonSet(KitState& kit, const std::string& tree, const std::string& id, const std::string& text) {
  if (text.empty()) {
    KitTry(kit, {"::tooltip::tooltip", "clear", tree});
    return;
  }
  // "-item" ties the text to this row rather than to the whole tree, and "--" lets it begin with a
  // dash.
  KitCall(kit, {"::tooltip::tooltip", tree, "-item", id, "--", text});
  // The balloon package looks for a row's text when the pointer reaches the row: make it
  // look again on the next move, for a text set while the pointer is already there.
  KitTry(kit, {"set", "::tooltip::G(LAST)", "-1"});
}

std::vector<std::string> GuiTreeviewColumns(KitState& kit, const std::string& tree) {
  return KitListSplit(kit, KitCall(kit, {tree, "cget", "-columns"}));
}

std::string GuiTreeviewHeadingText(KitState& kit, const std::string& tree, const std::string& column) {
  return KitCall(kit, {tree, "heading", column, "-text"});
}

std::vector<std::string> GuiTreeviewChildren(KitState& kit, const std::string& tree, const std::string& parent) {
  return KitListSplit(kit, KitCall(kit, {tree, "children", parent}));
}

std::string GuiTreeviewText(KitState& kit, const std::string& tree, const std::string& id) {
  return KitCall(kit, {tree, "item", id, "-text"});
}

std::vector<std::string> GuiTreeviewValues(KitState& kit, const std::string& tree, const std::string& id) {
  return KitListSplit(kit, KitCall(kit, {tree, "item", id, "-values"}));
}

bool GuiTreeviewOpenQuery(KitState& kit, const std::string& tree, const std::string& id) {
  // Tk can hand a boolean back in the form it was set: this code sets 1, but "true" is possible
  // too.
  const std::string open = KitCall(kit, {tree, "item", id, "-open"});
  return open == "1" || open == "true";
}

std::string GuiTreeviewParent(KitState& kit, const std::string& tree, const std::string& id) {
  return KitCall(kit, {tree, "parent", id});
}

std::vector<std::string> GuiTreeviewSelection(KitState& kit, const std::string& tree) {
  return KitListSplit(kit, KitCall(kit, {tree, "selection"}));
}

std::string GuiTreeviewFocus(KitState& kit, const std::string& tree) { return KitCall(kit, {tree, "focus"}); }

std::string GuiTreeviewRowAt(KitState& kit, const std::string& tree, int x, int y) {
  return KitCall(kit, {tree, "identify", "item", x, y});
}

// The binding replaces an earlier one for the same event, so a tree has one selection action at a
// time; GuiTreeviewOpenBind works the same way.
void GuiTreeviewSelectBind(KitState& kit, const std::string& tree, std::function<void(const std::string& id)> action) {
  const std::string command = KitCommandRegister(kit, [&kit, tree, action = std::move(action)] {
    // The event names no row, so the selection is read when it arrives. Tk sends it for changes
    // made by code too, so GuiTreeviewSelect also leads here.
    const std::vector<std::string> selected = GuiTreeviewSelection(kit, tree);
    action(selected.empty() ? "" : selected.front());
  });
  KitCall(kit, {"bind", tree, "<<TreeviewSelect>>", command});
}

void GuiTreeviewOpenBind(KitState& kit, const std::string& tree, std::function<void(const std::string& id)> action) {
  // Tk opens the row with the focus and sends the event before it draws the children.
  const std::string command = KitCommandRegister(kit, [&kit, tree, action = std::move(action)] {
    // The row being opened has the focus at this point, which is how it is identified; the action
    // can still insert or replace its children.
    action(GuiTreeviewFocus(kit, tree));
  });
  KitCall(kit, {"bind", tree, "<<TreeviewOpen>>", command});
}
