// The report store's markup hooks are the markup library's load hooks.
#include "app.h"
#include "reports/report_binding.h"
#include "reports/text/report_markup.h"

void AppReportBind(App& app) {
  ReportMarkupHooks& hooks = app.reports.hooks;
  hooks.postText = BRASK_ReportPostText;
  hooks.includeRewrite = IncludeTreeRewrite;
  hooks.postWin = BRASK_ReportPostWin;
  AppReportStoreBind(app);
}
