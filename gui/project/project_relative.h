// The paths of a project file taken in the project file's own folder: a project kept in a
// repository names its sources and include folders relative to itself, so that it works in
// any checkout. Absolute paths stay as they are.
#pragma once

#include <string>
#include <string_view>

#include "base/platform.h"

// The path taken in `folder` (an absolute folder) and lexically normalised ("." and ".."
// resolved, a ".." above the root dropped), in the platform's separator. An empty or
// absolute path, or an empty folder, gives the path unchanged.
std::string ProjectPathResolve(std::string_view path, std::string_view folder, Platform platform);

// An include folder entry of a project file (its quotes dropped): its "-I" or "-I=" prefix
// kept and its path resolved.
std::string ProjectIncludeEntryResolve(std::string_view entry, std::string_view folder, Platform platform);

// The preprocessor setting with its path resolved when the path holds a separator (a bare
// program name is looked for on PATH, and stays); the options after it are kept.
std::string ProjectPreprocessorResolve(std::string_view setting, std::string_view folder, Platform platform);
