// The foundation's part of program start-up: everything before the first window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "diag.h"
#include "layout.h"
#include "random.h"
#include "sys.h"

// Start-up steps that need no window: platform flags and ORIGDIR, SysBaseDir from the first
// argument, the 64-bit probe, the temporary prefix, the install layout, the Unix home
// settings file, the report directory names, fonts and the remaining values. Also hands
// LogFile to the diagnostics. Throws UtilFatal (e.g. no install directory argument).
void UtilStartup(Diag& d, Layout& l, Sys& sys, const std::vector<std::string>& args);
// The same without the home settings file (the batch check reads and writes none).
void UtilStartupWithoutSettings(Diag& d, Layout& l, Sys& sys, const std::vector<std::string>& args);

// One-time initialisation: seeds the random generator; on Unix finds ps and uname and sets
// ALLPSCMD. A second call panics.
void UtilInit(Layout& l, UtilRand& r, Sys& sys);

// The command that lists all processes for a uname output, or empty for an unknown family.
std::string UtilAllPsCmdGet(const std::string& unameOutput, const std::string& ps);

// Runs body; a fatal error is reported (UtilFatalReport) and the temporary files and log are
// cleaned up. Returns the exit status: 0, or the fatal error's status.
int UtilRunGuarded(Diag& d, const Layout& l, const std::function<void()>& body);

// Tear-down of the foundation at program end: closes the log and removes the temporary
// report files.
void UtilProgramEndCleanup(Diag& d, const Layout& l);
