#include "ui_slots_plug.h"

#include "dialog.h"
#include "window.h"

namespace {

// Shows the dialog of the given kind under the caller's title. A warning or error titled
// otherwise than "Warning" or "Error" ("Directory not found", say) keeps its own title. The
// justification ("" for the default) applies to the one-button forms.
std::string DialogShow(KitState& kit, DialogKind kind, const std::string& title,
                       const std::string& text, const std::string& justification = "") {
  switch (kind) {
    case DialogKind::Fatal: GuiDialogFatalError(kit, text);
    case DialogKind::OkCancel: return GuiDialogOkCancel(kit, title, text);
    case DialogKind::YesNo: return GuiDialogYesNo(kit, title, text);
    case DialogKind::YesNoCancel: return GuiDialogYesNoCancel(kit, title, text);
    case DialogKind::Warning:
      if (title == "Warning") return GuiDialogWarning(kit, text, justification);
      break;
    case DialogKind::Error:
      if (title == "Error") return GuiDialogError(kit, text);
      break;
    case DialogKind::Ok: break;
  }
  return GuiDialogOK(kit, title, text, justification);
}

}  // namespace

void GuiUiSlotsPlug(KitState& kit, Diag& diag) {
  diag.ui.started = [&kit] { return GuiStartedQuery(kit); };
  diag.ui.dialogActive = [&kit] { return GuiDialogBoxActiveQuery(kit); };
  diag.ui.dialog = [&kit](DialogKind kind, const std::string& title, const std::string& text) {
    return DialogShow(kit, kind, title, text);
  };
  diag.ui.dialogCentred = [&kit](DialogKind kind, const std::string& title, const std::string& text) {
    return DialogShow(kit, kind, title, text, "center");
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
