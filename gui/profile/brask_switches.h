// The analyzer switch of each checkbox project key that has one, in the order the switches
// are emitted. A switch text is either a plain switch (emitted while the option is on) or
// holds one group "(on|off)" that becomes its first alternative while the option is on and
// its second while it is off.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/platform.h"

// The 29 entries. The OpenMP switch names its output file: tempPrefix + "braskomp." + the
// process id on Unix, tempPrefix + "braskomp.dat" on Windows.
std::vector<std::pair<std::string, std::string>> BRASK_ProjectKeyToSwitch(Platform platform,
                                                                          const std::string& tempPrefix,
                                                                          long pid);
