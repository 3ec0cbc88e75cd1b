// The source file list in the main window: the list box, its balloon, and the File commands
// (add through the chooser, remove after confirmation, select all or none), and the selected
// files handed to a run after each is checked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct App;
struct FileList;

void AppFileListWindowClear(App& app);
void AppFileListWindowRefresh(App& app);
// Background of the list box: white while a project is open, gray otherwise.
void AppFileListLook(App& app, bool projectOpen);
void AppFileListSelectAllRows(App& app);

// Normalises and adds each path (a dialog for each bad one), then syncs FILE_LIST. Does not
// refresh the list box. Returns the stored paths of the paths added.
std::vector<std::string> AppFileListAdd(App& app, const std::vector<std::string>& paths);
// How every command that puts files into the list (Add File, and later Add Folder and an
// import) adds them: AppFileListAdd, then the list box refreshed with the added files
// selected beside the rows that were selected before, so that the next Go runs them.
// Returns the growth of the list.
std::size_t AppFileListAddSelected(App& app, const std::vector<std::string>& paths);
// The selected stored paths as they are, and the selection set to the rows of the given paths.
std::vector<std::string> AppFileListSelectionGet(App& app);
void AppFileListSelectionSet(App& app, const std::vector<std::string>& paths);
// The selected stored paths after checking each file, or the single marker "quit".
std::vector<std::string> AppFileListSelectedGet(App& app);
// The selected stored paths that pass the same check, leaving out the others without a
// question: the report markup's candidates, after the run has asked about them once.
std::vector<std::string> AppFileListSelectedUsable(App& app);

void AppFileListHighLevelSelectAll(App& app);
void AppFileListHighLevelSelectNone(App& app);
void AppFileListHighLevelAdd(App& app);
void AppFileListHighLevelRemove(App& app);

// The check of the selected files before a run: each path is checked; a problem is put as
// the skipping question, and any reply but "OK" gives the marker "quit".
std::vector<std::string> FileListSelectedCheck(
    const std::vector<std::string>& paths,
    const std::function<std::string(const std::string& path)>& check,
    const std::function<std::string(const std::string& question)>& ask);
