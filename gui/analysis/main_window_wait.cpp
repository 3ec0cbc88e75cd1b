/*
 * Fills the hooks that a process wait calls while a program runs: a busy mark, a redraw through
 * the pending events and, when animation is wanted, the logo's frames.
 */
#include "analysis/main_window_wait.h"

#include "widgets/button.h"
#include "widgets/setup_controls.h"
#include "widgets/tcl_call.h"
#include "widgets/window.h"

ProcessWaitUi MainWindowWaitUiGet(KitState& kit, const MainWindowState& mw, int intervalMs, bool animate,
                                  const std::string& busyWindow) {
  ProcessWaitUi ui;
  ui.intervalMs = intervalMs;
  if (kit.interp == nullptr || kit.mainWindow.empty()) return ui;
  const std::string held = busyWindow.empty() ? kit.mainWindow : busyWindow;
  // The hooks refer to kit but copy the names, so kit must outlive the wait while mw need not.
  ui.busy = [&kit, held](bool on) {
    if (on) GuiBusyHold(kit, held);
    else GuiBusyForget(kit, held);
  };
  ui.redraw = [&kit] { KitEventsPendingProcess(kit); };
  if (animate && !mw.logoButton.empty() && !mw.waitFrames.empty()) {
    ui.frames = mw.waitFrames;
    std::string logo = mw.logoButton;
    ui.imageGet = [&kit, logo] { return GuiWidgetOptionGet(kit, logo, "-image"); };
    ui.imageShow = [&kit, logo](const std::string& image) { GuiButtonImageSet(kit, logo, image); };
  }
  return ui;
}
