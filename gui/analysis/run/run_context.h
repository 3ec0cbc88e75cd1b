// What the run's routines work on: references to the run's own state, the layout, the
// diagnostics and the ports, and to the project record and the option controls they read
// (the argument list corrects the record's preprocessor entries).
#pragma once

#include "analysis/run/run_state.h"
#include "project/option_controls.h"
#include "project/project_store.h"
#include "util/diag.h"
#include "util/layout.h"
#include "util/ports.h"

struct App;

struct RunContext {
  RunState& run;
  const Layout& layout;
  Diag& diag;
  const Ports& ports;
  ProjectStore& project;
  OptionControls& controls;
};

// The context over the application's state. It bridges the routines that still take `App&`
// to those that take the context, until the run's routines all take it and gui/bind makes it.
RunContext AppRunContext(App& app);
