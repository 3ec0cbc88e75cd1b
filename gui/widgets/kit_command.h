// Callbacks from Tk into C++: each is a Tcl command of the kit's namespace whose
// implementation looks up a std::function in the kit state and runs it. The dispatcher
// catches every exception, so none ever crosses a Tcl frame.
#pragma once

#include <functional>
#include <string>

#include "kit_state.h"

// Registers the callback and returns the name of the Tcl command that runs it; the name is
// what `-command` options and bindings receive.
std::string KitCommandRegister(KitState& kit, KitCallback callback);
std::string KitCommandRegister(KitState& kit, std::function<void()> callback);
// Removes a registered callback (its Tcl command goes too).
void KitCommandRemove(KitState& kit, const std::string& name);

// What the dispatcher does with an exception that a callback let out: report it as a fatal
// error (a dialog once the GUI runs and no dialog is open, otherwise standard error) and end
// the program with status 1. Replaceable through KitState::onCallbackFailure.
void KitCallbackFailure(KitState& kit, const std::string& fatalText);
