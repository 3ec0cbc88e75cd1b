// Routines of the running session that several subsystems use: the status line, the check
// that a project is open, and the default browse directory. They sit below the project
// commands, the file list and the later subsystems, so that none of these includes another.
#pragma once

#include <optional>
#include <string>

struct App;

// The status line: empty text means the default ("Ready" or "No project open").
void AppSetupStatus(App& app, const std::string& text = "");
// A passing notice on the status line (the status port's notice; the plain status without it).
void AppSetupStatusNotice(App& app, const std::string& text);

// True when a project is open; otherwise the warning "No project is open". Refreshes the
// status line either way.
bool AppProjectOpenVerify(App& app);

// The folder of the open project's file, when it has one that exists (a new project, or the
// template, has none).
std::optional<std::string> AppProjectFolderGet(App& app);
// Where a chooser or a relative path starts: the project's folder, else the current directory.
std::string AppStartFolderGet(App& app);

// The default browse directory follows the path's directory (none: the program directory).
void AppBrowseDirDefaultSet(App& app, const std::optional<std::string>& path = std::nullopt);
