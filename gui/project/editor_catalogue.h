// The editor catalogue: built-in editors of the platform merged with the user's saved
// definitions (their lines and the personal editor list are in base/editor_list.h).
#pragma once

#include <future>
#include <string>
#include <string_view>

#include "base/editor_list.h"
#include "project/settings_state.h"

#include "util/sys.h"

struct Diag;

// The prefix that makes a text-based Unix editor run inside a console window.
inline constexpr std::string_view kConsolePrefix = "xterm -e PROGRAM ";

// Builds the catalogue from the platform's built-in table (pf: the Program Files directory on
// Windows) and the output of "seteditor -load". Unix console editors get the xterm prefix
// unless their template already has it.
void BRASK_Init(EditorCatalogue& c, Platform platform, std::string_view pf,
                std::string_view seteditorOutput);

// Seconds that start-up waits for "seteditor -load".
inline constexpr int kSeteditorSeconds = 10;

// Starts "seteditor -load" from the bin directory; it runs beside the caller's work.
struct SeteditorLoad {
  std::string tool;
  std::shared_future<Sys::TimedOutput> answer;
};
SeteditorLoad SeteditorLoadStart(Sys& sys, const std::string& binDir, Platform platform);

// The started seteditor's output; empty when it could not be run. A seteditor that does not
// answer within kSeteditorSeconds of its start is stopped, and start-up goes on without the
// saved editors after a warning that says so.
std::string SeteditorLoadFinish(Diag& d, const SeteditorLoad& load);
