/*
 * Connects the report store to the main window, the project commands and the analysis run by
 * filling their slots with closures. Most closures build a ReportContext at the moment of the call
 * and hand it to a report routine, so nothing is loaded or drawn while binding. The kind of a load
 * travels beside the call, in app.reports.triage.loading. Steps of a run that belong together
 * share a heap object which their closures own. App is captured by reference and must outlive the
 * slots.
 */
#include <map>
#include <optional>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "analysis/main_window.h"
#include "app.h"
#include "project/session_routines.h"
#include "bind/bind.h"
#include "bind/report_context_bind.h"
#include "project/editor_auto.h"
#include "project/setup/setup_screen.h"
#include "project/setup/setup_tabs.h"
#include "reports/report_store.h"
#include "reports/source_view_open.h"
#include "util/process.h"
#include "reports/text/report_markup.h"

namespace {

void MainWindowBind(App& app) {
  MainWindowState& mw = app.mainWindow;
  mw.startup.reportInit = [&app] { AppReportInit(AppReportContext(app)); };
  // std::exchange leaves the window's map empty, so the views have one holder afterwards and a
  // second call would hand over none.
  mw.startup.reportViewsCreate = [&app] {
    // The store keeps the views from now on: the main window's map was only their handover.
    AppReportWindowViewportCreate(AppReportContext(app), std::exchange(app.mainWindow.reportViewports, {}));
    AppReportSourceMenuCreate(AppReportContext(app));
  };
  MainCommandSlots& c = mw.commands;
  c.reportSave = [&app](const std::string& key) { AppReportHighLevelSave(AppReportContext(app), key); };
  c.reportSaveAs = [&app](const std::string& key) { AppReportHighLevelSaveAs(AppReportContext(app), key); };
  c.reportPrint = [&app](const std::string& key) { AppReportHighLevelPrint(AppReportContext(app), key); };
  c.reportSaveAll = [&app] { AppReportHighLevelSaveAll(AppReportContext(app)); };
  c.reportSaveAllAs = [&app] { AppReportHighLevelSaveAllAs(AppReportContext(app)); };
  mw.queries.reportEnabled = [&app](const std::string& key) { return AppReportEnabledQuery(AppReportContext(app), key); };
  // What follows a load, in order: the window's controls are set, the mark of a previous run is
  // taken off, and the triage takes up the loaded reports. The triage comes last and alone stands
  // in the try block, so when it fails the first two steps are already done.
  app.reports.reportsLoaded = [&app] {
    app.ports.states.reportsLoaded();
    AppReportPreviousRunUnmark(AppReportContext(app));
    // A triage that cannot get its memory refuses the analysis report like its load would.
    const auto refuse = [&app] {
      AppReportTriageClear(AppReportContext(app));
      AppReportMemoryRefuse(AppReportContext(app), ReportId::Analysis);
    };
    // Only a lack of memory and a worker thread that cannot start are turned into a refusal; any
    // other exception goes on to the caller of reportsLoaded.
    try {
      AppReportTriageLoaded(AppReportContext(app));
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
  s.pathSet = [&app](bool useProject) { AppReportPathSet(AppReportContext(app), useProject); };
  s.windowStateUpdate = [&app] { AppReportWindowStateUpdate(AppReportContext(app)); };
  s.clearAll = [&app] { AppReportWindowClearAll(AppReportContext(app)); };
  s.backgroundSetAll = [&app](const std::string& colour) { AppReportWindowBackgroundSetAll(AppReportContext(app), colour); };
  s.colorUpdate = [&app] { AppReportWindowColorUpdate(AppReportContext(app)); };
  // The kind is set before the load starts, so that it is in place for whatever the load triggers:
  // generate true gives Run, false gives Saved. Keep this order in the two slots below that set it
  // as well.
  s.loadAll = [&app](bool generate) {
    app.reports.triage.loading = generate ? ReportLoadKind::Run : ReportLoadKind::Saved;
    AppReportLoadAll(AppReportContext(app), app.reports.RptBase, generate);
  };
  s.showSaved = [&app] {
    app.reports.triage.loading = ReportLoadKind::Saved;
    AppReportSavedShow(AppReportContext(app));
  };
  s.purgeAll = [&app] { AppReportPurgeAll(AppReportContext(app)); };
  s.saveAll = [&app](const std::string& dir, const std::string& base) {
    return AppReportSaveAll(AppReportContext(app), dir, base, false);
  };
  app.setup.ui.reportReload = [&app] {
    app.reports.triage.loading = ReportLoadKind::Reload;
    AppReportReload(AppReportContext(app));
  };
  // The setup's controls follow the editor the store checked.
  app.reports.editorChecked = [&app](bool chosen) {
    // The flag is kept even when there is no button to show it. The widget itself is touched only
    // when it has a name and the slot is filled, because the check can come while either is still
    // missing.
    OptionControls& oc = app.setup.controls;
    oc.editButtonEnabled = chosen;
    if (!oc.EditButton.empty() && oc.slots.buttonState) oc.slots.buttonState(oc.EditButton, chosen);
    EditorChoiceSettle(app.project, app.settings.editors);
  };
  app.reports.browseDirSet = [&app](const std::string& path) { AppBrowseDirDefaultSet(app.layout, path); };
}

// The analysis run's report steps, the editor and printer behind the views, and the run
// state that the markup reads.
void RunBind(App& app) {
  RunReportsPort& r = app.ports.runReports;
  r.purgeAll = [&app] { AppReportPurgeAll(AppReportContext(app)); };
  r.windowDisableAll = [&app] { AppReportWindowDisableAll(AppReportContext(app)); };
  r.linksReset = [&app] { AppReportLinksReset(app.reports); };
  r.removeTripleNewlines = [&app](const std::string& path) { RemoveTripleNewlines(AppReportContext(app), path); };
  r.useToolRuns = [&app](const std::vector<std::string>& runFiles) {
    return AppReportUseToolRuns(AppReportContext(app), runFiles, app.run.Orig_files, app.run.Incinfo);
  };
  // The use report is made from its input alone, maybe on a worker thread; the store takes
  // it afterwards.
  struct UseJob {
    UseReportInput input;
    UseReportMade made;
  };
  // One job for the three use slots, alive as long as one of their closures is. They must run as
  // usePrepare, useMake, useTake, since each reads what the one before it stored. useMake captures
  // the job but not App, which is what lets it run on a worker thread. The job has no lock, so the
  // worker must have finished before useTake or another usePrepare touches it.
  auto use = std::make_shared<UseJob>();
  r.usePrepare = [&app, use](const std::vector<std::string>& runFiles) {
    use->input = AppReportUseInput(AppReportContext(app), runFiles, app.run.Orig_files, app.run.Incinfo);
  };
  r.useMake = [use](const std::vector<std::optional<int>>& ran) { use->made = UseReportMake(use->input, ran); };
  // The result is moved out and an empty one left behind, so a second take without a new make
  // hands the store an empty report, not the old one again.
  r.useTake = [&app, use] { AppReportUseTake(AppReportContext(app), std::exchange(use->made, {})); };
  // The previous run's texts, kept aside while a run may still be stopped.
  auto kept = std::make_shared<ReportTextsKept>();
  // The kept texts end in one of two ways: textsRestore puts them back, textsForget drops them.
  // Keeping again before either overwrites the earlier set.
  r.textsKeep = [&app, kept] { *kept = AppReportTextsKeep(app.reports); };
  r.textsRestore = [&app, kept] {
    // The restored texts belong to the previous run, so they are marked as such right after they
    // are back, and the result of the marking goes to the caller. The kept set is empty
    // afterwards.
    AppReportTextsRestore(app.reports, std::exchange(*kept, {}));
    return AppReportPreviousRunMark(AppReportContext(app));
  };
  r.textsForget = [kept] { *kept = {}; };
  r.reportBase = [&app] { return app.reports.RptBase; };
  // The file list's names, which the report markup shows and resolves.
  app.ports.files.named = [&app] {
    // Builds a new list of pairs at each call, so the caller's copy stays valid when the file list
    // changes later, but does not follow that change.
    return std::vector<std::pair<std::string, std::string>>(app.files.entries.begin(), app.files.entries.end());
  };
  app.reports.sourceViewOpen = [&app](const std::string& file, const std::string& line) {
    AppSourceViewOpen(AppReportContext(app), file, line);
  };
  // Copies these three values out of the run's state when the job asks for them and leaves the
  // job's other fields as they are.
  app.reports.runContext = [&app](ReportJob& job) {
    job.incdirs = app.run.incdirs;
    job.lastFileGroup = app.run.LastFileGroup;
    job.ranCT = app.run.RanCT;
  };
}

}  // namespace

// app.sys is dereferenced here, so it must be set before the first slot that builds this context
// is called; the binding itself does not need it.
ReportContext AppReportContext(App& app) {
  return {.reports = app.reports,
          .kit = app.kit,
          .layout = app.layout,
          .diag = app.diag,
          .sys = *app.sys,
          .ports = app.ports,
          .window = app.window,
          .project = app.project,
          .session = app.setup.session,
          .editors = app.settings.editors};
}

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
