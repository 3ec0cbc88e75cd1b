// Set-up and default load of the project record, and the checkbox key of a project key.
#pragma once

#include <string>
#include <string_view>

#include "project/project_store.h"
#include "util/constants.h"  // BOXTAG, RADIOTAG

// The checkbox key of a checkbox project key: the part after the last "_BOX_"
// (OPT_BOX_XREF_TABULAR gives XREF_TABULAR). Panics when there is no such part made of
// upper-case letters, digits and underscores.
std::string AppProjectKeyToCheckboxKey(std::string_view key);

// Fills the record from the profile defaults, builds the checkbox key maps, empties the
// checkbox registry and the file list, and takes the default and saved copies.
void AppProjectInit(ProjectStore& s);

// Resets every key of DefaultSettings to its default (keys only the record has keep their
// values), empties the file list, re-applies the checkbox dependencies and resets the
// portability target list.
void AppProjectDefaultLoad(ProjectStore& s);

// Clears the portability target selection and enables the list when Portability is on.
void BRASK_DefaultLoadMisc(ProjectStore& s);

// True when some key of the record is missing from SavedProj or differs there.
bool AppProjectChangedQuery(const ProjectStore& s);

// Counts an analysis run as a change / marks a freshly read project as unchanged.
void AppProjectExternalChangeSet(ProjectStore& s);
void AppProjectExternalChangeClear(ProjectStore& s);
