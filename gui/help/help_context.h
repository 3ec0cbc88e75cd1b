// What the Help menu's commands work on: references to the help state, the widget kit and the
// layout, and the analyzer's revision that the About box shows (read at start-up from its
// banner; empty until then). gui/bind makes it.
#pragma once

#include <string>

#include "help/help_state.h"
#include "util/layout.h"
#include "widgets/kit_state.h"

struct HelpContext {
  HelpState& help;
  KitState& kit;
  const Layout& layout;
  const std::string& coreRevision;
};
