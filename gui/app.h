// The application object: one per process (tests build a fresh one). It owns one plain
// state struct per subsystem. Only gui/bind and gui/main.cpp know it: gui/bind makes each
// subsystem's context of references from it, and the subsystems' routines take that.
#pragma once

#include "util/diag.h"
#include "util/file_check.h"
#include "util/layout.h"
#include "util/ports.h"
#include "util/random.h"
#include "util/sys.h"
#include "util/window_slots.h"
#include "project/project_store.h"
#include "project/settings_state.h"
#include "project/setup/setup_state.h"
#include "widgets/kit_state.h"
#include "analysis/main_window_state.h"
#include "analysis/file_list/file_list.h"
#include "help/help_state.h"
#include "analysis/run/run_state.h"
#include "reports/report_store.h"

struct App {
  // One member per subsystem state, added as each subsystem lands.
  Sys* sys = &SysHost();  // the system; main() hands in its own through AppBind
  Diag diag;          // diagnostics: UI slots, log
  Layout layout;      // run-time layout and values fixed at start-up
  UtilRand rand;      // random generator seeded by UtilInit
  RecentSlots recent;  // file checks report missing recent projects here
  SettingsState settings;  // settings file, recent projects, fonts carried, editor catalogue
  ProjectStore project;     // project record, DefaultSettings, SavedProj, key maps, slots
  KitState kit;       // widget kit: interpreter, main window, flags, dialogs
  MainWindowState mainWindow;  // main window: widgets, slots, hooks, status
  WindowSlots window;  // what the subsystems ask of the main window besides its ports
  Ports ports;        // the ports through which the subsystems meet, filled in gui/bind
  SetupState setup;   // project commands, option controls, setup screen
  FileList files;     // the source file list
  HelpState help;     // help viewers, help fonts, system browser
  RunState run;       // analysis run: argument list, run lists, dialogs, report seam
  ReportState reports;  // report catalogue, texts, views and their links
};
