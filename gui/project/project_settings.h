// The project's settings: the record in ProjectStore::Project is their one copy, and every
// change of it goes through these routines, which tell the store's notice what changed (the
// setup screen then shows it in the key's control). So no caller has to refresh the screen
// after a change, and the screen's Tk variables are only views of the record. Reading stays a
// plain lookup in the record. No toolkit here.
#pragma once

#include <string>

#include "project/project_store.h"

// The key takes the value; the notice hears of it when the value is new.
void ProjectSettingSet(ProjectStore& s, const std::string& key, const std::string& value);
// Every key of the record given takes its value there (ProjectSettingSet for each): how a rule
// that works on a copy of the record (a correction, the editor choice) has its result applied.
void ProjectSettingsApply(ProjectStore& s, const ProjectRecord& record);
// Many keys changed at once (defaults loaded, a project read): the notice hears of the record.
void ProjectSettingsReplaced(const ProjectStore& s);
