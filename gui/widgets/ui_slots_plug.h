// Connects the foundation's diagnostics to the kit: once the GUI has started and while no
// dialog is open, warnings and fatal errors become modal dialogs; exceptions that a callback
// lets out are reported as fatal errors and end the program.
#pragma once

#include "kit_state.h"
#include "util/diag.h"

void GuiUiSlotsPlug(KitState& kit, Diag& diag);
