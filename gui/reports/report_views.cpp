// The report views: one marked read-only text per report page, cleared, shaded, coloured and
// enabled as the project and the runs require.
#include <cstdio>

#include "analysis/main_window.h"
#include "app.h"
#include "profile/brask_reports.h"
#include "reports/report_store.h"
#include "reports/source_view_open.h"
#include "util/checks.h"
#include "util/diag.h"
#include "widgets/find_bar.h"
#include "widgets/frame.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"

namespace {

// A click on a link opens the editor at the link's file and line.
void ReportLinkClick(App& app, const std::string& key, size_t index) {
  const ReportView& view = app.reports.ReportViewport[key];
  if (index >= view.links.size()) return;
  const ReportLink& link = view.links[index];
  if (link.file >= view.linkFiles.size()) return;
  const std::string& file = view.linkFiles[link.file];
  if (file.empty() || !app.ports.location.open) return;
  app.ports.location.open(file, ReportMarkup::LinkTargetLineText(link));
}

// The links the views hold now. NumLinks is no such count: a run sets it to 0 at its start
// while the views still show the previous run's reports, and a clearing leaves it as it was.
size_t HeldLinksCount(const ReportState& r) {
  size_t count = 0;
  for (const auto& [key, view] : r.ReportViewport) count += view.links.size();
  return count;
}

}  // namespace

std::string ReportLinkTagName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "lnk%05d", number);
  return name;
}

void AppReportWindowViewportCreate(App& app) {
  ReportState& r = app.reports;
  for (const std::string& key : r.OrderedReportKeys) {
    auto found = app.mainWindow.reportViewports.find(key);
    if (found == app.mainWindow.reportViewports.end()) UtilPanic("AppReportWindowViewportCreate: " + key);
    ReportView& view = r.ReportViewport[key];
    view.text = found->second;
    view.frame = view.text.substr(0, view.text.rfind('.'));
    GuiMarkedTextAttach(app.kit, view.text, [&app, key](size_t index) { ReportLinkClick(app, key, index); });
    GuiFindBarAttach(app.kit, view.text, view.frame,
                     [&app](const std::string& text) { UtilHook(app.ports.status.show, text); });
  }
  AppReportSourceMenuCreate(app);
}

std::string AppReportWindowViewportGet(App& app, const std::string& key) {
  AppReportKeyCheck(app, "AppReportWindowViewportGet", key);
  auto found = app.reports.ReportViewport.find(key);
  if (found == app.reports.ReportViewport.end()) UtilPanic("AppReportWindowViewportGet: " + key);
  return found->second.text;
}

void AppReportWindowClearAll(App& app) {
  ReportState& r = app.reports;
  ReportBusy busy(app);
  // Said only when there are links to clear; the status line keeps it until the next status.
  if (size_t links = HeldLinksCount(r); links > 0)
    UtilHook(app.ports.status.show, "Clearing " + std::to_string(links) + " links... Please wait.");
  // std::map walks the keys in byte order.
  for (auto& [key, view] : r.ReportViewport) {
    AppReportViewClear(app, view.text);
    view.links.clear();
    view.linkFiles.clear();
  }
  AppReportPreviousRunUnmark(app);
  AppReportTriageClear(app);
}

bool AppReportPreviousRunMark(App& app) {
  ReportState& r = app.reports;
  if (app.kit.reportNotebook.empty()) return false;
  for (const std::string& key : r.OrderedReportKeys) {
    if (r.ReportText[key].empty() || r.previousRunLabels.count(key)) continue;
    const std::string label = GuiTabDataLabelGet(app.kit, key);
    r.previousRunLabels[key] = label;
    GuiTabDataLabelSet(app.kit, key, label + " - previous run");
  }
  return !r.previousRunLabels.empty();
}

void AppReportPreviousRunUnmark(App& app) {
  ReportState& r = app.reports;
  if (!app.kit.reportNotebook.empty() && !app.kit.destroyed)
    for (const auto& [key, label] : r.previousRunLabels) GuiTabDataLabelSet(app.kit, key, label);
  r.previousRunLabels.clear();
}

bool AppReportPreviousRunQuery(const App& app) { return !app.reports.previousRunLabels.empty(); }

void AppReportWindowBackgroundSetAll(App& app, const std::string& colour) {
  for (auto& [key, view] : app.reports.ReportViewport)
    GuiFrameBackgroundSet(app.kit, view.text, colour.empty() ? "gray" : colour);
}

void AppReportWindowDisableAll(App& app) {
  if (app.reports.OrderedReportKeys.empty() || app.kit.reportNotebook.empty()) return;
  GuiTabDataPageControl(app.kit, false, app.reports.OrderedReportKeys);
}

void AppReportWindowStateUpdate(App& app) {
  if (app.kit.reportNotebook.empty()) return;
  bool open = app.setup.session.ProjIsOpen;
  for (const std::string& key : app.reports.OrderedReportKeys)
    GuiTabDataPageControl(app.kit, open && AppReportEnabledQuery(app, key), {key});
  if (app.ports.states.reportWindowChanged) app.ports.states.reportWindowChanged();
}

void AppReportWindowColorUpdate(App& app) {
  GuiTabDataColorSetAll(app.kit, app.project.Project["DATA_ENTRY_REPORT_COLOR"]);
}
