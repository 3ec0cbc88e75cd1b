// The report views: one marked read-only text per report page, cleared, shaded, coloured and
// enabled as the project and the runs require.
#include <cstdio>

#include "profile/brask_reports.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/report_triage.h"
#include "util/checks.h"
#include "util/diag.h"
#include "widgets/find_bar.h"
#include "widgets/frame.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"

namespace {

// A click on a link opens the editor at the link's file and line.
void ReportLinkClick(const ReportContext& ctx, const std::string& key, size_t index) {
  const ReportView& view = ctx.reports.ReportViewport[key];
  if (index >= view.links.size()) return;
  const ReportLink& link = view.links[index];
  if (link.file >= view.linkFiles.size()) return;
  const std::string& file = view.linkFiles[link.file];
  if (file.empty() || !ctx.ports.location.open) return;
  ctx.ports.location.open(file, ReportMarkup::LinkTargetLineText(link));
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

void AppReportWindowViewportCreate(const ReportContext& ctx, const std::map<std::string, std::string>& views) {
  ReportState& r = ctx.reports;
  for (const std::string& key : r.OrderedReportKeys) {
    auto found = views.find(key);
    if (found == views.end()) UtilPanic("AppReportWindowViewportCreate: " + key);
    ReportView& view = r.ReportViewport[key];
    view.text = found->second;
    view.frame = view.text.substr(0, view.text.rfind('.'));
    GuiMarkedTextAttach(ctx.kit, view.text, [ctx, key](size_t index) { ReportLinkClick(ctx, key, index); });
    // A report goes into its view when its tab is first shown: Tk then lays out no lines of
    // the tabs nobody looks at.
    GuiMarkedTextFillWhenShown(ctx.kit, view.text);
    GuiFindBarAttach(ctx.kit, view.text, view.frame,
                     [ctx](const std::string& text) { UtilHook(ctx.ports.status.show, text); });
  }
}

std::string AppReportWindowViewportGet(const ReportContext& ctx, const std::string& key) {
  AppReportKeyCheck(ctx.reports, "AppReportWindowViewportGet", key);
  auto found = ctx.reports.ReportViewport.find(key);
  if (found == ctx.reports.ReportViewport.end()) UtilPanic("AppReportWindowViewportGet: " + key);
  return found->second.text;
}

void AppReportWindowClearAll(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  ReportBusy busy(ctx.kit);
  // Said only when there are links to clear; the status line keeps it until the next status.
  if (size_t links = HeldLinksCount(r); links > 0)
    UtilHook(ctx.ports.status.show, "Clearing " + std::to_string(links) + " links... Please wait.");
  // std::map walks the keys in byte order.
  for (auto& [key, view] : r.ReportViewport) {
    AppReportViewClear(ctx.kit, view.text);
    view.links.clear();
    view.linkFiles.clear();
  }
  AppReportPreviousRunUnmark(ctx);
  AppReportTriageClear(ctx);
}

bool AppReportPreviousRunMark(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  if (ctx.kit.reportNotebook.empty()) return false;
  for (const std::string& key : r.OrderedReportKeys) {
    if (r.ReportText[key].empty() || r.previousRunLabels.count(key)) continue;
    const std::string label = GuiTabDataLabelGet(ctx.kit, key);
    r.previousRunLabels[key] = label;
    GuiTabDataLabelSet(ctx.kit, key, label + " - previous run");
  }
  return !r.previousRunLabels.empty();
}

void AppReportPreviousRunUnmark(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  if (!ctx.kit.reportNotebook.empty() && !ctx.kit.destroyed)
    for (const auto& [key, label] : r.previousRunLabels) GuiTabDataLabelSet(ctx.kit, key, label);
  r.previousRunLabels.clear();
}

bool AppReportPreviousRunQuery(const ReportContext& ctx) { return !ctx.reports.previousRunLabels.empty(); }

void AppReportWindowBackgroundSetAll(const ReportContext& ctx, const std::string& colour) {
  for (auto& [key, view] : ctx.reports.ReportViewport)
    GuiFrameBackgroundSet(ctx.kit, view.text, colour.empty() ? "gray" : colour);
}

void AppReportWindowDisableAll(const ReportContext& ctx) {
  if (ctx.reports.OrderedReportKeys.empty() || ctx.kit.reportNotebook.empty()) return;
  GuiTabDataPageControl(ctx.kit, false, ctx.reports.OrderedReportKeys);
}

void AppReportWindowStateUpdate(const ReportContext& ctx) {
  if (ctx.kit.reportNotebook.empty()) return;
  bool open = ctx.session.ProjIsOpen;
  for (const std::string& key : ctx.reports.OrderedReportKeys)
    GuiTabDataPageControl(ctx.kit, open && AppReportEnabledQuery(ctx, key), {key});
  if (ctx.ports.states.reportWindowChanged) ctx.ports.states.reportWindowChanged();
}

void AppReportWindowColorUpdate(const ReportContext& ctx) {
  const auto colour = ctx.project.Project.find("DATA_ENTRY_REPORT_COLOR");
  GuiTabDataColorSetAll(ctx.kit, colour == ctx.project.Project.end() ? "" : colour->second);
}
