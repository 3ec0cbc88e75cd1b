// The application object's bridges to the routines of the running session that several
// subsystems use (project/session_routines.h: the status line, the check that a project is
// open, the project's folder and the default browse directory), for the callers that still
// take the application object.
#pragma once

#include <optional>
#include <string>

#include "project/session_routines.h"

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
