// A use hierarchy from the run's values to its report, the part that the window's run and the
// batch check share: BuildUSE, then the tree file copied to the report's file. No toolkit and
// no application state: it may run on a worker thread.
#pragma once

#include <string>
#include <vector>

#include "reports/text/use_hierarchy.h"

// The tree, the report copied from it and the report's link list.
struct UseReportMade {
  UseBuildResult tree;
  UseCopyResult copy;
  std::vector<UseLinkEntry> links;
};
// BuildUSE over the context, then, when the tree is there, UseReportCopy to reportPath (the
// context's run files resolve the places' files).
UseReportMade UseReportBuild(const UseBuildContext& ctx, const std::string& reportPath);
// The include tool started without a shell with these arguments, its standard output to
// outPath, waited for quietly: BuildUSE's runIncludeTool for a run made on the spot. False
// when it could not be started.
bool UseIncludeToolRun(const std::string& tool, const std::vector<std::string>& args, const std::string& outPath);
