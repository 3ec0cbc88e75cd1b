// Which file a report save may replace, as a rule on values: a save never writes over a
// file that the program did not write. The batch check decides with it; the report store's
// guard (report_guard.cpp) adds its record of the files it wrote this session.
#pragma once

#include <string>
#include <vector>

// True when there is no file at path, or it is no source of the project (`sources`, compared
// as the file system resolves them) and it is empty or begins as the report of `key` that the
// program saves (ReportSavedQuery).
bool ReportTargetReplaceable(const std::string& key, const std::string& path, const std::vector<std::string>& sources);
