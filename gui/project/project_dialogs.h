// The requests of the project file dialogs (file types, default extension) and the status
// text shown while a chooser is open.
#pragma once

#include <string>
#include <string_view>

#include "util/window_slots.h"

// An open or save request for a project file: the project file types and ".zpk".
FileDialogRequest ProjectFileDialogRequest(const std::string& title,
                                           const std::string& initialdir,
                                           const std::string& initialfile = "");

// "For Help, press F1": the status line while a chooser is open.
std::string ChooserStatusText();
