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

void AppReportUseTake(const ReportContext& ctx, UseReportMade made) {
  if (!made.tree.ok) UtilFatalError(made.tree.error);
  if (!made.copy.ok) UtilFatalError(made.copy.fatal);
  ctx.reports.useLinks = std::move(made.links);
}
