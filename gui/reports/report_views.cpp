// The report views: one marked read-only text per report page, cleared, shaded, coloured and
// enabled as the project and the runs require.
#include <algorithm>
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
void ReportLinkClick(const ReportContext& ctx, ReportId id, size_t index) {
  const ReportView& view = ctx.reports[id].view;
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
  for (const ReportRecord& rec : r.records) count += rec.view.links.size();
  return count;
}

}  // namespace

// Numbers are padded to five digits, so 42 gives "lnk00042", and longer ones keep all their
// digits. The longest int, with its sign, takes 15 bytes with the terminator and fits the buffer.
std::string ReportLinkTagName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "lnk%05d", number);
  return name;
}

void AppReportWindowViewportCreate(const ReportContext& ctx, const std::map<std::string, std::string>& views) {
  ReportState& r = ctx.reports;
  for (ReportId id : r.OrderedReports) {
    auto found = views.find(r[id].key);
    if (found == views.end()) UtilPanic("AppReportWindowViewportCreate: " + r[id].key);
    ReportView& view = r[id].view;
    view.text = found->second;
    view.frame = view.text.substr(0, view.text.rfind('.'));
    GuiMarkedTextAttach(ctx.kit, view.text, [ctx, id](size_t index) { ReportLinkClick(ctx, id, index); });
    // A report goes into its view when its tab is first shown: Tk then lays out no lines of
    // the tabs nobody looks at.
    GuiMarkedTextFillWhenShown(ctx.kit, view.text);
    GuiFindBarAttach(ctx.kit, view.text, view.frame,
                     [ctx](const std::string& text) { UtilHook(ctx.ports.status.show, text); });
  }
}

std::string AppReportWindowViewportGet(const ReportContext& ctx, const std::string& key) {
  const ReportView& view = ctx.reports[AppReportKeyCheck(ctx.reports, "AppReportWindowViewportGet", key)].view;
  if (view.text.empty()) UtilPanic("AppReportWindowViewportGet: " + key);
  return view.text;
}

void AppReportWindowClearAll(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  ReportBusy busy(ctx.kit);
  // Said only when there are links to clear; the status line keeps it until the next status.
  if (size_t links = HeldLinksCount(r); links > 0)
    UtilHook(ctx.ports.status.show, "Clearing " + std::to_string(links) + " links... Please wait.");
  for (ReportRecord& rec : r.records) {
    ReportView& view = rec.view;
    if (!view.text.empty()) AppReportViewClear(ctx.kit, view.text);
    view.links.clear();
    view.linkFiles.clear();
  }
  AppReportPreviousRunUnmark(ctx);
  AppReportTriageClear(ctx);
}

bool AppReportPreviousRunMark(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  if (ctx.kit.reportNotebook.empty()) return false;
  for (ReportId id : r.OrderedReports) {
    ReportRecord& rec = r[id];
    if (rec.text.empty() || rec.previousRunLabel) continue;
    const std::string label = GuiTabDataLabelGet(ctx.kit, rec.key);
    rec.previousRunLabel = label;
    GuiTabDataLabelSet(ctx.kit, rec.key, label + " - previous run");
  }
  return AppReportPreviousRunQuery(ctx);
}

void AppReportPreviousRunUnmark(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  const bool tabs = !ctx.kit.reportNotebook.empty() && !ctx.kit.destroyed;
  for (ReportRecord& rec : r.records) {
    if (tabs && rec.previousRunLabel) GuiTabDataLabelSet(ctx.kit, rec.key, *rec.previousRunLabel);
    rec.previousRunLabel.reset();
  }
}

bool AppReportPreviousRunQuery(const ReportContext& ctx) {
  const auto& records = ctx.reports.records;
  return std::any_of(records.begin(), records.end(), [](const ReportRecord& rec) { return rec.previousRunLabel.has_value(); });
}

void AppReportWindowBackgroundSetAll(const ReportContext& ctx, const std::string& colour) {
  for (const ReportRecord& rec : ctx.reports.records)
    if (!rec.view.text.empty()) GuiFrameBackgroundSet(ctx.kit, rec.view.text, colour.empty() ? "gray" : colour);
}

void AppReportWindowDisableAll(const ReportContext& ctx) {
  if (ctx.reports.OrderedReports.empty() || ctx.kit.reportNotebook.empty()) return;
  GuiTabDataPageControl(ctx.kit, false, AppReportKeyListGet(ctx.reports));
}

void AppReportWindowStateUpdate(const ReportContext& ctx) {
  if (ctx.kit.reportNotebook.empty()) return;
  bool open = ctx.session.ProjIsOpen;
  for (ReportId id : ctx.reports.OrderedReports)
    GuiTabDataPageControl(ctx.kit, open && AppReportEnabledQuery(ctx, id), {ctx.reports[id].key});
  if (ctx.ports.states.reportWindowChanged) ctx.ports.states.reportWindowChanged();
}

void AppReportWindowColorUpdate(const ReportContext& ctx) {
  const auto colour = ctx.project.Project.find("DATA_ENTRY_REPORT_COLOR");
  std::vector<std::string> views;
  for (ReportId id : ctx.reports.OrderedReports)
    if (!ctx.reports[id].view.text.empty()) views.push_back(ctx.reports[id].view.text);
  GuiTabDataColorSetAll(ctx.kit, views, colour == ctx.project.Project.end() ? "" : colour->second);
}
