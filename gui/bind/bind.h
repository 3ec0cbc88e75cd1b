// The connections between the subsystems: each binding fills the slots through which one
// subsystem reaches the others. main() calls AppBind once, before start-up runs; tests call
// the bindings of the subsystems they put together. One file per subsystem connected.
#pragma once

struct App;
class Sys;

// Every binding below, in the order the program needs them.
void AppBind(App& app, Sys& sys);

// The main window: the window slots every subsystem uses (status line, title, choosers, the
// image buttons' focus, the program's end, the hooks) and its hooks to its state operations.
void AppMainWindowBind(App& app);
// The settings file: read at start-up, its recent projects shown in the Project menu.
void AppSettingsBind(App& app);
// The project commands, the option controls and the setup screen: the main window's project
// commands, queries and start-up steps.
void AppSetupBind(App& app, Sys& sys);
// The source file list: the File commands, the list length the states ask for, the project
// file's reading and writing of FILE_LIST, and the install's short-name tool.
void AppFileListBind(App& app, Sys& sys);
// Connects the file list to the project model and takes the platform values from the
// run-time layout; a start-up step, run once the layout is known.
void AppFileListConnect(App& app);
// The report window, until a report store fills these slots: the tabs follow the project's
// report checkboxes; the views are cleared, shaded and coloured.
void AppReportWindowBind(App& app);
