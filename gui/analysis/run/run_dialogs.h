// The dialogs and status line of the analysis run, through the run's slots; before the
// slots are filled (tests without a window) dialogs go through the diagnostics' UI seam.
#pragma once

#include <string>
#include <vector>

struct RunContext;

// A dialog with a title and buttons (first label, then trailing labels and width, as for
// GuiDialogBox); returns the pressed label.
std::string RunDialog(const RunContext& ctx, const std::string& title, const std::string& text,
                      const std::string& first, const std::vector<std::string>& trailing);
// An error dialog titled "Error".
void RunErrorDialog(const RunContext& ctx, const std::string& text);
// The status line ("" resets it).
void RunStatus(const RunContext& ctx, const std::string& text);

// "Kelvane executable is missing".
std::string RunExeMissingText();
// The fatal-failure message with trailing white space removed, an empty line and the
// company's contact lines.
std::string RunFatalFailureText();
