// The open project as the project commands see it (open flag, name, file, new-project
// counter, the directory of the project dialogs) and the pure rules of those commands: new
// names, the change test, the recent-projects list and the initial directory of the dialogs.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"
#include "util/layout.h"

struct ProjectSession {
  bool ProjIsOpen = false;
  std::string ProjectName;
  std::string ProjFilePath;
  long ProjCounter = 1;
  // Directory of the project file last chosen in Open or Save As during this run.
  std::string DefaultZPK_Dir;
  // The portability target selection as last opened, created or saved: a changed selection
  // counts as a change of the project, so that Save saves it.
  std::vector<std::string> SavedTargets;
};

// The project's name from its file's path: the file name without the project extension
// (".zpk", or ".lst" of a file list, in any letter case); other periods stay, so "v1.2.zpk"
// and "v1.3.zpk" name two projects.
std::string ProjectNameFromPath(std::string_view path, Platform p);

// The name the window's title shows: "(new)" for the template project that start-up opens
// (its file name means nothing to the user), else the project's name.
std::string ProjectTitleName(const ProjectSession& s, const std::string& templateFile);

// "project" followed by the counter; the counter then grows by one.
std::string AppProjectNewNameGet(ProjectSession& s);

// Moves the path to the front of the recent list (removing it where it stood).
void RecentProjectsFront(std::vector<std::string>& recent, const std::string& path);
// Removes the path from the recent list; true when it was there.
bool RecentProjectsRemove(std::vector<std::string>& recent, const std::string& path);

// The initial file name of the Save As dialog: the project name, or empty when it contains
// "template" (any case); on Unix ".zpk" is appended.
std::string ProjectSaveAsInitialName(std::string_view projectName, Platform p);

// The answer of a project dialog without its last component (the text before the last "/"
// or "\"); empty when it has none.
std::string ProjectDialogDirGet(std::string_view answer);

// What the initial-directory rule needs to know about directories.
struct ZpkDirChecks {
  std::function<bool(const std::string&)> isDirectory;
  std::function<bool(const std::string&)> readWrite;  // readable and writable
};

// The initial directory of the project dialogs: the "default ZPK-file directory" setting
// when it passes its checks (else the warning through `warn` and the next candidate), then
// DefaultZPK_Dir when usable, then the default browse directory.
std::string ZpkDirInitialChoose(const std::optional<std::string>& setting,
                                const std::string& defaultZpkDir, const std::string& defdir,
                                const std::string& settingsPath, Platform p,
                                const ZpkDirChecks& checks,
                                const std::function<void(const std::string&)>& warn);

// The warning text for a bad "default ZPK-file directory" setting.
std::string ZpkDirWarningText(std::string_view value, std::string_view reason,
                              std::string_view settingsPath);

// The folder of the open project's file, when it has one that is a directory (a new project,
// or the template, has none).
std::optional<std::string> ProjectFolderGet(const ProjectSession& s, const std::string& templateFile,
                                            const std::function<bool(const std::string&)>& isDirectory);
// Where a chooser or a relative path starts: the project's folder, else the current directory.
std::string ProjectStartFolderGet(const std::optional<std::string>& projectFolder);
// The default browse directory follows the path's directory (none: the program directory).
void ProjectBrowseDirDefaultSet(Layout& layout, const std::optional<std::string>& path);
