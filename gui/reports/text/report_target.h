// Which file a report save may replace, as a rule on values: a save never writes over a
// file that the program did not write. The batch check decides with it; the report store's
// guard (report_guard.cpp) uses its parts and adds its record of the files it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The path as the file system resolves it, for comparing two names of one file.
std::filesystem::path ReportPathResolved(const std::filesystem::path& path);
// Whether the path names one of the sources, as the file system resolves them.
bool ReportPathIsSource(const std::string& path, const std::vector<std::string>& sources);
// The beginning of a file that the recognition of a saved report reads.
std::string ReportFileHead(const std::string& path);

// True when there is no file at path, or it is no source of the project (`sources`, compared
// as the file system resolves them) and it is empty or begins as the report of `key` that the
// program saves (ReportSavedQuery).
bool ReportTargetReplaceable(const std::string& key, const std::string& path, const std::vector<std::string>& sources);
