// The project file (.zpk): reading any bytes into the project record, and writing the record
// in the one format the program knows. A plain file list (.lst) is read as a project too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "project/project_store.h"
#include "project/settings_state.h"

struct Diag;

// Reads the project file or ".lst" file list at an absolute path into the record, its relative
// paths taken in the file's folder. False after an error dialog. The record is reset to the
// defaults first.
bool AppProjectRead(ProjectStore& p, SettingsState& s, Diag& d, const std::string& path);

// Reads the bytes of a project file (or of a ".lst" file list when fileList) into the record.
// Relative paths of sources, include folders and the preprocessor are taken in `folder`, the
// project file's folder (kept as they are when it is empty). Empty on success, else the text
// of the error dialog.
std::string ProjectBytesRead(ProjectStore& p, SettingsState& s, std::string bytes, bool fileList,
                             std::string_view folder = {});

// Interprets the prepared text of a project file of format BRASK_020301. Always true.
bool BRASK_ProjectRead_BRASK_020301(ProjectStore& p, SettingsState& s, std::string_view text,
                                    std::string_view folder = {});

// The format code of prepared text (upper case): the first "Format = CODE", ignoring case.
std::optional<std::string> ProjectFormatCodeFind(std::string_view prepared);

// The product tag of a format code: its leading run of upper-case letters and digits.
std::string ProjectFormatProductTag(std::string_view code);

// Writes the record to an absolute path. False after an error dialog; the record is unchanged.
bool AppProjectWrite(ProjectStore& p, Diag& d, const std::string& path);
bool BRASK_ProjectWrite(ProjectStore& p, Diag& d, const std::string& path,
                        bool SavingTemplate = false);

// The text of the project file for the record, with LF line ends. The template leaves the
// "[project files]" section empty. Panics on a record the format cannot hold.
std::string ProjectFileCompose(const ProjectStore& p, bool SavingTemplate);

// A list value as its block of lines: one entry per line, quotes dropped, "None" when empty.
std::string AppListToBlock(const ProjectStore& p, std::string_view key);
