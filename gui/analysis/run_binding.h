// Connects the analysis run, the editor launch and the preprocessor chooser to the main
// window: the "Go" command, the file list's right click, the "Locate..." button, the run's
// dialogs and status line, and the report-store steps of a run until the store fills them.
#pragma once

struct App;
class Sys;

void AppRunBind(App& app, Sys& sys);
