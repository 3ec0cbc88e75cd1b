// The batch check: braskgui INSTALLDIR --check PROJECT [--out DIR] [--sarif FILE]
// [--fail-on error|warning|new] [--quiet]. braskgui's main comes here before anything of the
// toolkit is started, so the check needs no display.
#pragma once

#include <string>
#include <vector>

class Sys;

// braskgui's arguments after its program name: the install directory, "--check", the check's
// words. Writes the findings and the summary to standard output, the reason of a failure and
// the progress line to standard error; returns the exit status (0, 1 or 2).
int CheckMain(const std::vector<std::string>& args, Sys& sys);

// Whether braskgui's arguments ask for the check: "--check" right after the install directory.
bool CheckRequested(const std::vector<std::string>& args);

// Whether braskgui's arguments ask for the program's usage: "--help" or "-h" right after the
// install directory. The usage is printed and no window opens.
bool UsageRequested(const std::vector<std::string>& args);

// The program's usage: the window's command line and the batch check's.
std::string ProgramUsageText();
