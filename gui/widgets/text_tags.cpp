/*
 * Builds a scrolled Tk text widget and turns requests for tags, images, searching and scrolling
 * into commands on the widget path that GuiTextScrolledCreate returns. The state shared between
 * calls is kit.textTagCommands: GuiTextTagClickBind notes there the callbacks of each widget and
 * tag, and GuiTextTagsDelete uses it to unregister them. Text positions go to Tk as "line.column"
 * strings, with lines counted from 1.
 */
#include "text_tags.h"

#include <cstdlib>

#include "frame.h"
#include "kit_command.h"
#include "scrolled.h"
#include "tcl_call.h"

namespace {

KitOptions Options(const GuiOptionList& list) {
  KitOptions options;
  for (const auto& [name, value] : list) options.push_back({name, value});
  return options;
}

}  // namespace

std::string GuiTextScrolledCreate(KitState& kit, const std::string& parent, const GuiOptionList& text,
                                  const GuiOptionList& grid, bool horizontal) {
  // The text's path is made from the frame's, so the frame comes first, and the scroll bars need
  // both widgets. `text` holds options of the text widget, `grid` those that place the frame.
  std::string frame = GuiFrameCreate(kit, parent);
  std::string widget = KitWidgetName(kit, frame, "text");
  KitWords create{"text", widget};
  KitWordsAppend(create, Options(text));
  KitCall(kit, create);
  KitScrollbarsAttach(kit, frame, widget, horizontal);
  GuiGrid(kit, frame, Options(grid));
  return widget;
}

void GuiTextTagConfigure(KitState& kit, const std::string& text, const std::string& tag,
                         const GuiOptionList& options) {
  KitWords words{text, "tag", "configure", tag};
  KitWordsAppend(words, Options(options));
  KitCall(kit, words);
}

void GuiTextTagAdd(KitState& kit, const std::string& text, const std::string& tag,
                   const std::string& from, const std::string& to) {
  KitCall(kit, {text, "tag", "add", tag, from, to});
}

void GuiTextTagRemove(KitState& kit, const std::string& text, const std::string& tag,
                      const std::string& from, const std::string& to) {
  KitCall(kit, {text, "tag", "remove", tag, from, to});
}

void GuiTextTagClickBind(KitState& kit, const std::string& text, const std::string& tag,
                         std::function<void()> action) {
  std::string command = KitCommandRegister(kit, std::move(action));
  // GuiTextTagsDelete builds the same key (path, space, tag), so the two must change together. The
  // entry is a list because a tag can be bound again: Tk then runs only the newest command, and
  // the older ones stay registered until the tag is deleted.
  kit.textTagCommands[text + " " + tag].push_back(command);
  KitCall(kit, {text, "tag", "bind", tag, "<Button-1>", command});
}

void GuiTextTagsDelete(KitState& kit, const std::string& text, const std::vector<std::string>& tags) {
  for (const auto& tag : tags) {
    // The tag goes before its callbacks, so its binding is gone when the commands are removed. A
    // failure, such as a widget already destroyed, does not keep the callbacks from being
    // released.
    KitTry(kit, {text, "tag", "delete", tag});
    auto it = kit.textTagCommands.find(text + " " + tag);
    // A tag that never had a click action has no entry.
    if (it == kit.textTagCommands.end()) continue;
    for (const auto& command : it->second) KitCommandRemove(kit, command);
    kit.textTagCommands.erase(it);
  }
}

void GuiTextImageInsert(KitState& kit, const std::string& text, const std::string& at,
                        const std::string& image) {
  KitCall(kit, {text, "image", "create", at, "-image", image});
}

void GuiTextShow(KitState& kit, const std::string& text, const std::string& at) {
  // Tk's "see" does nothing for a position already on screen, so starting from the top makes the
  // result independent of where the view stood.
  KitCall(kit, {text, "yview", "moveto", "0"});
  KitCall(kit, {text, "see", at});
  // Far from the top Tk places the line from estimated line heights, which lines in other
  // fonts or with images make wrong by a line or more: once the lines on the way are laid
  // out, the same request puts it on screen for certain.
  KitCall(kit, {"update", "idletasks"});
  KitCall(kit, {text, "see", at});
}

int GuiTextLineGet(KitState& kit, const std::string& text, const std::string& at) {
  // Tk answers "line.column" and atoi stops at the dot: "12.5" gives 12.
  return std::atoi(KitCall(kit, {text, "index", at}).c_str());
}

int GuiTextSearch(KitState& kit, const std::string& text, const std::string& pattern, int after) {
  if (pattern.empty()) return 0;
  std::string found = KitCall(kit, {text, "search", "-nocase", "--", pattern, std::to_string(after + 1) + ".0"});
  return found.empty() ? 0 : std::atoi(found.c_str());
}

void GuiTextLinesTagChange(KitState& kit, const std::string& text, const std::string& verb, const std::string& tag,
                           const std::vector<std::pair<int, int>>& lines) {
  // Tk's "tag add" without an index is an error, so an empty list must not reach it.
  if (lines.empty()) return;
  KitWords words{text, "tag", verb, tag};
  words.reserve(words.size() + 2 * lines.size());
  for (const auto& [first, last] : lines) {
    words.emplace_back(std::to_string(first) + ".0");
    words.emplace_back(std::to_string(last + 1) + ".0");
  }
  KitCall(kit, words);
}

void GuiTextLinesTagSet(KitState& kit, const std::string& text, const std::string& tag,
                        const std::vector<std::pair<int, int>>& lines) {
  // This takes the tag off the text but keeps its look and bindings. With no lines the add does
  // nothing, and the tag is left on no text.
  KitCall(kit, {text, "tag", "remove", tag, "1.0", "end"});
  GuiTextLinesTagChange(kit, text, "add", tag, lines);
}
