/*
 * Passes balloon requests on to the Tcl tooltip package, which holds the texts and shows them. The
 * kit state keeps an enabled flag for each of its two managers.
 */
#include "balloon.h"

#include "tcl_call.h"

void GuiBalloonManagersCreate(KitState& kit) {
  if (!kit.style.balloon.empty())
    KitCall(kit, {"::tooltip::tooltip", "configure", "-font", kit.style.balloon});
  kit.helpBalloon.enabled = true;
  kit.fileBalloon.enabled = true;
}

void GuiBalloonAttach(KitState& kit, KitBalloon&, const std::string& widget,
                      const std::string& text) {
  if (text.empty()) {
    KitCall(kit, {"::tooltip::tooltip", "clear", widget});
    return;
  }
  // The "--" ends the options, so a text that starts with a dash is still taken as the text.
  KitCall(kit, {"::tooltip::tooltip", widget, "--", text});
}

void GuiBalloonItemAttach(KitState& kit, KitBalloon&, const std::string& listbox, int index,
                          const std::string& text) {
  KitCall(kit, {"::tooltip::tooltip", listbox, "-items", std::to_string(index), "--", text});
}

void GuiBalloonEnable(KitState& kit, KitBalloon& manager, bool enabled) {
  manager.enabled = enabled;
  KitCall(kit, {"::tooltip::tooltip", enabled ? "on" : "off"});
}

void GuiBalloonHide(KitState& kit) {
  // The result is ignored, so the remembered row is reset even when hiding fails.
  KitTry(kit, {"::tooltip::hide"});
  KitTry(kit, {"set", "::tooltip::G(LAST)", "-1"});
}
