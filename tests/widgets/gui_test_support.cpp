#include "gui_test_support.h"

#include <gtest/gtest.h>
#include <tcl.h>

#include "tcl_call.h"

namespace {

struct PendingAnswer {
  KitState* kit;
  std::string press;
  DialogSeen* seen;
  std::string thenPress;
  int tries = 0;
  bool closed = false;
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
  if (pending->seen && !pending->closed) DialogRecord(kit, *pending->seen);
  std::string press = pending->closed ? pending->thenPress : pending->press;
  if (press == "<close>") {
    std::string command;
    KitTry(kit, {"wm", "protocol", kit.dialogWindow, "WM_DELETE_WINDOW"}, &command);
    KitTry(kit, {command});
    if (!pending->thenPress.empty()) {
      pending->closed = true;
      Tcl_CreateTimerHandler(20, DialogAnswerTry, pending);
      return;
    }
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

}  // namespace

void DialogAnswerSchedule(KitState& kit, const std::string& press, DialogSeen* seen,
                          const std::string& thenPress) {
  Tcl_CreateTimerHandler(10, DialogAnswerTry, new PendingAnswer{&kit, press, seen, thenPress});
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
