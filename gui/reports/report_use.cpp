// The use hierarchy's report file, written from the tree file at the end of a run.
#include "app.h"
#include "reports/report_store.h"
#include "reports/text/use_hierarchy.h"
#include "util/diag.h"

void AppReportUseWrite(App& app, const std::string& usePath, const std::vector<std::string>& runFiles) {
  ReportState& r = app.reports;
  std::string reportPath = r.RptBase + "." + r.ReportExten["REPORT_USE"];
  UseCopyResult result = UseReportCopy(usePath, reportPath, runFiles, app.layout.platform, r.useLinks);
  if (!result.ok) UtilFatalError(result.fatal);
}
