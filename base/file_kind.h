// What kind of file a path names, and finding a program on the search path. Shared by the GUI
// and the install tools.
#pragma once

#include <string>
#include <string_view>

// The path names a directory (links followed).
bool FileIsDirectory(const std::string& path);

// The path names a regular file (links followed).
bool FileIsRegular(const std::string& path);

// The path names a regular file that this user may execute.
bool FileIsExecutable(const std::string& path);

// The program that a bare name (no "/") stands for: the first executable regular file of that
// name in an absolute entry of searchPath (a PATH-style list separated by ":"). Relative and
// empty entries are skipped, so a program planted in the current folder never runs by accident.
// A name with a "/" is returned as it is; empty when nothing is found.
std::string FileProgramFind(std::string_view name, std::string_view searchPath);

// The same on the environment's PATH.
std::string FileProgramFind(std::string_view name);
