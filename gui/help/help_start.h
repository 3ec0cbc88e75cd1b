// Starting the browser or viewer of a help command: detached, without a shell.
#pragma once

#include <string>
#include <vector>

// Starts a program detached, each argument as it is, without a shell: the child forks again
// and exits, so the program runs on with no zombie left. A program that cannot be run is
// silently lost; a failing fork is a fatal error.
void AppHelpProgramStart(const std::vector<std::string>& argv);
