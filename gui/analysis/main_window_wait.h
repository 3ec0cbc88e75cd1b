// The wait for a program in the main window: the window (or a part of it) marked busy, kept
// drawn, and the logo button showing the wait frames.
#pragma once

#include <string>

#include "analysis/main_window_state.h"
#include "util/process.h"
#include "widgets/kit_state.h"

// The wait hooks of the main window for UtilProcessWaitArgv and UtilProcessWaitAll, polling
// every intervalMs milliseconds: busyWindow is the part of the window marked busy (empty: all
// of it). Before the main window is built the wait runs without them, and without animation.
ProcessWaitUi MainWindowWaitUiGet(KitState& kit, const MainWindowState& mw, int intervalMs, bool animate,
                                  const std::string& busyWindow = "");
