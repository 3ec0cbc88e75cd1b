#include "ui_slots_plug.h"

#include "dialog.h"
#include "window.h"

void GuiUiSlotsPlug(KitState& kit, Diag& diag) {
  diag.ui.started = [&kit] { return GuiStartedQuery(kit); };
  diag.ui.dialogActive = [&kit] { return GuiDialogBoxActiveQuery(kit); };
  diag.ui.dialog = [&kit](const std::string& kind, const std::string& title,
                          const std::string& text) -> std::string {
    if (kind == "warning") return GuiDialogWarning(kit, text);
    if (kind == "error") return GuiDialogError(kit, text);
    if (kind == "fatal") GuiDialogFatalError(kit, text);
    if (kind == "okcancel") return GuiDialogOkCancel(kit, title, text);
    if (kind == "yesno") return GuiDialogYesNo(kit, title, text);
    if (kind == "yesnocancel") return GuiDialogYesNoCancel(kit, title, text);
    return GuiDialogOK(kit, title, text);
  };
  kit.onCallbackFailure = [&kit, &diag](const std::string& text) {
    int status = 1;
    try {
      status = UtilFatalReport(diag, UtilFatal(text));
    } catch (...) {
    }
    GuiProgramExit(kit, status);
  };
  kit.logClose = [&diag] { UtilLogClose(diag); };
}
