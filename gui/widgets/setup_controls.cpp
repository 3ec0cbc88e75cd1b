/*
 * Creates the labelled controls of the setup tabs and blocks a window while the program is busy.
 * Controls are bound to Tcl variables by name, so values travel through Tcl, and optional C++
 * callbacks are registered as Tcl commands. The composite makers build on TabLabel, GuiEntryCreate
 * and GuiDropdownCreate, adding grid placement and a help balloon on the label. GuiBusyHold and
 * GuiBusyForget work as a pair through kit.busyFocus, which remembers per window the widget that
 * had the focus.
 */
#include "setup_controls.h"

#include "balloon.h"
#include "frame.h"
#include "kit_command.h"
#include "label.h"
#include "util/diag.h"
#include "window.h"

namespace {

std::string TabLabel(KitState& kit, const std::string& parent, const std::string& text,
                     const std::string& font, const std::string& colour) {
  std::string label = KitWidgetName(kit, parent, "label");
  KitWords create{"label", label, "-text", text, "-foreground", colour};
  if (!font.empty()) KitWordsAppend(create, {{"-font", font}});
  KitCall(kit, create);
  return label;
}

// An empty name is answered without asking Tcl.
bool VariableExists(KitState& kit, const std::string& name) {
  return !name.empty() && KitCall(kit, {"info", "exists", name}) == "1";
}

}  // namespace

// A non-empty projkey is refused with a panic. The box is only created here; placing it is left to
// the caller, for instance with GuiCheckboxAttachLeft.
std::string GuiCheckboxCreate(KitState& kit, const std::string& parent, const GuiCheckboxOptions& options) {
  if (!options.projkey.empty()) UtilPanic("GuiCheckboxCreate");
  std::string box = KitWidgetName(kit, parent, "check");
  KitWords create{"checkbutton", box, "-text", options.text, "-onvalue", "1", "-offvalue", "0",
                  "-highlightthickness", "1"};
  KitWordsAppend(create, KitTabTextLook(kit));
  if (!options.variable.empty()) KitWordsAppend(create, {{"-variable", options.variable}});
  if (options.command) KitWordsAppend(create, {{"-command", KitCommandRegister(kit, options.command)}});
  // The extra options go last because Tk lets the later of two equal options win, so a caller can
  // override the look set above.
  KitWordsAppend(create, options.extra);
  KitCall(kit, create);
  GuiBalloonAttach(kit, kit.helpBalloon, box, options.balloon);
  return box;
}

// An unknown key panics when it is reached, by which time the boxes of the keys before it have
// already been switched.
void GuiCheckboxStateSetByKey(KitState& kit, bool enable,
                              const std::map<std::string, std::string>* checkboxes,
                              const std::vector<std::string>& keys) {
  if (!checkboxes) UtilPanic("GuiCheckboxStateSetByKey-1");
  for (const auto& key : keys) {
    auto found = checkboxes->find(key);
    if (found == checkboxes->end()) UtilPanic("GuiCheckboxStateSetByKey-2: " + key);
    GuiWidgetStateSet(kit, found->second, enable);
  }
}

// Without a -row, grid gives each widget a new row below those in use, so the list order becomes
// the order down the tab.
void GuiCheckboxAttachLeft(KitState& kit, const std::vector<std::string>& widgets) {
  if (widgets.empty()) UtilPanic("GuiCheckboxAttachLeft-1");
  for (const auto& widget : widgets) {
    if (widget.empty()) UtilPanic("GuiCheckboxAttachLeft-2");
    KitCall(kit, {"grid", widget, "-sticky", "w"});
  }
}

// Buttons given the same variable form one group: choosing one writes its value there, which
// deselects the others.
std::string GuiRadiobuttonCreate(KitState& kit, const std::string& parent,
                                 const GuiRadiobuttonOptions& options) {
  std::string button = KitWidgetName(kit, parent, "rb");
  KitWords create{"radiobutton", button, "-text", options.text, "-variable", options.variable,
                  "-value", options.value, "-highlightthickness", "1"};
  if (options.command) KitWordsAppend(create, {{"-command", KitCommandRegister(kit, options.command)}});
  KitWordsAppend(create, KitTabTextLook(kit));
  KitCall(kit, create);
  if (!options.balloon.empty()) GuiBalloonAttach(kit, kit.helpBalloon, button, options.balloon);
  return button;
}

std::string GuiEntryCreate(KitState& kit, const std::string& parent, const std::string& variable,
                           int width, const KitOptions& extra) {
  std::string entry = KitWidgetName(kit, parent, "entry");
  KitWords create{"entry", entry, "-textvariable", variable};
  // A width of 0 or less leaves Tk's default width.
  if (width > 0) KitWordsAppend(create, {{"-width", std::to_string(width)}});
  KitWordsAppend(create, extra);
  KitCall(kit, create);
  return entry;
}

// The callback runs on every write, whether from typing in a bound entry or from program code.
// Traces add up: calling this twice for one variable runs both callbacks on each write.
void GuiVariableTraceAdd(KitState& kit, const std::string& variable, std::function<void()> onWrite) {
  KitCall(kit, {"trace", "add", "variable", variable, "write", KitCommandRegister(kit, std::move(onWrite))});
}

// Chooses among three layouts: a heading alone, a label with a button beside it above the entry,
// or a plain label above the entry.
void GuiTextEntryLabelAboveCreate(KitState& kit, const std::string& parent,
                                  const GuiTextEntryAboveOptions& options) {
  const KitStyle& s = kit.style;
  // The literal name "None" asks for a red heading without an entry. This case is taken first, so
  // a button pointer passed along with it is not written.
  if (options.textvariable == "None") {
    std::string heading = TabLabel(kit, parent, options.text, s.tabTextHL, "red");
    KitCall(kit, {"grid", heading, "-sticky", "w"});
    GuiBalloonAttach(kit, kit.helpBalloon, heading, options.balloon);
    return;
  }
  // The button pointer is an output: it receives the new button's path. A frame of its own keeps
  // the label, button and entry together as a single cell of the parent's grid.
  if (options.button) {
    std::string frame = GuiFrameCreate(kit, parent);
    GuiGrid(kit, frame, {{"-sticky", "w"}});
    std::string label = TabLabel(kit, frame, options.text, s.tabText, s.tabFGColor);
    KitCall(kit, {"grid", label, "-row", "0", "-column", "0", "-sticky", "sw"});
    *options.button = KitWidgetName(kit, frame, "button");
    // The button is made bare, with no text or command, and the caller configures it through the
    // returned path.
    KitCall(kit, {"button", *options.button});
    KitCall(kit, {"grid", *options.button, "-row", "0", "-column", "1", "-sticky", "ne"});
    std::string entry = GuiEntryCreate(kit, frame, options.textvariable, options.width);
    KitCall(kit, {"grid", entry, "-row", "1", "-column", "0", "-columnspan", "2", "-sticky", "w"});
    GuiBalloonAttach(kit, kit.helpBalloon, label, options.balloon);
    return;
  }
  std::string label = TabLabel(kit, parent, options.text, s.tabText, s.tabFGColor);
  KitCall(kit, {"grid", label, "-sticky", "w"});
  std::string entry = GuiEntryCreate(kit, parent, options.textvariable, options.width);
  KitCall(kit, {"grid", entry, "-sticky", "w"});
  GuiBalloonAttach(kit, kit.helpBalloon, label, options.balloon);
}

std::string GuiTextEntryLabelOnLeftCreate(KitState& kit, const std::string& parent,
                                          const GuiTextEntryLeftOptions& options) {
  // Tk would quietly create a missing variable for the entry, so checking first exposes a misspelt
  // name.
  if (!VariableExists(kit, options.textvariable)) UtilPanic("GuiTextEntryLabelOnLeftCreate");
  std::string label = TabLabel(kit, parent, options.text, kit.style.tabText, kit.style.tabFGColor);
  // Grid answers with columns then rows, so "2 5" gives row 5, the first free one counting from 0.
  // It must be read before the label is gridded, and both widgets use it so they line up.
  std::string row = KitListSplit(kit, KitCall(kit, {"grid", "size", parent})).at(1);  // next free row
  KitCall(kit, {"grid", label, "-row", row, "-column", "0", "-sticky", "w", "-pady", "4"});
  std::string entry = GuiEntryCreate(kit, parent, options.textvariable, 0, options.extra);
  KitCall(kit, {"grid", entry, "-row", row, "-column", "1", "-sticky", "w", "-pady", "4"});
  GuiBalloonAttach(kit, kit.helpBalloon, label, options.balloon);
  return entry;
}

// The variable must exist and the list must hold at least one entry, none of them empty; otherwise
// it panics before any widget is made.
std::string GuiDropdownCreate(KitState& kit, const std::string& parent, const GuiDropdownOptions& options) {
  if (!VariableExists(kit, options.variable)) UtilPanic("GuiDropdownCreate-1");
  if (options.entries.empty()) UtilPanic("GuiDropdownCreate-2");
  for (const auto& entry : options.entries)
    if (entry.empty()) UtilPanic("GuiDropdownCreate-2");
  std::string box = KitWidgetName(kit, parent, "dropdown");
  // In the readonly state the user can pick from the list but not type.
  KitWords create{"ttk::combobox", box, "-state", "readonly", "-textvariable", options.variable,
                  "-values", KitWord(options.entries)};
  if (options.width > 0) KitWordsAppend(create, {{"-width", std::to_string(options.width)}});
  KitCall(kit, create);
  if (options.command) {
    std::string command = KitCommandRegister(kit, options.command);
    // This event comes from a choice made by the user; writing the variable from code does not run
    // the command.
    KitCall(kit, {"bind", box, "<<ComboboxSelected>>", command});
  }
  KitWords grid{"grid", box};
  KitWordsAppend(grid, options.grid);
  KitCall(kit, grid);
  return box;
}

// Label and dropdown each get a frame in the given row, columns 0 and 1, so rows made with the
// same parent line up. The dropdown is then gridded inside the right frame, hence its own row and
// column 0.
std::string GuiDropdownLabelOnLeftCreate(KitState& kit, const std::string& parent,
                                         const GuiDropdownLeftOptions& options) {
  std::string row = std::to_string(options.row);
  std::string left = GuiFrameCreate(kit, parent);
  GuiGrid(kit, left, {{"-row", row}, {"-column", "0"}, {"-sticky", "nw"}});
  std::string label = TabLabel(kit, left, options.text, kit.style.tabText, kit.style.tabFGColor);
  GuiPack(kit, label, {{"-side", "left"}});
  std::string right = GuiFrameCreate(kit, parent);
  GuiGrid(kit, right, {{"-row", row}, {"-column", "1"}, {"-sticky", "ne"}});
  GuiBalloonAttach(kit, kit.helpBalloon, label, options.balloon);
  return GuiDropdownCreate(kit, right, {.entries = options.entries, .variable = options.variable,
                                        .command = options.command, .width = options.width,
                                        .grid = {{"-row", "0"}, {"-column", "0"}}});
}

namespace {

// Tests by widget path. The dot added to the prefix keeps siblings apart: ".a.b" is below ".a" but
// ".ab" is not. The main window needs its own case, because ".." would match no path.
bool AtOrBelow(const std::string& widget, const std::string& window) {
  if (window == ".") return !widget.empty() && widget.front() == '.';
  return widget == window || widget.rfind(window + ".", 0) == 0;
}

}  // namespace

void GuiBusyHold(KitState& kit, const std::string& window) {
  // If the hold fails, the focus is left where it is and nothing is recorded.
  if (!KitTry(kit, {"tk", "busy", "hold", window})) return;
  std::string focus;
  KitTry(kit, {"focus"}, &focus);
  // A Tk busy hold stops the pointer but not the keyboard, so the focus is moved off the held
  // widgets too. The old focus is recorded only if it was inside the window and the move
  // succeeded, so GuiBusyForget restores only what was taken.
  if (AtOrBelow(focus, window) && KitTry(kit, {"focus", window == "." ? "._Busy" : window + "_Busy"}))
    kit.busyFocus[window] = focus;
  KitUpdateIdle(kit);
}

void GuiBusyForget(KitState& kit, const std::string& window) {
  KitTry(kit, {"tk", "busy", "forget", window});
  auto taken = kit.busyFocus.find(window);
  if (taken == kit.busyFocus.end()) return;
  std::string exists;
  // The widget may have been destroyed during the hold, so its existence is checked before it gets
  // the focus back. The record is erased either way, and a second call finds nothing to restore.
  if (KitTry(kit, {"winfo", "exists", taken->second}, &exists) && exists == "1") KitTry(kit, {"focus", taken->second});
  kit.busyFocus.erase(taken);
}
