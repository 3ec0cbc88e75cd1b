// File > Add Folder...: the folder chooser, the dialog with the count of Fortran sources by
// extension and the exclude patterns, and the adding of the sources found (selected, so that
// the next Go runs them). The walk itself is project/folder_walk.h.
#pragma once

#include <string>

struct FileListContext;

void AppFileListHighLevelAddFolder(const FileListContext& ctx);

// The dialog before adding: title "Add Folder", the folder and the counts, the exclude
// patterns in a text box; buttons "Add" and "Cancel". Returns the patterns' text, or nothing
// when cancelled.
struct FolderAskAnswer {
  bool add = false;
  std::string excludeText;
};
FolderAskAnswer AppFileListFolderAsk(const FileListContext& ctx, const std::string& folder, const std::string& counts);
