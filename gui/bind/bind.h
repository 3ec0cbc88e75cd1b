// The connections between the subsystems: each binding fills the slots through which one
// subsystem reaches the others. main() calls AppBind once, before start-up runs; tests call
// the bindings of the subsystems they put together. One file per subsystem connected.
#pragma once

#include "analysis/main_window_context.h"

struct App;
struct SetupContext;
class Sys;

// Every binding below, in the order the program needs them.
void AppBind(App& app, Sys& sys);

// The main window: the window slots every subsystem uses (status line, title, choosers, the
// image buttons' focus, the program's end, the hooks) and its hooks to its state operations.
void AppMainWindowBind(App& app);
// The main window's context over the application's state: what its routines work on.
MainWindowContext AppMainWindowContext(App& app);
// The settings file: read at start-up, its recent projects shown in the Project menu.
void AppSettingsBind(App& app);
// The project commands, the option controls and the setup screen: the main window's project
// commands, queries and start-up steps.
void AppSetupBind(App& app, Sys& sys);
// The setup context over the application's state: what the project commands, the option
// controls and the setup screen work on.
SetupContext AppSetupContext(App& app);
// The source file list: the File commands, the list length the states ask for, the list that
// the project file reads and writes, and the install's short-name tool.
void AppFileListBind(App& app, Sys& sys);
// The file selection port, which the reports and the run use (part of AppFileListBind).
void AppFileSelectionBind(App& app);
// Connects the file list to the project model and takes the platform values from the
// run-time layout; a start-up step, run once the layout is known.
void AppFileListConnect(App& app);
// The analysis run: the "Go" command, the file list's right click into the editor, the
// preprocessor's "Locate..." button, the run's dialogs and status line, and the
// report-store steps of a run until the store fills them.
void AppRunBind(App& app, Sys& sys);
// The report store: its markup hooks (the markup library), its start-up steps, the Reports
// menu's commands and queries, and the report steps of the project commands (auto-load and
// auto-save of reports, the editor drop-down's reload).
void AppReportWindowBind(App& app);
// The findings table on the analysis report's page: it follows the triage; F4 and Shift+F4
// in the main window and Reports > Export Findings... (after AppReportWindowBind).
void AppFindingsBind(App& app);
// The Help menu's commands, the system browser at start-up, the help viewers' tear-down.
void AppHelpBind(App& app);
// The editor launch and printing: the location port (the editor, the editor the user has,
// the source view) and the report store's printing.
void AppProcessBind(App& app);
