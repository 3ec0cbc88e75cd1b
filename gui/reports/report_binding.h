// Connects the report store to the main window (start-up steps, Reports menu, queries), to
// the project commands (auto-load and auto-save of reports) and to the markup library.
#pragma once

struct App;

// Everything: the markup hooks and the store's connections.
void AppReportBind(App& app);
// The store's connections alone (tests bind their own markup hooks).
void AppReportStoreBind(App& app);
