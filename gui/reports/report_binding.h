// Connects the report store to the main window (start-up steps, Reports menu, queries), to
// the project commands (auto-load and auto-save of reports) and to the markup library.
#pragma once

struct App;

void AppReportBind(App& app);
