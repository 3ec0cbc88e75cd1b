#include "dialog.h"

#include <tcl.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "kit_command.h"
#include "label.h"
#include "tcl_call.h"
#include "util/diag.h"
#include "util/text.h"
#include "window.h"

namespace {

// Smallest window size in pixels, unless the caller of GuiDialogBoxFilled gives its own.
constexpr int kDialogMinWidth = 150;   // DialogMinWidth
constexpr int kDialogMinHeight = 75;   // DialogMinHeight

bool IsDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsJustification(const std::string& s) { return s == "left" || s == "right" || s == "center"; }

// GuiDialogBox panics on an empty title or message; this placeholder keeps the convenience dialogs
// from doing so.
std::string OrUnknown(const std::string& s) { return s.empty() ? "???" : s; }

// The label of the button that cancels: "Cancel", else "No", else the only button; empty when
// the dialog has none (several buttons, none of them Cancel or No).
std::string CancelLabel(const GuiDialogShape& shape) {
  // The outer loop runs over the cancel words, so "Cancel" wins over "No" wherever the two stand.
  // Labels are compared without surrounding blanks but returned as written.
  for (const char* cancel : {"Cancel", "No"})
    for (const auto& label : shape.labels)
      if (UtilAdjustSpace(label) == cancel) return label;
  return shape.labels.size() == 1 ? shape.labels.front() : std::string();
}

// The keyboard focus and the grab in effect before a dialog opens; restored when it ends, as
// the toolkit's own message boxes do.
struct FocusGrab {
  std::string focus;
  std::string grab;
  std::string status;  // "local" or "global"
};

FocusGrab FocusGrabSave(KitState& kit) {
  FocusGrab saved;
  KitTry(kit, {"focus"}, &saved.focus);
  KitTry(kit, {"grab", "current", "."}, &saved.grab);
  // The kind of grab can be asked only of a window that holds one, so without a grab the status
  // stays empty.
  if (!saved.grab.empty()) KitTry(kit, {"grab", "status", saved.grab}, &saved.status);
  return saved;
}

bool WindowExists(KitState& kit, const std::string& window) {
  std::string exists;
  return !window.empty() && KitTry(kit, {"winfo", "exists", window}, &exists) && exists == "1";
}

void FocusGrabRestore(KitState& kit, const FocusGrab& saved) {
  if (WindowExists(kit, saved.focus)) KitTry(kit, {"focus", saved.focus});
  if (!WindowExists(kit, saved.grab)) return;
  std::string mapped;
  KitTry(kit, {"winfo", "ismapped", saved.grab}, &mapped);
  // Tk refuses a grab on a window that is not on screen, so a grab window hidden in the meantime
  // does not get it back.
  if (mapped != "1") return;
  if (saved.status == "global")
    KitTry(kit, {"grab", "-global", saved.grab});
  else
    KitTry(kit, {"grab", saved.grab});
}

// Waits until the dialog is on screen, then takes the pointer and keyboard for it.
// Turns the event loop until the widget is on screen (a short while at most).
void DialogViewableWait(KitState& kit, const std::string& widget) {
  for (int tries = 0; tries < 200; ++tries) {
    std::string viewable;
    if (!KitTry(kit, {"winfo", "viewable", widget}, &viewable) || viewable == "1") return;
    Tcl_DoOneEvent(TCL_DONT_WAIT) || Tcl_DoOneEvent(TCL_ALL_EVENTS);
  }
}

// Waits until the dialog is on screen, then takes the pointer and keyboard for it.
void DialogGrab(KitState& kit, const std::string& dialog) {
  // A grab fails while the window is not viewable or another program holds one, so it is tried
  // again after each event. After 200 tries the dialog goes on without a grab.
  for (int tries = 0; tries < 200; ++tries) {
    std::string viewable;
    KitTry(kit, {"winfo", "viewable", dialog}, &viewable);
    if (viewable == "1" && KitTry(kit, {"grab", "set", dialog})) return;
    // Handles a waiting event if there is one, and otherwise sleeps until the next one arrives, so
    // the loop does not spin.
    Tcl_DoOneEvent(TCL_DONT_WAIT) || Tcl_DoOneEvent(TCL_ALL_EVENTS);
  }
}

// Builds the dialog window with its message and buttons; returns the window's path.
struct DialogWindow {
  std::string path;
  std::vector<std::string> commands;  // registered for its buttons, keys and close request
};

// Return invokes the button that has the keyboard focus; Escape the cancelling button, when
// the dialog has one.
void DialogKeysBind(KitState& kit, DialogWindow& window, const std::string& cancel,
                    std::optional<std::string>& reply) {
  // Tk replaces %W by the widget that received the key. The command compares it with the dialog's
  // buttons, so Return does nothing while another widget, such as an entry field, has the focus.
  std::string onReturn = KitCommandRegister(kit, [&kit](const std::vector<std::string>& args) {
    for (const auto& [label, button] : kit.dialogButtons)
      if (!args.empty() && args.front() == button) KitCall(kit, {button, "invoke"});
  });
  window.commands.push_back(onReturn);
  KitCall(kit, {"bind", window.path, "<Return>", onReturn + " %W"});
  KitCall(kit, {"bind", window.path, "<KP_Enter>", onReturn + " %W"});
  if (cancel.empty()) return;
  // The reply is held by reference and must outlive this command; DialogRun owns it and removes
  // the commands before it returns.
  std::string onEscape = KitCommandRegister(kit, [&reply, cancel] { reply = cancel; });
  window.commands.push_back(onEscape);
  KitCall(kit, {"bind", window.path, "<Escape>", onEscape});
}

// `fill` puts the dialog's content into its body frame.
DialogWindow DialogBuild(KitState& kit, const std::string& title,
                         const std::function<void(const std::string& body)>& fill,
                         const GuiDialogShape& shape, std::optional<std::string>& reply,
                         int minWidth = kDialogMinWidth, int minHeight = kDialogMinHeight) {
  DialogWindow window;
  std::string dialog = KitWidgetName(kit, ".", "dialog");
  KitCall(kit, {"toplevel", dialog, "-class", "Dialog"});
  // The window stays hidden while it is filled and placed, so it first appears complete and in
  // position.
  KitCall(kit, {"wm", "withdraw", dialog});
  KitCall(kit, {"wm", "title", dialog, title});
  KitCall(kit, {"wm", "minsize", dialog, minWidth, minHeight});
  // Tk hides a transient window along with its master, so a dialog tied to an unmapped main window
  // would not appear.
  if (KitCall(kit, {"winfo", "ismapped", "."}) == "1")
    KitCall(kit, {"wm", "transient", dialog, "."});

  std::string body = dialog + ".message";
  KitCall(kit, {"frame", body});
  KitCall(kit, {"pack", body, "-side", "top", "-anchor", "w", "-fill", "both", "-expand", "1"});
  fill(body);

  std::string row = dialog + ".buttons";
  KitCall(kit, {"frame", row});
  KitCall(kit, {"pack", row, "-side", "bottom", "-pady", "6"});
  // The list follows the order of the labels. DialogRun focuses its first entry, and the Return
  // key looks the focused button up in it.
  kit.dialogButtons.clear();
  for (const auto& label : shape.labels) {
    std::string button = KitWidgetName(kit, row, "button");
    std::string command = KitCommandRegister(kit, [&reply, label] { reply = label; });
    window.commands.push_back(command);
    KitCall(kit, {"button", button, "-text", label, "-width", shape.width, "-command", command});
    KitCall(kit, {"pack", button, "-side", "left", "-padx", "6"});
    kit.dialogButtons.emplace_back(label, button);
  }
  // A close through the window manager answers a one-button dialog with that button; a
  // question with several buttons must be answered by one of them.
  std::string close = KitCommandRegister(kit, [&reply, &shape] {
    if (shape.labels.size() == 1) reply = shape.labels.front();
  });
  window.commands.push_back(close);
  KitCall(kit, {"wm", "protocol", dialog, "WM_DELETE_WINDOW", close});
  window.path = dialog;
  DialogKeysBind(kit, window, CancelLabel(shape), reply);
  // Places the dialog over the main window. The result is ignored, as a dialog that could not be
  // placed is still usable.
  KitTry(kit, {"::tk::PlaceWindow", dialog, "widget", "."});
  KitCall(kit, {"wm", "deiconify", dialog});
  return window;
}

// Removes the dialog and the commands its buttons ran, and gives the focus and grab back.
// The focus goes back first, before the window manager can hand it elsewhere.
void DialogDismiss(KitState& kit, const DialogWindow& window, const FocusGrab& saved) {
  if (WindowExists(kit, saved.focus)) KitTry(kit, {"focus", saved.focus});
  KitTry(kit, {"grab", "release", window.path});
  KitTry(kit, {"destroy", window.path});
  FocusGrabRestore(kit, saved);
  // The commands go after the window is destroyed, so no button or key binding is left that could
  // call a removed one.
  for (const auto& command : window.commands) KitCommandRemove(kit, command);
  kit.dialogButtons.clear();
  kit.dialogWindow.clear();
}

// Marks a dialog as open for the lifetime of this object, so the mark is cleared on each way out
// of the scope, an exception included.
struct InDialogFlag {
  KitState& kit;
  explicit InDialogFlag(KitState& k) : kit(k) { kit.inDialog = true; }
  ~InDialogFlag() { kit.inDialog = false; }
};

// Builds the dialog, shows it modally and returns the pressed button's label. Focus and grab
// are given back afterwards; a dialog window destroyed from outside answers as its
// cancelling button would.
std::string DialogRun(KitState& kit, const std::string& title, const GuiDialogShape& shape,
                      const std::function<void(const std::string& body)>& fill,
                      int minWidth = kDialogMinWidth, int minHeight = kDialogMinHeight,
                      const std::function<void()>& onReply = {},
                      const std::function<std::string()>& focus = {}) {
  FocusGrab saved = FocusGrabSave(kit);
  std::optional<std::string> reply;
  DialogWindow window = DialogBuild(kit, title, fill, shape, reply, minWidth, minHeight);
  kit.dialogWindow = window.path;
  // The modal dialog takes the keyboard focus, on its widget once that is on screen (Tk gives
  // a widget that is not mapped yet no focus; without a window manager that hands the new
  // window the focus, keys would still go to the window under it). The wait comes before the
  // grab and nothing turns the event loop between the grab and the focus, so whatever waits
  // for the grab finds the focus in place.
  const std::string focused = focus ? focus() : std::string();
  const std::string target = focused.empty() ? kit.dialogButtons.front().second : focused;
  DialogViewableWait(kit, target);
  DialogGrab(kit, window.path);
  KitCall(kit, {"focus", "-force", target});
  while (!reply) {
    if (!WindowExists(kit, window.path)) {
      reply = CancelLabel(shape);
      break;
    }
    Tcl_DoOneEvent(TCL_ALL_EVENTS);
  }
  if (onReply && WindowExists(kit, window.path)) onReply();
  DialogDismiss(kit, window, saved);
  return UtilAdjustSpace(*reply);
}


std::string Question(KitState& kit, const std::string& titleOrMessage,
                     const std::optional<std::string>& message, std::vector<std::string> labels) {
  // With one text given, that text is the message and the title is "Question"; with two, the first
  // is the title.
  std::string title = message ? titleOrMessage : "Question";
  std::string text = message ? *message : titleOrMessage;
  std::string first = labels.front();
  labels.erase(labels.begin());
  return GuiDialogBox(kit, OrUnknown(title), OrUnknown(text), first, labels);
}

}  // namespace

// Sorts loosely ordered arguments into labels, justification and width by what each looks like.
// The full order is second label, third label, justification, width, and labels may be left out.
// {"Cancel", "center", "12"} gives the extra label Cancel, centred text and width 12: "center" is
// found in the third label's place, so the "12" behind it moves from justification to width. The
// first label is not examined and stays a label even if it is a number.
GuiDialogShape GuiDialogBoxRecognise(const std::string& first,
                                     const std::vector<std::string>& trailing) {
  auto value = [&](size_t i) { return i < trailing.size() ? trailing[i] : std::string(); };
  std::string second = value(0), third = value(1), justify = value(2), width = value(3);
  // A gap is closed first, so {"", "Cancel"} is read like {"Cancel"}.
  if (!third.empty() && second.empty()) std::swap(second, third);
  if (IsJustification(second)) {
    justify = second;
    width = third;
    second.clear();
    third.clear();
  } else if (IsDigits(second)) {
    width = second;
    second.clear();
  }
  if (IsJustification(third)) {
    width = justify;
    justify = third;
    third.clear();
  } else if (IsDigits(third)) {
    width = third;
    third.clear();
  }
  if (justify.empty()) justify = "left";
  // Two extra labels followed by a number, such as {"No", "Cancel", "12"}, leave the number in the
  // justification's place; it becomes the width and the text is left-justified.
  if (IsDigits(justify)) {
    width = justify;
    justify = "left";
  }
  GuiDialogShape shape;
  shape.justify = justify;
  // At most four digits are accepted, so std::stoi cannot overflow; "12345" or no number at all
  // gives the default width 10.
  shape.width = IsDigits(width) && width.size() < 5 ? std::stoi(width) : 10;
  for (const auto& label : {first, second, third})
    if (!label.empty()) shape.labels.push_back(label);
  return shape;
}

bool GuiDialogBoxActiveQuery(const KitState& kit) { return kit.inDialog; }

std::string GuiDialogBox(KitState& kit, const std::string& title, const std::string& message,
                         const std::string& first, const std::vector<std::string>& trailing) {
  // The test must come before the flag is set, or it would find its own mark. A second dialog
  // opened from an event handler of the first one panics here.
  if (kit.inDialog) UtilPanic("GuiDialogBox-1");
  InDialogFlag flag(kit);
  if (title.empty() || message.empty() || first.empty()) UtilPanic("GuiDialogBox-2");
  GuiDialogShape shape = GuiDialogBoxRecognise(first, trailing);
  // The references stay valid because DialogRun calls this while building the window and returns
  // before the shape goes out of scope.
  return DialogRun(kit, title, shape, [&kit, &message, &shape](const std::string& body) {
    GuiLabelCreateAttachTop(kit, body, {.text = message, .justify = shape.justify,
                                        .pack = {{"-anchor", "w"}, {"-pady", "8"}}});
  });
}

std::string GuiDialogBoxFilled(KitState& kit, const GuiDialogFilledOptions& options) {
  if (kit.inDialog) UtilPanic("GuiDialogBoxFilled-1");
  InDialogFlag flag(kit);
  if (options.title.empty() || options.labels.empty() || !options.fill) UtilPanic("GuiDialogBoxFilled-2");
  GuiDialogShape shape{options.labels, "left", 10};
  return DialogRun(kit, options.title, shape, options.fill, options.min_width, options.min_height,
                   options.on_reply, options.focus);
}


std::string GuiDialogOK(KitState& kit, const std::string& title, const std::string& message,
                        const std::string& justification) {
  // The justification is the sole trailing argument, so GuiDialogBoxRecognise sorts it out of the
  // second label's place; an empty one means left.
  return GuiDialogBox(kit, OrUnknown(title), OrUnknown(message), "OK", {justification});
}

std::string GuiDialogWarning(KitState& kit, const std::string& message,
                             const std::string& justification) {
  return GuiDialogBox(kit, "Warning", OrUnknown(message), "OK", {justification});
}

std::string GuiDialogError(KitState& kit, const std::string& message) {
  // An error dialog needs the started interface; before that the program panics instead.
  if (!kit.guiStarted) UtilPanic("GuiDialogError");
  return GuiDialogBox(kit, "Error", OrUnknown(message), "OK");
}

void GuiDialogFatalError(KitState& kit, const std::string& message) {
  GuiDialogBox(kit, "Fatal Error", OrUnknown(message), "OK");
  // Reached once the user has answered, so the message is seen before the program ends with status
  // 1.
  GuiProgramExit(kit, 1);
}

std::string GuiDialogOkCancel(KitState& kit, const std::string& titleOrMessage,
                              const std::optional<std::string>& message) {
  // Escape, or a dialog window destroyed from outside, answers "Cancel".
  return Question(kit, titleOrMessage, message, {"OK", "Cancel"});
}

std::string GuiDialogYesNo(KitState& kit, const std::string& titleOrMessage,
                           const std::optional<std::string>& message) {
  // With no Cancel button, Escape answers "No", so callers cannot tell it from a pressed No.
  return Question(kit, titleOrMessage, message, {"Yes", "No"});
}

std::string GuiDialogYesNoCancel(KitState& kit, const std::string& titleOrMessage,
                                 const std::optional<std::string>& message) {
  // Here Escape answers "Cancel", which keeps giving up apart from a deliberate "No".
  return Question(kit, titleOrMessage, message, {"Yes", "No", "Cancel"});
}
