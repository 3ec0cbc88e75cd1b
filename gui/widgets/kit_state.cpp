/*
 * Closes the Tcl interpreter with the kit state, dropping the callbacks first.
 */
#include "kit_state.h"

#include <tcl.h>

KitState::~KitState() {
  if (!interp) return;
  callbacks.clear();
  Tcl_DeleteInterp(interp);
}
