// Routines of the running session that several subsystems use, on exactly what they use: the
// status line through its port, the check that a project is open, the open project's folder
// and the folder a chooser starts in, and the default browse directory.
#pragma once

#include <optional>
#include <string>

#include "project/project_session.h"
#include "util/diag.h"
#include "util/layout.h"
#include "util/ports.h"
#include "util/sys.h"

// The status line: empty text means the default ("Ready" or "No project open").
void StatusShow(const StatusPort& status, const std::string& text = "");
// A passing notice on the status line (the plain status when the port has no notice).
void StatusNotice(const StatusPort& status, const std::string& text);

// True when a project is open; otherwise the warning "No project is open". Refreshes the
// status line either way.
bool AppProjectOpenVerify(const ProjectSession& session, Diag& diag, const StatusPort& status);

// The folder of the open project's file, when it has one that exists (a new project, or the
// template, has none).
std::optional<std::string> AppProjectFolderGet(const ProjectSession& session, const Layout& layout, const Sys* sys);
// Where a chooser or a relative path starts: the project's folder, else the current directory.
std::string AppStartFolderGet(const ProjectSession& session, const Layout& layout, const Sys* sys);

// The default browse directory follows the path's directory (none: the program directory).
void AppBrowseDirDefaultSet(Layout& layout, const std::optional<std::string>& path = std::nullopt);
