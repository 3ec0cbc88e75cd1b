// What the main window's routines work on: references to the window's own state, the widget
// kit, the layout, the diagnostics and the random generator that start-up seeds. The window
// is joined to the other subsystems only through the slots of its state and the ports that
// gui/bind fills, so its routines, and their tests, need nothing else.
#pragma once

#include "analysis/main_window_state.h"
#include "util/diag.h"
#include "util/layout.h"
#include "util/random.h"
#include "widgets/kit_state.h"

struct MainWindowContext {
  MainWindowState& window;
  KitState& kit;
  Layout& layout;  // start-up fills it (fonts, sizes, the size limit of the command line)
  Diag& diag;
  UtilRand& rand;  // seeded by start-up
};
