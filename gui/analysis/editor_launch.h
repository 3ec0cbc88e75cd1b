// Opening a source file at a line: in the project's external editor, else the editor the user
// already has (project/editor_auto.h), else the built-in source view. The provider of the
// location port (util/ports.h). The editor's templates and paths are util/process.h's rules.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "project/project_store.h"
#include "project/settings_state.h"
#include "util/diag.h"
#include "util/layout.h"
#include "util/sys.h"
#include "widgets/kit_state.h"

// What the editor launch works on: the project record (its editor, the editor's directory),
// the settings (the editor catalogue, the xterm note's "Don't show again"), the kit (that
// note), the layout, the diagnostics, the system (the editor the user has) and the source
// view's opening (empty: there is none).
struct EditorContext {
  const ProjectRecord& project;
  SettingsState& settings;
  KitState& kit;
  const Layout& layout;
  Diag& diag;
  const Sys& sys;
  const std::function<void(const std::string& file, const std::string& line)>& sourceViewOpen;
};

// True when the project names an editor (not "None").
bool AppEditorChosen(const ProjectRecord& project);
// True when a file would open in an external editor: the project's, or with "None" the editor
// the user already has.
bool AppEditorAvailable(const EditorContext& ctx);
// Starts the project's editor, or with "None" the editor the user already has, at the file
// and line; false when there is neither (nothing is shown then). Dialogs for a missing
// executable or a refused file; the xterm note with "Don't show again".
bool AppEditorLineLaunch(const EditorContext& ctx, const std::string& file, const std::optional<std::string>& line);
// Opens the file at the line in the editor (AppEditorLineLaunch), else in the built-in source
// view; without either, the warning that no editor is selected.
void UtilProcessEditorLineOpen(const EditorContext& ctx, const std::string& file,
                               const std::optional<std::string>& line = std::nullopt);
