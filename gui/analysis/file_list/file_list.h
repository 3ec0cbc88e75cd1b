// The source file list of the open project: a map from stored path to display name (the one
// copy of the list: the project key FILE_LIST is taken from it when the project is written), shown in the main window's list box with a balloon
// that shows the full path of the row under the pointer.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"
#include "project/project_store.h"  // kFileListSeparator

// What the list needs from the system, replaceable in tests.
struct FileListSysSlots {
  // A file or directory of that name exists.
  std::function<bool(const std::string& path)> exists;
  // Windows: the short (blank-free) form of a path, as the install's short-name tool prints
  // it; empty when the tool prints nothing.
  std::function<std::string(const std::string& path)> shortName;
  // The same with the tool's strict option (for directories that hold a "+").
  std::function<std::string(const std::string& path)> shortNameStrict;
};

struct FileList {
  // Stored path to display name; std::map keeps ascending character-code order.
  std::map<std::string, std::string> entries;
  // The stored paths in list-box row order, for the balloon that follows the pointer.
  std::vector<std::string> balloonList;
  // Memory of the Unix chooser since the program started.
  std::string lastFilter;
  std::string lastDir;
  // Tk path of the list box (set by the main window when it builds the file-list frame).
  std::string listbox;
  bool balloonFollowing = false;  // the pointer-following balloon is bound to the list box
  Platform platform = kHostPlatform;
  std::string PF;  // Windows: the short program-files directory
  FileListSysSlots sys;
};

// The Windows form of a path to add: "/" turned into "\", a leading "X:\Program Files" or
// "X:\Program Files (x86)" (any case) replaced by PF, all in lower case.
std::string FileListPathWindowsForm(std::string_view path, std::string_view pf);

// The display name of a stored path: itself up to MAXFNLEN characters, else "..." and its
// last MAXFNLEN characters.
std::string FileListDisplayName(std::string_view stored);

// Sets the display name of every path of the list: FileListDisplayName, except that a
// clipped name that another path of the list would get too keeps as much more of its path
// as makes it unique (then the whole path, when even that is the end of another path), so
// that a name in a report leads back to one file.
void FileListDisplayNamesSet(FileList& fl);

// The stored paths joined by kFileListSeparator in ascending order.
std::string FileListMirror(const FileList& fl);

// Every stored path in list order.
std::vector<std::string> FileListPaths(const FileList& fl);
// The stored paths of the given list-box rows (rows outside the list are ignored).
std::vector<std::string> FileListRowsToPaths(const FileList& fl, const std::vector<int>& rows);
// The list-box rows of the given stored paths (paths not in the list are ignored).
std::vector<int> FileListPathsToRows(const FileList& fl, const std::vector<std::string>& paths);

// The row nearest to a pointer position for the balloon: the stored path of that row when
// the pointer lies within the row's height, else empty.
std::string FileListBalloonText(const FileList& fl, int nearestRow, int rowTop, int rowHeight,
                                int pointerY);

// The question asked before a run for a selected file that fails its check: "Skipping ", the
// problem's first word and ":", the file's path on a line of its own (so that the user knows
// which file), the rest of the problem and ".", then "Continue?".
std::string FileListSkipQuestion(std::string_view problem, std::string_view path);

// Status texts of adding and removing.
std::string FileListAddedStatus(std::size_t n);
std::string FileListRemovedStatus(std::string_view projectName, std::size_t n);

// Unix chooser memory after files were chosen: the filter "*." and the extension of the
// first file ("*.f90" without a dot), and that file's directory (or the current one when it
// is not a directory).
void FileListChooserRemember(FileList& fl, const std::string& firstChosen,
                             const std::string& cwd);
// The filter and directory the Unix chooser starts with.
std::string FileListChooserFilter(const FileList& fl, const std::string& settingsFilter);
std::string FileListChooserDir(const FileList& fl, const std::string& cwd);

// The Add File chooser's types: "Fortran sources" (every Fortran source extension), "Free
// form", "Fixed form", then the remembered or configured filter when it is none of those
// extensions' patterns (say "*.inc"), then "All Files". A type of several patterns is given
// as one pair per pattern under the same description, which the chooser shows as one type.
std::vector<std::pair<std::string, std::string>> FileListChooserTypes(const std::string& filter);

// The status text of Add Folder.
std::string FileListFolderAddedStatus(std::size_t added, std::size_t known, std::size_t unreadable);

// The start directory of the chooser made from the default browse directory: backslashes
// turned into "/" and one trailing "/" removed unless it is the only character.
std::string FileListChooserStartDir(std::string_view defdir);

// The length of the list, and the list emptied.
std::size_t AppFileListLengthGet(const FileList& fl);
void AppFileListReset(FileList& fl);

// Reports a path that cannot be added: title and message of the dialog.
using FileListReport = std::function<void(const std::string& title, const std::string& text)>;

// Normalises and adds each path, reporting and skipping bad ones. Returns the stored paths of
// the paths added (also those already in the list), in the order given.
std::vector<std::string> FileListAddPaths(FileList& fl, const std::vector<std::string>& paths,
                                          const FileListReport& report);

// Removes the given stored paths.
void FileListRemovePaths(FileList& fl, const std::vector<std::string>& paths);
