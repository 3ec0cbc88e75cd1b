// Loading the report files into the views: read, clean, show and mark up.
#include <sys/stat.h>

#include "analysis/file_list/file_list_view.h"
#include "analysis/main_window.h"
#include "app.h"
#include "project/setup/setup_screen.h"
#include "reports/report_store.h"
#include "util/diag.h"
#include "util/file_check.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"

namespace {

KitOptions StyleOptions(const ReportTagStyle& style) {
  KitOptions options;
  if (!style.foreground.empty()) options.push_back({"-foreground", style.foreground});
  if (!style.background.empty()) options.push_back({"-background", style.background});
  if (!style.font.empty()) options.push_back({"-font", style.font});
  if (style.underline) options.push_back({"-underline", "1"});
  return options;
}

// The styles and spans as the view takes them: styles in priority order, ranges by style.
MarkedMarkup ViewMarkup(const ReportMarkup& markup) {
  MarkedMarkup out;
  std::map<std::string, int> styleIndex;
  auto styleOf = [&](const std::string& tag, KitOptions options) {
    auto [it, added] = styleIndex.emplace(tag, static_cast<int>(out.styles.size()));
    if (added) out.styles.push_back({tag, std::move(options)});
    return it->second;
  };
  for (const ReportTagStyle& style : markup.styles) styleOf(style.tag, StyleOptions(style));
  out.ranges.reserve(markup.spans.size());
  for (const ReportSpan& span : markup.spans)
    out.ranges.push_back({span.line, span.from, span.to, styleOf(span.tag, {})});
  return out;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The editor of the hyperlinks: its Locate... button follows the choice, and a chosen editor
// without a location takes the catalogue's.
void EditorSetUp(App& app) {
  bool chosen = app.project.Project["DATA_ENTRY_EDITOR"] != "None";
  if (app.reports.editorLocateControl) app.reports.editorLocateControl(chosen);
  EditorChoiceApply(app.project.Project, app.settings.editors);
}

}  // namespace

ReportMarkupContext AppReportMarkupContext(App& app) {
  ReportState& r = app.reports;
  ReportMarkupContext ctx;
  ctx.project = &app.project.Project;
  ctx.editorPath = &app.settings.editors.EditorPath;
  for (const auto& [path, display] : app.files.entries) ctx.fileList.push_back({path, display});
  if (!app.files.listbox.empty()) ctx.selectedFiles = AppFileListSelectedGet(app);
  ctx.frontEndRevision = app.layout.ProgRev;
  ctx.ctree = &r.ctree;
  ctx.inclist = &r.Inclist;
  ctx.useLinks = &r.useLinks;
  ctx.status = [&app](const std::string& text) { AppStatusUpdate(app, text); };
  ctx.dialog = [&app](const ReportDialog& d) { app.diag.ui.dialog(d.kind, d.title, d.text); };
  ctx.fileExists = FileExists;
  ctx.platform = app.layout.platform;
  if (r.runContext) r.runContext(ctx);
  return ctx;
}

int BRASK_LinkCreate(App& app, const std::string& key, ReportLink link) {
  ReportState& r = app.reports;
  ++r.NumLinks;
  r.ReportViewport[key].links.push_back({r.NumLinks, std::move(link.file), std::move(link.targetLine)});
  return r.NumLinks;
}

void AppReportLoadOne(App& app, const std::string& key, bool generate) {
  AppReportKeyCheck(app, "AppReportLoadOne", key);
  ReportState& r = app.reports;
  auto found = r.ReportViewport.find(key);
  if (found == r.ReportViewport.end() || found->second.text.empty()) UtilPanic("AppReportLoadOne-1");
  ReportView& view = found->second;
  std::string message;
  std::string text = UtilFileReadAll({.path = r.RptBase + "." + r.ReportExten[key], .msgbuf = &message,
                                      .maxsize = app.layout.MAX_FILE_READ_SIZE});
  if (message == "File is too large") text = message + "\n";
  ReportMarkupContext ctx = AppReportMarkupContext(app);
  r.hooks.postText(ctx, key, text, generate);
  if (key == "REPORT_INCL") {
    AppStatusUpdate(app, "Preprocessing Include Report");
    text = r.hooks.includeRewrite(ctx, text);
  }
  r.ReportText[key] = text;
  ReportMarkup markup = text.empty() ? ReportMarkup{} : r.hooks.postWin(ctx, key, text);
  view.links.clear();
  view.links.reserve(markup.links.size());
  MarkedMarkup marked = ViewMarkup(markup);
  marked.links.reserve(markup.links.size());
  for (ReportLink& link : markup.links) {
    marked.links.push_back({link.line, link.from, link.to, ReportLinkTagName(r.NumLinks + 1),
                            link.colour.empty() ? "red" : link.colour, !link.file.empty()});
    BRASK_LinkCreate(app, key, std::move(link));
  }
  GuiMarkedTextSet(app.kit, view.text, std::move(text), std::move(marked));
  AppStatusUpdate(app);
}

void AppReportLoadAll(App& app, bool generate) {
  EditorSetUp(app);
  for (const std::string& key : app.reports.OrderedReportKeys) AppReportLoadOne(app, key, generate);
  if (!app.reports.OrderedReportKeys.empty())
    GuiTabDataSetFocus(app.kit, app.reports.OrderedReportKeys.front());
  if (app.reports.reportsLoaded) app.reports.reportsLoaded();
}
