// The Unix personal copy of the settings file (HOME/.brask.ini): copied from the installed
// file when missing, and replaced (after a ".orig" backup) when it predates the highlight
// font, which marks a current copy.
#pragma once

#include <string>

// Makes sure the home file is current. Returns true when an outdated copy was replaced (the
// start-up shows a notice). Ends the program with a fatal error when a copy fails.
bool HomeSettingsPrepare(const std::string& installed, const std::string& home);
