#include "reports/text/use_report_build.h"

#include "util/process.h"

UseReportMade UseReportBuild(const UseBuildContext& ctx, const std::string& reportPath) {
  UseReportMade out;
  out.tree = BuildUSE(ctx);
  if (!out.tree.ok) return out;
  out.copy = UseReportCopy(out.tree.usePath, reportPath, ctx.selectedFiles, ctx.platform, out.links);
  return out;
}

bool UseIncludeToolRun(const std::string& tool, const std::vector<std::string>& args, const std::string& outPath) {
  std::vector<std::string> argv{tool};
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessWaitUi quiet;
  quiet.intervalMs = 1;
  return UtilProcessWaitArgv(quiet, argv, {}, {.stdoutPath = outPath}).has_value();
}
