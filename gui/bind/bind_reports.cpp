#include <map>
#include <optional>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/source_view_open.h"
#include "util/process.h"
#include "reports/text/report_markup.h"

namespace {

void MainWindowBind(App& app) {
  MainWindowState& mw = app.mainWindow;
  mw.startup.reportInit = [&app] { AppReportInit(app); };
  mw.startup.reportViewsCreate = [&app] {
    AppReportWindowViewportCreate(AppReportContext(app), app.mainWindow.reportViewports);
    AppReportSourceMenuCreate(app);
  };
  MainCommandSlots& c = mw.commands;
  c.reportSave = [&app](const std::string& key) { AppReportHighLevelSave(app, key); };
  c.reportSaveAs = [&app](const std::string& key) { AppReportHighLevelSaveAs(app, key); };
  c.reportPrint = [&app](const std::string& key) { AppReportHighLevelPrint(app, key); };
  c.reportSaveAll = [&app] { AppReportHighLevelSaveAll(app); };
  c.reportSaveAllAs = [&app] { AppReportHighLevelSaveAllAs(app); };
  mw.queries.reportEnabled = [&app](const std::string& key) { return AppReportEnabledQuery(AppReportContext(app), key); };
  app.reports.reportsLoaded = [&app] {
    app.ports.states.reportsLoaded();
    AppReportPreviousRunUnmark(AppReportContext(app));
    // A triage that cannot get its memory refuses the analysis report like its load would.
    const auto refuse = [&app] {
      AppReportTriageClear(AppReportContext(app));
      AppReportMemoryRefuse(app, "REPORT_ANALYSIS");
    };
    try {
      AppReportTriageLoaded(app);
    } catch (const std::bad_alloc&) {
      refuse();
    } catch (const std::system_error&) {  // no memory for the worker thread
      refuse();
    }
  };
  mw.queries.reportsOfPreviousRun = [&app] { return AppReportPreviousRunQuery(AppReportContext(app)); };
}

void ProjectCommandsBind(App& app) {
  ProjectReportsPort& s = app.ports.projectReports;
  s.pathSet = [&app](bool useProject) { AppReportPathSet(app, useProject); };
  s.windowStateUpdate = [&app] { AppReportWindowStateUpdate(AppReportContext(app)); };
  s.clearAll = [&app] { AppReportWindowClearAll(AppReportContext(app)); };
  s.backgroundSetAll = [&app](const std::string& colour) { AppReportWindowBackgroundSetAll(AppReportContext(app), colour); };
  s.colorUpdate = [&app] { AppReportWindowColorUpdate(AppReportContext(app)); };
  s.loadAll = [&app](bool generate) {
    app.reports.triage.loading = generate ? ReportLoadKind::Run : ReportLoadKind::Saved;
    AppReportLoadAll(app, generate);
  };
  s.purgeAll = [&app] { AppReportPurgeAll(app); };
  s.saveAll = [&app](const std::string& dir, const std::string& base) { return AppReportSaveAll(app, dir, base, false); };
  app.setup.ui.reportReload = [&app] {
    app.reports.triage.loading = ReportLoadKind::Reload;
    AppReportReload(app);
  };
  app.reports.editorLocateControl = [&app](bool enable) {
    OptionControls& oc = app.setup.controls;
    oc.editButtonEnabled = enable;
    if (!oc.EditButton.empty() && oc.slots.buttonState) oc.slots.buttonState(oc.EditButton, enable);
  };
}

// The analysis run's report steps, the editor and printer behind the views, and the run
// state that the markup reads.
void RunBind(App& app) {
  RunReportsPort& r = app.ports.runReports;
  r.purgeAll = [&app] { AppReportPurgeAll(app); };
  r.windowDisableAll = [&app] { AppReportWindowDisableAll(AppReportContext(app)); };
  r.linksReset = [&app] { AppReportLinksReset(app); };
  r.removeTripleNewlines = [&app](const std::string& path) { RemoveTripleNewlines(app, path); };
  r.useToolRuns = [&app](const std::vector<std::string>& runFiles) {
    return AppReportUseToolRuns(AppReportContext(app), runFiles, app.run.Orig_files, app.run.Incinfo);
  };
  // The use report is made from its input alone, maybe on a worker thread; the store takes
  // it afterwards.
  struct UseJob {
    UseReportInput input;
    UseReportMade made;
  };
  auto use = std::make_shared<UseJob>();
  r.usePrepare = [&app, use](const std::vector<std::string>& runFiles) {
    use->input = AppReportUseInput(AppReportContext(app), runFiles, app.run.Orig_files, app.run.Incinfo);
  };
  r.useMake = [use](const std::vector<std::optional<int>>& ran) { use->made = UseReportMake(use->input, ran); };
  r.useTake = [&app, use] { AppReportUseTake(AppReportContext(app), std::exchange(use->made, {})); };
  // The previous run's texts, kept aside while a run may still be stopped.
  auto kept = std::make_shared<ReportTextsKept>();
  r.textsKeep = [&app, kept] { *kept = AppReportTextsKeep(app); };
  r.textsRestore = [&app, kept] {
    AppReportTextsRestore(app, std::exchange(*kept, {}));
    return AppReportPreviousRunMark(AppReportContext(app));
  };
  r.textsForget = [kept] { *kept = {}; };
  r.reportBase = [&app] { return app.reports.RptBase; };
  app.reports.sourceViewOpen = [&app](const std::string& file, const std::string& line) {
    AppSourceViewOpen(app, file, line);
  };
  app.reports.runContext = [&app](ReportJob& job) {
    job.incdirs = app.run.incdirs;
    job.lastFileGroup = app.run.LastFileGroup;
    job.ranCT = app.run.RanCT;
  };
}

}  // namespace

void AppReportWindowBind(App& app) {
  ReportMarkupHooks& hooks = app.reports.hooks;
  hooks.postText = BRASK_ReportPostText;
  hooks.includeRewrite = IncludeTreeRewrite;
  hooks.postWin = BRASK_ReportPostWin;
  hooks.savedQuery = ReportSavedQuery;
  MainWindowBind(app);
  ProjectCommandsBind(app);
  RunBind(app);
}
