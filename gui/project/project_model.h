// Set-up and default load of the project record, and the checkbox key of a project key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// True when some key of the record is missing from SavedProj or differs there; for FILE_LIST
// the mirror of the file list itself is compared.
bool AppProjectChangedQuery(const ProjectStore& s);

// The settings whose values differ between two records (a key missing from one counts as
// empty there), the file list left out, by the names the project file gives them
// ("Cross-reference", "preprocessor path"; the key itself when it has none).
std::vector<std::string> ProjectSettingsChanged(const ProjectRecord& before, const ProjectRecord& after);

// Counts an analysis run as a change / marks a freshly read project as unchanged.
void AppProjectExternalChangeSet(ProjectStore& s);
void AppProjectExternalChangeClear(ProjectStore& s);
