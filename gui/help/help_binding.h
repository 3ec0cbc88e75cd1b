// Connects the Help subsystem to the main window: the Help menu's commands (also F1, the
// help button and the logo button), the system browser at start-up, the viewers' tear-down
// at program end, and the detached start of browsers.
#pragma once

#include <string>
#include <vector>

struct App;

void AppHelpBind(App& app);

// Starts a program detached, each argument as it is, without a shell: the child forks again
// and exits, so the program runs on with no zombie left. A program that cannot be run is
// silently lost; a failing fork is a fatal error.
void AppHelpProgramStart(const std::vector<std::string>& argv);
