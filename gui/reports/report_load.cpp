// Loading the report files into the views: read, clean, show and mark up.
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "analysis/file_list/file_list_view.h"
#include "analysis/main_window.h"
#include "app.h"
#include "project/setup/setup_screen.h"
#include "project/setup/setup_tabs.h"
#include "reports/report_store.h"
#include "util/diag.h"
#include "util/file_check.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"
#include "text_file.h"  // tools/common: source reads for the include look-up

namespace {

KitOptions StyleOptions(const ReportTagStyle& style) {
  KitOptions options;
  if (!style.foreground.empty()) options.push_back({"-foreground", style.foreground});
  if (!style.background.empty()) options.push_back({"-background", style.background});
  if (!style.font.empty()) options.push_back({"-font", style.font});
  if (style.underline) options.push_back({"-underline", "1"});
  return options;
}

// The styles and spans as the view takes them: styles in priority order (a name given twice
// keeps its first look), ranges by style.
MarkedMarkup ViewMarkup(const ReportMarkup& markup) {
  MarkedMarkup out;
  std::vector<int> viewStyle;  // per markup style: its index among the view's styles
  for (const ReportTagStyle& style : markup.styles) {
    auto same = std::find_if(out.styles.begin(), out.styles.end(),
                             [&](const MarkedStyle& s) { return s.tag == style.tag; });
    viewStyle.push_back(static_cast<int>(same - out.styles.begin()));
    if (same == out.styles.end()) out.styles.push_back({style.tag, StyleOptions(style)});
  }
  out.ranges.reserve(markup.spans.size());
  for (const ReportSpan& span : markup.spans)
    if (span.style < viewStyle.size()) out.ranges.push_back({span.line, span.from, span.to, viewStyle[span.style]});
  return out;
}

// The view's link records for the markup's links, numbered from NumLinks + 1.
void ViewLinksAdd(const ReportMarkup& markup, int firstNumber, MarkedMarkup& out) {
  out.linkTagName = ReportLinkTagName;
  out.firstLinkNumber = firstNumber;
  out.links.reserve(markup.links.size());
  out.linkColours.assign(kReportLinkColours.begin(), kReportLinkColours.end());
  for (const ReportLink& link : markup.links)
    out.links.push_back({link.line, link.from, link.to, static_cast<int>(out.links.size()), link.colour,
                         !markup.LinkFile(link).empty()});
}

// A link's target and an include file are regular files.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A source file's text for the include look-up: a regular file within the tools' size limit.
std::optional<std::string> SourceRead(const std::string& path) {
  kelvane::tools::ReadResult read = kelvane::tools::TextFileRead(path);
  if (read.status != kelvane::tools::ReadStatus::Ok) return std::nullopt;
  return std::move(read.text);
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
  // Checked (with a question for a missing file) only when a cross-reference link needs them.
  if (!app.files.listbox.empty()) ctx.selectedFiles = [&app] { return AppFileListSelectedGet(app); };
  ctx.frontEndRevision = app.layout.ProgRev;
  ctx.ctree = &r.ctree;
  ctx.inclist = &r.Inclist;
  ctx.useLinks = &r.useLinks;
  ctx.status = [&app](const std::string& text) { AppStatusUpdate(app, text); };
  ctx.dialog = [&app](const ReportDialog& d) {
    const UiSlots& ui = app.diag.ui;
    (d.centred && ui.dialogCentred ? ui.dialogCentred : ui.dialog)(d.kind, d.title, d.text);
  };
  ctx.fileExists = FileExists;
  ctx.fileRead = SourceRead;
  ctx.platform = app.layout.platform;
  if (r.runContext) r.runContext(ctx);
  return ctx;
}

int BRASK_LinkCreate(App& app, const std::string& key, std::vector<ReportLink> links,
                     std::vector<std::string> files) {
  ReportState& r = app.reports;
  ReportView& view = r.ReportViewport[key];
  view.firstLink = r.NumLinks + 1;
  r.NumLinks += static_cast<int>(links.size());
  view.links = std::move(links);
  view.linkFiles = std::move(files);
  return view.firstLink;
}

void AppReportLoadOne(App& app, const std::string& key, bool generate) {
  AppReportKeyCheck(app, "AppReportLoadOne", key);
  ReportState& r = app.reports;
  auto found = r.ReportViewport.find(key);
  if (found == r.ReportViewport.end() || found->second.text.empty()) UtilPanic("AppReportLoadOne-1");
  ReportView& view = found->second;
  // The previous list's memory goes back before the markup makes the new one, which reuses it.
  view.links = {};
  view.linkFiles = {};
  ReportMarkupContext ctx = AppReportMarkupContext(app);
  // The status line names the report (its tab label without the tab number).
  std::string_view label = r.ReportLabel[key];
  const std::size_t named = label.find_first_not_of("0123456789 ");
  AppStatusUpdate(app, "Loading " + std::string(label.substr(named == std::string_view::npos ? 0 : named)) + "...");
  std::string message;
  std::string text = UtilFileReadAll({.path = r.RptBase + "." + r.ReportExten[key], .msgbuf = &message,
                                      .maxsize = app.layout.MAX_FILE_READ_SIZE});
  const bool tooLarge = message == "File is too large";
  if (tooLarge) text = message + "\n";
  r.ReportLoaded[key] = message.empty() || tooLarge || message == "File is empty";
  r.hooks.postText(ctx, key, text, generate);
  if (key == "REPORT_INCL" && !tooLarge) {  // the message is no listing of the include tool
    AppStatusUpdate(app, "Preprocessing Include Report");
    text = r.hooks.includeRewrite(ctx, text);
  }
  // One buffer for the store and the view: a report of megabytes is not copied.
  const SharedText shared(std::move(text));
  r.ReportText[key] = shared;
  ReportMarkup markup = shared.empty() ? ReportMarkup{} : r.hooks.postWin(ctx, key, shared);
  MarkedMarkup marked = ViewMarkup(markup);
  ViewLinksAdd(markup, r.NumLinks + 1, marked);
  BRASK_LinkCreate(app, key, std::move(markup.links), std::move(markup.files));
  GuiMarkedTextSet(app.kit, view.text, shared, std::move(marked));
  AppStatusUpdate(app);
}

void AppReportLoadAll(App& app, bool generate) {
  app.reports.LoadedBase = app.reports.RptBase;
  app.reports.LoadedGenerate = generate;
  EditorSetUp(app);
  for (const std::string& key : app.reports.OrderedReportKeys) AppReportLoadOne(app, key, generate);
  if (!app.reports.OrderedReportKeys.empty())
    GuiTabDataSetFocus(app.kit, app.reports.OrderedReportKeys.front());
  // The markup's editor check may have changed the editor entries of the project record.
  SetupScreenRefresh(app);
  if (app.reports.reportsLoaded) app.reports.reportsLoaded();
}

void AppReportReload(App& app) {
  ReportState& r = app.reports;
  if (r.LoadedBase.empty()) return;
  const std::string base = r.RptBase;
  r.RptBase = r.LoadedBase;
  AppReportLoadAll(app, r.LoadedGenerate);
  r.RptBase = base;
}
