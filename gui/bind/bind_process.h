// The contexts of the editor launch and of printing over the application's state, made where
// they are bound (bind_process.cpp); tests of the editor launch and printing use them too.
#pragma once

#include "analysis/editor_launch.h"
#include "analysis/print_file.h"

struct App;

EditorContext AppEditorContext(App& app);
PrintContext AppPrintContext(App& app);
