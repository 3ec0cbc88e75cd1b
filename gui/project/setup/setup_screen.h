// The setup screen: a notebook of four tabs ("Lint Options", "Source Config", "Report
// Options", "Misc Options") whose controls are bound to the project record, the portability
// target list, the editor controls and the editor locator.
#pragma once

#include <string>

#include "project/project_store.h"
#include "project/settings_state.h"

struct SetupContext;

// Builds the screen into the frame; once, at start-up.
void BRASK_SetupScreenAdd(const SetupContext& ctx, const std::string& frame);
void AppSetupScreenAdd(const SetupContext& ctx, const std::string& frame);

// The choices of the drop-downs.
std::vector<std::string> SetupLanguageChoices();
std::vector<std::string> SetupDialectChoices();
std::vector<std::string> SetupSourceFormatChoices();

// A new choice in "External Editor:": for an editor the location takes the editor's default
// directory when it is empty; for "None" the location is emptied.
void EditorChoiceApply(ProjectRecord& record, const EditorCatalogue& editors);
// The rule above on the project's settings (ProjectSettingsApply: the screen follows).
void EditorChoiceSettle(ProjectStore& project, const EditorCatalogue& editors);
// The handler of the drop-down: the editor controls, then the report reload.
void AppEditorChoiceHandler(const SetupContext& ctx);

// The command of the editor's "Locate...": the editor locator, then the controls follow.
void AppEditorLocate(const SetupContext& ctx);
