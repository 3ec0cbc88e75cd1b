// The Help menu's context over the application's state, made where the Help menu is bound
// (bind_help.cpp).
#pragma once

#include "help/help_context.h"

struct App;

HelpContext AppHelpContext(App& app);
