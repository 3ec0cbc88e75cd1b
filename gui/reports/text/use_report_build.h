// A run's use hierarchy from values to its report, as the window's run and the batch check
// both make it: BuildUSE, then the tree file copied to the report's file. No toolkit and no
// application state: it runs on a worker thread while the window waits (the rule for threads
// is stated in reports/report_job.h).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "reports/text/use_hierarchy.h"

// What a run's use hierarchy is made from, as values: the build's context over the run's
// files (the selected files), the user's own files (`origFiles`) and the include tool's items
// (`incinfo`) in the private report directory, a copy of the project record, the install's
// include tool and the use report's file. Taken on the main thread.
struct UseReportInput {
  UseBuildContext build;  // its project pointer is set to `project` where the job runs
  std::map<std::string, std::string> project;
  std::string tool;
  std::string reportPath;
};
// The tree, the report copied from it and the report's link list, not yet taken by anyone.
struct UseReportMade {
  UseBuildResult tree;
  UseCopyResult copy;
  std::vector<UseLinkEntry> links;
};
// The output file in the private directory of the include tool's run `index` of the runs
// made before the build (beside the analyzer).
std::string UseToolOutputPath(const std::string& privateDir, std::size_t index);
// BuildUSE, then the tree file copied without its places to the use report's file
// (UseReportCopy; the run's files resolve the places' files). The include tool's runs that
// have a status in `ran` were made beforehand, their outputs at UseToolOutputPath (nullopt:
// it could not be started); the others are made here, the include tool started without a
// shell. It works on its input alone and shows nothing.
UseReportMade UseReportMake(const UseReportInput& in, const std::vector<std::optional<int>>& ran);
