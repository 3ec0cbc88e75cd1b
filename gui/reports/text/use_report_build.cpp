/*
 * Builds the use tree, then copies it into the report and collects its links. Include tool outputs
 * made beforehand are matched by their exact argument lists; other runs start the tool here.
 */
#include "reports/text/use_report_build.h"

#include <cstdio>
#include <filesystem>

#include "util/process.h"

// Index 2 gives "usebuild.pre2", so planned runs never share a file.
std::string UseToolOutputPath(const std::string& privateDir, std::size_t index) {
  return (std::filesystem::path(privateDir) / (kUseToolOutput + std::to_string(index))).string();
}

UseReportMade UseReportMake(const UseReportInput& in, const std::vector<std::optional<int>>& ran) {
  UseBuildContext ctx = in.build;
  ctx.project = &in.project;
  // The runs made beforehand, by their arguments: their outputs take the place of a new run.
  std::map<std::vector<std::string>, std::size_t> made;
  const auto planned = UseToolArgs(ctx);
  // ran[i] must belong to planned[i]; a plan entry beyond the end of ran gets a new run.
  for (std::size_t i = 0; i < planned.size() && i < ran.size(); ++i) made.emplace(planned[i], i);
  ctx.runIncludeTool = [&in, &made, &ran](const std::vector<std::string>& args, const std::string& outPath) {
    // An empty result counts as a failed start, with no second try. The rename consumes the
    // output, so it serves one request.
    if (auto it = made.find(args); it != made.end())
      return ran[it->second].has_value() &&
             std::rename(UseToolOutputPath(in.build.privateDir, it->second).c_str(), outPath.c_str()) == 0;
    std::vector<std::string> argv{in.tool};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessWaitUi quiet;
    quiet.intervalMs = 1;
    return UtilProcessWaitArgv(quiet, argv, {}, {.stdoutPath = outPath}).has_value();
  };
  UseReportMade out;
  out.tree = BuildUSE(ctx);
  if (!out.tree.ok) return out;
  out.copy = UseReportCopy(out.tree.usePath, in.reportPath, in.build.selectedFiles, in.build.platform, out.links);
  return out;
}
