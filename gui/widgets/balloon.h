// Balloon help: a short text that pops up when the pointer rests on a widget. The kit keeps
// two managers; the file list's manager can give each row of a list box its own text.
#pragma once

#include <string>

#include "kit_state.h"

void GuiBalloonManagersCreate(KitState& kit);
// Attaches the text to the widget (an empty text removes the balloon).
void GuiBalloonAttach(KitState& kit, KitBalloon& manager, const std::string& widget,
                      const std::string& text);
// Attaches the text to one row of a list box.
void GuiBalloonItemAttach(KitState& kit, KitBalloon& manager, const std::string& listbox,
                          int index, const std::string& text);
// Switches all balloons of a manager off or on.
void GuiBalloonEnable(KitState& kit, KitBalloon& manager, bool enabled);
// Hides a balloon that is showing and forgets which list row it belonged to, so that the
// pointer coming back onto that row shows it again.
void GuiBalloonHide(KitState& kit);
