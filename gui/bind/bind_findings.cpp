// The findings table: it follows the triage, asks the editor search, the triage's menu
// commands, the help and the save chooser, and gets the main window's F4 and Shift+F4 and the
// Reports menu's Export Findings... entry.
#include "analysis/main_window.h"
#include "analysis/main_window_labels.h"
#include "app.h"
#include "bind/bind.h"
#include "bind/bind_help.h"
#include "bind/report_context_bind.h"
#include "help/help_menu.h"
#include "reports/findings_view.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "util/process.h"
#include "widgets/menu.h"
#include "widgets/window.h"

namespace {

// The main window's own keys and the menu entry, once the window is built.
void WindowAttach(App& app) {
  const auto gated = [&app](std::function<void()> action) {
    return [&app, action = std::move(action)] {
      if (AnalyzerCommandAllowedNow(AppMainWindowContext(app), CommandKind::Work)) action();
    };
  };
  GuiBind(app.kit, ".", "<Key-F4>", gated([&app] { FindingsViewStep(AppReportContext(app), false); }));
  GuiBind(app.kit, ".", "<Shift-Key-F4>", gated([&app] { FindingsViewStep(AppReportContext(app), true); }));
  auto menu = app.mainWindow.menus.find("Report");
  if (menu == app.mainWindow.menus.end()) return;
  GuiMenuSeparatorAdd(app.kit, menu->second);
  GuiMenuCommandAdd(app.kit, menu->second, gated([&app] { FindingsViewExport(AppReportContext(app)); }),
                    std::string(WindowLabelGet(WindowLabelId::ReportsExportFindings).label));
}

}  // namespace

void AppFindingsBind(App& app) {
  app.reports.triage.shownChanged = [&app] { FindingsViewUpdate(AppReportContext(app)); };
  FindingsViewHooks& h = app.reports.findings.hooks;
  h.editorFound = [&app] { return app.ports.location.editorAvailable && app.ports.location.editorAvailable(); };
  h.disable = [&app](int number) { AppReportMessageDisable(AppReportContext(app), number); };
  h.showOnly = [&app](int number) { AppReportMessageShowOnly(AppReportContext(app), number); };
  h.explain = [&app](int number) {
    AppHelpHighLevelTopic(AppHelpContext(app), "10_messages.smhtml#MSG" + std::to_string(number));
  };
  h.saveFile = [&app](const FileDialogRequest& request) {
    if (!app.window.saveFile) return std::string();
    if (app.window.imageFocus) app.window.imageFocus(false);
    std::string answer = app.window.saveFile(request);
    if (app.window.imageFocus) app.window.imageFocus(true);
    return answer;
  };
  auto& create = app.mainWindow.startup.reportViewsCreate;
  create = [&app, previous = create] {
    if (previous) previous();
    FindingsViewCreate(AppReportContext(app));
    WindowAttach(app);
  };
}
