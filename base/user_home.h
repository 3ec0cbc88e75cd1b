// The user's home directory, for the GUI's Sys and the install tools.
#pragma once

#include <string>

// $HOME when it is set and not empty, else the home directory of the user's password entry;
// empty when neither is known.
std::string UserHomeGet();
