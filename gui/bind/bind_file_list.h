// The file list's context over the application's state, made where the file list is bound
// (bind_file_list.cpp); tests of the file list's commands use it too.
#pragma once

#include "analysis/file_list/file_list_context.h"

struct App;

FileListContext AppFileListContext(App& app);
