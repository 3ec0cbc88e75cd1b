// The source file list in the main window: the list box, its balloon, and the File commands
// (add through the chooser, remove after confirmation, select all or none), and the selected
// files handed to a run after each is checked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "util/ports.h"

struct FileListContext;

void AppFileListWindowClear(const FileListContext& ctx);
void AppFileListWindowRefresh(const FileListContext& ctx);
// Background of the list box: white while a project is open, gray otherwise.
void AppFileListLook(const FileListContext& ctx, bool projectOpen);
void AppFileListSelectAllRows(const FileListContext& ctx);

// Normalises and adds each path (a dialog for each bad one). Does not refresh the list box. Returns the stored paths of the paths added.
std::vector<std::string> AppFileListAdd(const FileListContext& ctx, const std::vector<std::string>& paths);
// How every command that puts files into the list (Add File, and later Add Folder and an
// import) adds them: AppFileListAdd, then the list box refreshed with the added files
// selected beside the rows that were selected before, so that the next Go runs them.
// Returns the growth of the list.
std::size_t AppFileListAddSelected(const FileListContext& ctx, const std::vector<std::string>& paths);
// The selected stored paths as they are, and the selection set to the rows of the given paths.
std::vector<std::string> AppFileListSelectionGet(const FileListContext& ctx);
void AppFileListSelectionSet(const FileListContext& ctx, const std::vector<std::string>& paths);
// The selected stored paths after checking each file, or the single marker "quit".
std::vector<std::string> AppFileListSelectedGet(const FileListContext& ctx);
// The selected stored paths that pass the same check, leaving out the others without a
// question: the report markup's candidates, after the run has asked about them once.
std::vector<std::string> AppFileListSelectedUsable(const FileListContext& ctx);

// The file selection port, which the file list provides to the reports and the run; each use
// works on the context that `context` makes then.
FileSelectionPort AppFileListSelectionPort(std::function<FileListContext()> context);

void AppFileListHighLevelSelectAll(const FileListContext& ctx);
void AppFileListHighLevelSelectNone(const FileListContext& ctx);
void AppFileListHighLevelAdd(const FileListContext& ctx);
void AppFileListHighLevelRemove(const FileListContext& ctx);

// The check of the selected files before a run: each path is checked; a problem is put as
// the skipping question, and any reply but "OK" gives the marker "quit".
std::vector<std::string> FileListSelectedCheck(
    const std::vector<std::string>& paths,
    const std::function<std::string(const std::string& path)>& check,
    const std::function<std::string(const std::string& question)>& ask);
