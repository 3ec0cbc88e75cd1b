// Where the batch check may write: the output folder and the SARIF log's file, refused before
// anything is written when they cannot be used or would replace a file that the program did
// not write (the project file, a source, a report of this check, a user's own file).
#pragma once

#include <string>
#include <vector>

// Why the folder cannot take the check's files (missing, not a folder, not writable); empty
// when it can. `what` names it in the reason ("the output folder").
std::string CheckFolderProblem(const std::string& what, const std::string& dir);

// Why the SARIF log cannot go to `path` before the run: its folder, or a folder at the path.
std::string CheckSarifPlaceProblem(const std::string& path);

// Why the SARIF log must not replace what is at `path`: the project file, one of the project's
// sources, one of the check's report files (`reports`), or a file that is not an empty file or
// a SARIF log of the analyzer. Paths are compared as the file system resolves them.
std::string CheckSarifTargetProblem(const std::string& path, const std::string& project,
                                    const std::vector<std::string>& sources, const std::vector<std::string>& reports);

// Whether the text begins as the SARIF log that the analyzer writes.
bool CheckSarifLogQuery(const std::string& head);
