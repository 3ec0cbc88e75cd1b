// What the run's routines work on: references to the run's own state, the layout, the
// diagnostics and the ports, to the project record and the option controls they read (the
// argument list corrects the record's preprocessor entries), the settings file's flags (the
// component note's "Don't show again"), the random generator (the command file's name and
// comment lines), the open session, the window slots, and the calls below. gui/bind makes it.
#pragma once

#include <functional>
#include <string>

#include "analysis/run/run_state.h"
#include "project/option_controls.h"
#include "project/project_session.h"
#include "project/project_store.h"
#include "project/settings_state.h"
#include "util/diag.h"
#include "util/layout.h"
#include "util/ports.h"
#include "util/process.h"
#include "util/random.h"
#include "util/window_slots.h"

// What the run asks of the main window and the setup screen besides the ports, filled in
// gui/bind; an empty call does nothing (or gives an empty value).
struct RunWindowCalls {
  std::function<std::string()> analyzerPath{};  // the analyzer executable (ProgPath)
  std::function<std::string()> statusText{};    // what the status line says now
  std::function<ProcessWaitUi()> waitUi{};      // the window while the run's programs run
  std::function<void()> helpImageEnable{};      // the Help image button on again after a run
  std::function<void()> projectOpenVerify{};    // Go without an open project: its warning
  // From Go's first step on the window takes only what a run takes (runBusy); after the run
  // it is idle again unless a state operation of the run has set it meanwhile (runIdle).
  std::function<void()> runBusy{};
  std::function<void()> runIdle{};
};

struct RunContext {
  RunState& run;
  const Layout& layout;
  Diag& diag;
  const Ports& ports;
  ProjectStore& project;
  OptionControls& controls;
  SettingsState& settings;
  UtilRand& rand;
  const ProjectSession& session;
  const WindowSlots& window;
  RunWindowCalls calls;
};
