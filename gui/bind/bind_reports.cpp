#include "app.h"
#include "bind/bind.h"
#include "project/project_model.h"
#include "util/checks.h"
#include "profile/brask_reports.h"
#include "widgets/frame.h"
#include "widgets/tab_data.h"
#include "widgets/text_view.h"

namespace {

bool ReportEnabled(App& app, const ReportEntry& report) {
  return report.box.empty() || CheckboxValueGet(app.project, report.box) == "1";
}

}  // namespace

void AppReportWindowBind(App& app) {
  ProjectReportSlots& r = app.setup.session.reports;
  if (!r.windowStateUpdate)
    r.windowStateUpdate = [&app] {
      if (app.kit.reportNotebook.empty()) return;
      for (const ReportEntry& report : ReportCatalogueOrdered())
        GuiTabDataPageControl(app.kit, app.setup.session.ProjIsOpen && ReportEnabled(app, report),
                              {report.key});
      UtilHook(app.window.reportWindowUpdateHook);
    };
  if (!r.clearAll)
    r.clearAll = [&app] {
      for (const auto& [key, view] : app.mainWindow.reportViewports) GuiTextSet(app.kit, view, "");
    };
  if (!r.backgroundSetAll)
    r.backgroundSetAll = [&app](const std::string& colour) {
      for (const auto& [key, view] : app.mainWindow.reportViewports)
        GuiFrameBackgroundSet(app.kit, view, colour);
    };
  if (!r.colorUpdate)
    r.colorUpdate = [&app] {
      GuiTabDataColorSetAll(app.kit, app.project.Project["DATA_ENTRY_REPORT_COLOR"]);
    };
  MainQuerySlots& q = app.mainWindow.queries;
  if (!q.reportEnabled)
    q.reportEnabled = [&app](const std::string& key) {
      for (const ReportEntry& report : ReportCatalogueOrdered())
        if (report.key == key) return ReportEnabled(app, report);
      return true;
    };
}

