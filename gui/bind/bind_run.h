// The run's context over the application object: its state, the layout, the ports, and the
// calls into the main window and the setup screen that the run makes through it.
#pragma once

#include "analysis/run/run_context.h"

struct App;

RunContext AppRunContext(App& app);
