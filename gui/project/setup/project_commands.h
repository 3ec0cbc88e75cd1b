// The user's project commands: New, Open, Save, Save As, Close, Exit and the Recent Projects
// entries, with the unsaved-changes questions, the template project written at Exit, the
// recent-projects list and the initial directory of the project file dialogs.
#pragma once

#include <optional>
#include <string>

struct SetupContext;

// The project counts as changed: its record differs from the saved copy, or its portability
// target selection differs from the one last opened, created or saved.
bool AppProjectUnsavedQuery(const SetupContext& ctx);

// The saved copy becomes the current record and target selection.
void AppProjectSettingsSave(const SetupContext& ctx);

void AppProjectHighLevelNew(const SetupContext& ctx);
// With a path (Recent Projects entries) opens it directly; without, the open dialog asks.
void AppProjectHighLevelOpen(const SetupContext& ctx,
                             const std::optional<std::string>& path = std::nullopt);
// Opens the project file at an absolute path; false when it was not opened.
bool AppProjectOpen(const SetupContext& ctx, const std::string& path);
// Save; true when the project is on disk afterwards (written, or unchanged and saved before).
bool AppProjectHighLevelSave(const SetupContext& ctx);
// Save As; true when the project was written.
bool AppProjectHighLevelSaveAs(const SetupContext& ctx);
void AppProjectHighLevelClose(const SetupContext& ctx);
void AppProjectClose(const SetupContext& ctx);
// Exit. Project > Exit, the exit key and the window's close button can be cancelled (Yes, No
// or Cancel when the project changed); a required exit, for the end of the desktop session,
// cannot.
void AppProjectHighLevelExit(const SetupContext& ctx, bool required);
// Writes the open project's settings, without its file list, to the template file.
void AppProjectTemplateSave(const SetupContext& ctx);

// The initial directory of the project file dialogs.
std::string AppProjectZpkDirInitialGet(const SetupContext& ctx);
// The path moves to the front of the recent list and the menu; the settings file is
// rewritten.
void AppRecentProjectsFront(const SetupContext& ctx, const std::string& path);
