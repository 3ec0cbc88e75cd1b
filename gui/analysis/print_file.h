// Printing a report's text through the project's printer command, while the main window waits
// as it does for the analyzer. The rules of the command and the text are util/process.h's.
#pragma once

#include <string>

#include "analysis/main_window_state.h"
#include "util/diag.h"
#include "util/layout.h"
#include "widgets/kit_state.h"

// What a print works on: the kit and the main window (busy, its commands held), the layout
// (the private directory, the time limit, the wait interval), the diagnostics, and the
// project's printer command (DATA_ENTRY_PRINTER_CMD).
struct PrintContext {
  KitState& kit;
  MainWindowState& mainWindow;
  const Layout& layout;
  Diag& diag;
  std::string printerCommand;
};

// Prints the text through the printer command (Unix), which runs through the shell (the pipe
// form with the text on its standard input). The window waits as for the analyzer (busy,
// redrawn) and takes no command meanwhile; a command still running after
// Layout::PrintTimeLimit seconds is stopped with a warning, and one that fails gives a
// warning with its output. True only when the command ran and ended with status 0.
bool UtilPrintFile(const PrintContext& ctx, const std::string& text);
