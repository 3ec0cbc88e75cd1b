// The use hierarchy of a run: the include tool's runs it needs, which the run starts beside
// the analyzer, the tree and report made from their outputs, and the store's taking of them.
#include <cstdio>
#include <filesystem>
#include <map>

#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/text/use_hierarchy.h"
#include "reports/text/use_report_build.h"
#include "util/diag.h"
#include "util/process.h"

namespace {

UseBuildContext UseContext(const ReportContext& ctx, const std::vector<std::string>& runFiles, const std::vector<std::string>& origFiles,
                           const std::vector<std::string>& incinfo) {
  UseBuildContext use;
  use.project = &ctx.project.Project;
  use.selectedFiles = runFiles;
  use.origFiles = origFiles;
  use.incinfo = incinfo;
  use.privateDir = ctx.layout.ReportTmpDir;
  use.platform = ctx.layout.platform;
  return use;
}

std::string UseToolProgram(const Layout& layout) { return layout.SysBinDir + layout.slash + "qzfs1"; }

// The output of the include tool's run `index` in the private directory, made before the build.
std::string UseToolOutputPath(const std::string& privateDir, std::size_t index) {
  return (std::filesystem::path(privateDir) / (kUseToolOutput + std::to_string(index))).string();
}

}  // namespace

std::vector<ProcessRun> AppReportUseToolRuns(const ReportContext& ctx, const std::vector<std::string>& runFiles,
                                             const std::vector<std::string>& origFiles,
                                             const std::vector<std::string>& incinfo) {
  std::vector<ProcessRun> runs;
  for (const auto& args : UseToolArgs(UseContext(ctx, runFiles, origFiles, incinfo))) {
    std::vector<std::string> argv{UseToolProgram(ctx.layout)};
    argv.insert(argv.end(), args.begin(), args.end());
    runs.push_back({argv, {.stdoutPath = UseToolOutputPath(ctx.layout.ReportTmpDir, runs.size())}});
  }
  return runs;
}

UseReportInput AppReportUseInput(const ReportContext& ctx, const std::vector<std::string>& runFiles,
                                 const std::vector<std::string>& origFiles, const std::vector<std::string>& incinfo) {
  UseReportInput in;
  in.project = ctx.project.Project;
  in.build = UseContext(ctx, runFiles, origFiles, incinfo);
  in.build.project = nullptr;  // the input's own copy, pointed at where the job runs
  in.tool = UseToolProgram(ctx.layout);
  const ReportState& r = ctx.reports;
  in.reportPath = r.RptBase + "." + r[ReportId::Use].exten;
  return in;
}

UseReportMade UseReportMake(const UseReportInput& in, const std::vector<std::optional<int>>& ran) {
  UseBuildContext ctx = in.build;
  ctx.project = &in.project;
  // The runs made beforehand, by their arguments: their outputs take the place of a new run.
  std::map<std::vector<std::string>, std::size_t> made;
  const auto planned = UseToolArgs(ctx);
  for (std::size_t i = 0; i < planned.size() && i < ran.size(); ++i) made.emplace(planned[i], i);
  ctx.runIncludeTool = [&in, &made, &ran](const std::vector<std::string>& args, const std::string& outPath) {
    if (auto it = made.find(args); it != made.end())
      return ran[it->second].has_value() &&
             std::rename(UseToolOutputPath(in.build.privateDir, it->second).c_str(), outPath.c_str()) == 0;
    return UseIncludeToolRun(in.tool, args, outPath);
  };
  return UseReportBuild(ctx, in.reportPath);
}

void AppReportUseTake(const ReportContext& ctx, UseReportMade made) {
  if (!made.tree.ok) UtilFatalError(made.tree.error);
  if (!made.copy.ok) UtilFatalError(made.copy.fatal);
  ctx.reports.useLinks = std::move(made.links);
}
