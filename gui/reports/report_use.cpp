// The use hierarchy's report file, written from the tree file at the end of a run.
#include "app.h"
#include "reports/report_store.h"
#include "reports/text/use_hierarchy.h"
#include "util/diag.h"
#include "util/process.h"

void AppReportUseWrite(App& app, const std::string& usePath, const std::vector<std::string>& runFiles) {
  ReportState& r = app.reports;
  std::string reportPath = r.RptBase + "." + r.ReportExten["REPORT_USE"];
  UseCopyResult result = UseReportCopy(usePath, reportPath, runFiles, app.layout.platform, r.useLinks);
  if (!result.ok) UtilFatalError(result.fatal);
}

void AppReportUseBuild(App& app, const std::vector<std::string>& runFiles, const std::vector<std::string>& origFiles,
                       const std::vector<std::string>& incinfo) {
  UseBuildContext ctx;
  ctx.project = &app.project.Project;
  ctx.selectedFiles = runFiles;
  ctx.origFiles = origFiles;
  ctx.incinfo = incinfo;
  ctx.privateDir = app.layout.ReportTmpDir;
  ctx.platform = app.layout.platform;
  const std::string tool = app.layout.SysBinDir + app.layout.slash + "qzfs1";
  ctx.runIncludeTool = [tool](const std::vector<std::string>& args, const std::string& outPath) {
    std::vector<std::string> argv{tool};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessWaitUi quiet;
    quiet.intervalMs = 1;
    return UtilProcessWaitArgv(quiet, argv, {}, {.stdoutPath = outPath}).has_value();
  };
  ctx.status = [&app](const std::string& text) {
    if (app.window.status) app.window.status(text);
  };
  const UseBuildResult built = BuildUSE(ctx);
  if (!built.ok) UtilFatalError(built.error);
  AppReportUseWrite(app, built.usePath, runFiles);
}
