// Routines of the running session that several subsystems use: the status line, the check
// that a project is open, and the default browse directory. They sit below the project
// commands, the file list and the later subsystems, so that none of these includes another.
// Each takes what it works on: the status line is the status port (util/ports.h), the one
// route to it; the open project is its session record.
#pragma once

#include <optional>
#include <string>

#include "project/project_session.h"
#include "util/diag.h"
#include "util/layout.h"
#include "util/ports.h"

class Sys;

// Shows the text on the status line: empty text means the default ("Ready" or "No project
// open").
void StatusShow(const StatusPort& status, const std::string& text = "");
// A passing notice on the status line (the port's notice; the plain text where the port has
// none).
void StatusNotice(const StatusPort& status, const std::string& text);

// True when a project is open; otherwise the warning "No project is open". Puts the status
// line back to its default either way.
bool AppProjectOpenVerify(const ProjectSession& session, Diag& diag, const StatusPort& status);

// The folder of the open project's file, when it has one that exists (a new project, or the
// template, has none). Without a system (none handed in) there is no folder.
std::optional<std::string> AppProjectFolderGet(const ProjectSession& session, const Layout& layout, Sys* sys);
// Where a chooser or a relative path starts: the project's folder, else the current directory.
std::string AppStartFolderGet(const ProjectSession& session, const Layout& layout, Sys* sys);

// The default browse directory (Layout::defdir) follows the path's directory (none: the
// program directory).
void AppBrowseDirDefaultSet(Layout& layout, const std::optional<std::string>& path = std::nullopt);

// Bridges for the routines that still take the application object (the project commands,
// the file list, the reports and the run): each hands the members it needs to the routine
// above of the same purpose. They go when their last caller takes a context.
struct App;
void AppSetupStatus(App& app, const std::string& text = "");
void AppSetupStatusNotice(App& app, const std::string& text);
bool AppProjectOpenVerify(App& app);
std::optional<std::string> AppProjectFolderGet(App& app);
std::string AppStartFolderGet(App& app);
void AppBrowseDirDefaultSet(App& app, const std::optional<std::string>& path = std::nullopt);
