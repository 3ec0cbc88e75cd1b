#include "gui_test_support.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include "kit_command.h"
#include "tcl_call.h"

namespace {

struct PendingAnswer {
  KitState* kit;
  std::string press;
  DialogSeen* seen;
  std::string thenPress;
  std::string focus;  // label of the button to focus before a key press
  int tries = 0;
  bool closed = false;
  std::function<void()> act{};
};

// The labels inside a widget, depth first in creation order.
void LabelsCollect(KitState& kit, const std::string& widget, std::vector<std::string>& labels) {
  for (const auto& child : KitListSplit(kit, TkRun(kit, {"winfo", "children", widget}))) {
    if (TkRun(kit, {"winfo", "class", child}) == "Label") {
      labels.push_back(child);
    } else {
      LabelsCollect(kit, child, labels);
    }
  }
}

// Presses a key in the dialog: the event goes to the window with the keyboard focus (the
// button labelled `focus` when given), as a user's key press would.
void DialogKeyPress(KitState& kit, const std::string& key, const std::string& focus) {
  std::string target;
  KitTry(kit, {"focus", "-lastfor", kit.dialogWindow}, &target);  // where the dialog put it
  // While the test program has never held the display's focus, the button that the dialog
  // focused has never had it either and the dialog itself is named: that is its first button.
  if (target == kit.dialogWindow && !kit.dialogButtons.empty()) target = kit.dialogButtons.front().second;
  for (const auto& [text, button] : kit.dialogButtons)
    if (text == focus) target = button;
  // No window manager hands the display's focus over: take it, and wait until the toolkit
  // has seen it arrive, since key events go where the toolkit believes the focus is.
  std::string now;
  for (int tries = 0; tries < 100 && now != target; ++tries) {
    KitTry(kit, {"focus", "-force", target});
    KitTry(kit, {"update"});
    KitTry(kit, {"focus"}, &now);
    if (now != target) KitTry(kit, {"after", "10"});
  }
  KitTry(kit, {"event", "generate", target, key});
}

void DialogRecord(KitState& kit, DialogSeen& seen) {
  const std::string& dialog = kit.dialogWindow;
  seen.title = TkRun(kit, {"wm", "title", dialog});
  std::vector<std::string> labels;
  LabelsCollect(kit, dialog + ".message", labels);
  seen.lines.clear();
  for (const auto& label : labels) seen.lines.push_back(TkGet(kit, label, "-text"));
  if (!labels.empty()) {
    seen.message = seen.lines.front();
    seen.justify = TkGet(kit, labels.front(), "-justify");
  }
  seen.minsize = TkRun(kit, {"wm", "minsize", dialog});
  seen.active = kit.inDialog;
  seen.labels.clear();
  seen.widths.clear();
  for (const auto& [text, button] : kit.dialogButtons) {
    seen.labels.push_back(TkGet(kit, button, "-text"));
    seen.widths.push_back(std::stoi(TkGet(kit, button, "-width")));
  }
}

// A key that should have answered the dialog but left it open fails the test and presses
// the first button, so that the test goes on. The check is an `after` of the kit's own
// interpreter, so it goes with the kit at the end of a test.
void DialogStillOpenCheck(KitState& kit) {
  std::string dialog = kit.dialogWindow;
  std::string check = KitCommandRegister(kit, [&kit, dialog] {
    if (kit.dialogWindow != dialog || kit.dialogButtons.empty()) return;
    ADD_FAILURE() << "the key left the dialog open";
    KitTry(kit, {kit.dialogButtons.front().second, "invoke"});
  });
  KitTry(kit, {"after", "300", check});
}

void DialogAnswerTry(ClientData data) {
  auto* pending = static_cast<PendingAnswer*>(data);
  KitState& kit = *pending->kit;
  std::string grabbed;
  KitTry(kit, {"grab", "current"}, &grabbed);
  if (kit.dialogWindow.empty() || grabbed != kit.dialogWindow) {
    if (++pending->tries < 1000) {
      Tcl_CreateTimerHandler(10, DialogAnswerTry, pending);
      return;
    }
    ADD_FAILURE() << "no dialog opened";
    delete pending;
    return;
  }
  if (pending->act && !pending->closed) pending->act();
  if (pending->seen && !pending->closed) DialogRecord(kit, *pending->seen);
  std::string press = pending->closed ? pending->thenPress : pending->press;
  if (press == "<close>" || press == "<Return>" || press == "<Escape>") {
    if (press == "<close>") {
      std::string command;
      KitTry(kit, {"wm", "protocol", kit.dialogWindow, "WM_DELETE_WINDOW"}, &command);
      KitTry(kit, {command});
    } else {
      DialogKeyPress(kit, press, pending->focus);
    }
    if (!pending->thenPress.empty()) {
      pending->closed = true;
      Tcl_CreateTimerHandler(20, DialogAnswerTry, pending);
      return;
    }
    if (press != "<close>") DialogStillOpenCheck(kit);
  } else if (press == "<destroy>") {
    KitTry(kit, {"destroy", kit.dialogWindow});
  } else {
    bool found = false;
    for (const auto& [text, button] : kit.dialogButtons)
      if (text == press) {
        KitTry(kit, {button, "invoke"});
        found = true;
        break;
      }
    if (!found) {
      ADD_FAILURE() << "no button labelled " << press;
      KitTry(kit, {kit.dialogButtons.front().second, "invoke"});  // never leave it hanging
    }
  }
  delete pending;
}

struct PendingChooser {
  KitState* kit;
  ChooserSeen* seen;
  std::string window;  // the toolkit's own choosers on X11 are toplevels with fixed names
  int tries = 0;
};

void ChooserCancelTry(ClientData data) {
  auto* pending = static_cast<PendingChooser*>(data);
  KitState& kit = *pending->kit;
  const std::string kChooser = pending->window;
  std::string viewable;
  KitTry(kit, {"winfo", "viewable", kChooser}, &viewable);
  if (viewable != "1") {
    if (++pending->tries < 1000) {
      Tcl_CreateTimerHandler(10, ChooserCancelTry, pending);
      return;
    }
    ADD_FAILURE() << "no file chooser opened";
    delete pending;
    return;
  }
  const std::string f2 = std::string(kChooser) + ".contents.f2";
  ChooserSeen& seen = *pending->seen;
  seen.title = TkRun(kit, {"wm", "title", kChooser});
  seen.types.clear();
  const std::string menu = f2 + ".menu.m";
  if (TkRun(kit, {"winfo", "exists", menu}) == "1") {  // the directory chooser has no types
    seen.shownType = TkGet(kit, f2 + ".menu", "-text");
    int last = std::stoi(TkRun(kit, {menu, "index", "end"}));
    for (int i = 0; i <= last; ++i) seen.types.push_back(TkRun(kit, {menu, "entrycget", std::to_string(i), "-label"}));
  }
  // The chooser's own state: its filter and folder (kept in one array per dialog).
  const std::string array = "::tk::dialog::file::" + kChooser.substr(1);
  KitTry(kit, {"set", array + "(filter)"}, &seen.filter);
  KitTry(kit, {"set", array + "(selectPath)"}, &seen.dir);
  TkRun(kit, {f2 + ".cancel", "invoke"});
  delete pending;
}

}  // namespace

void ChooserCancelSchedule(KitState& kit, ChooserSeen* seen) {
  Tcl_CreateTimerHandler(10, ChooserCancelTry, new PendingChooser{&kit, seen, ".__tk_filedialog"});
}

void DirectoryChooserCancelSchedule(KitState& kit, ChooserSeen* seen) {
  Tcl_CreateTimerHandler(10, ChooserCancelTry, new PendingChooser{&kit, seen, ".__tk_choosedir"});
}

void DialogAnswerSchedule(KitState& kit, const std::string& press, DialogSeen* seen,
                          const std::string& thenPress, const std::string& focus) {
  Tcl_CreateTimerHandler(10, DialogAnswerTry,
                         new PendingAnswer{&kit, press, seen, thenPress, focus});
}

void DialogActSchedule(KitState& kit, std::function<void()> act, const std::string& press, DialogSeen* seen) {
  auto* pending = new PendingAnswer{&kit, press, seen, "", ""};
  pending->act = std::move(act);
  Tcl_CreateTimerHandler(10, DialogAnswerTry, pending);
}

std::string TkRun(KitState& kit, const std::vector<std::string>& words) {
  KitWords command(words.begin(), words.end());
  std::string result;
  EXPECT_TRUE(KitTry(kit, command, &result)) << words.front() << ": " << result;
  return result;
}

std::string TkGet(KitState& kit, const std::string& widget, const std::string& option) {
  return TkRun(kit, {widget, "cget", option});
}

void TkSettle(KitState& kit) {
  KitTry(kit, {"update"});
  KitTry(kit, {"update", "idletasks"});
}

void TkSettleUntil(KitState& kit, const std::function<bool()>& done) {
  TkSettle(kit);
  for (int turn = 0; turn < 10000 && !done(); ++turn) {
    KitTry(kit, {"after", "1", "set ::tkSettleTick 1"});
    KitTry(kit, {"vwait", "::tkSettleTick"});
    TkSettle(kit);
  }
}
