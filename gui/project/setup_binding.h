// Connects the project commands, the option controls, the setup screen and the source file
// list to the main window: its command slots, start-up steps and queries, and the choosers,
// status line, title and hooks that these commands use.
#pragma once

struct App;
class Sys;

void AppSetupBind(App& app, Sys& sys);
