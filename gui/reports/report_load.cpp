// Loading the report files into the views: read, clean, show and mark up.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include "base/text_case.h"
#include "base/text_lines.h"
#include "project/project_settings.h"
#include "reports/report_context.h"
#include "reports/report_job.h"
#include "reports/report_store.h"
#include "util/background_job.h"
#include "util/constants.h"
#include "util/checks.h"
#include "util/diag.h"
#include "util/file_check.h"
#include "util/text.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"
#include "widgets/window.h"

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

// A slice of the insert: whole lines up to about this many bytes or lines, whichever comes
// first (the toolkit's cost is per line as much as per byte): each step takes some 30 to 60
// ms, and fewer, larger steps leave less of the toolkit's redrawing inside the load.
constexpr size_t kSliceBytes = 2 << 20;
constexpr size_t kSliceLines = 20000;
// Longest wait for the worker between two turns of the event loop.
constexpr int kTurnMs = 15;

// Bytes of the toolkit's record of one line beside its text, as measured with Tk 8.6 (190
// bytes a line for one-character lines, about 80 beside the text for long ones), and of the
// view's own tables per line.
constexpr long long kLineBytes = 200;
constexpr long long kViewLineBytes = 16;
// What the triage and its filter add to the analysis report, per line and per byte: the
// message blocks and the identities that the next run compares with (up to 160 bytes a line
// where every line is a message, and copies of each block's file and source line), and
// Tk's layout of a screen line that runs into a long stretch of hidden lines (about 250
// bytes for each hidden line, measured with Tk 8.6), which the filter may make of nearly
// the whole report.
constexpr long long kTriageLineBytes = 350;
constexpr long long kTriageTextBytes = 3;
// The report that the triage filters.
constexpr ReportId kTriagedReport = ReportId::Analysis;

// The lines of a text: its line feeds, and one more for a last line without one.
size_t LineCount(const std::string& text) {
  return TextLineFeedCount(text) + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

constexpr const char* kReportFileComplete = "The report file itself is complete: open it in an editor.\n";

std::string Megabytes(long long bytes) { return UtilNumberGrouped((bytes + (1 << 20) - 1) >> 20) + " MB"; }

// What a view's text takes while the view shows the text it was counted for.
long long HeldBy(const ReportContext& ctx, const std::string& widget, unsigned generation, long long need) {
  return generation != 0 && generation == GuiMarkedTextGeneration(ctx.kit, widget) ? need : 0;
}

long long MemoryNeedOf(ReportId id, size_t bytes, size_t lines) {
  return ReportMemoryNeed(bytes, lines, id == kTriagedReport);
}

// The notice shown in place of a report whose text, of `bytes` bytes in `lines` lines (0
// when not yet counted), would take more memory than the budget leaves; empty when it fits.
std::string MemoryRefusal(const ReportContext& ctx, ReportId id, size_t bytes, size_t lines) {
  const long long need = MemoryNeedOf(id, bytes, lines);
  const long long room = AppReportMemoryRoom(ctx, id);
  if (need <= room) return "";
  const std::string what = lines > 0 ? UtilNumberGrouped(static_cast<long long>(lines)) + " lines"
                                     : UtilNumberGrouped(static_cast<long long>(bytes)) + " bytes";
  return ReportMemoryRefusedText(what, need, room, AppReportMemoryBudget(ctx));
}

// Runs a step of a load; false when it could not get its memory (std::bad_alloc, or no
// worker thread), after whatever it had made is freed.
bool MemoryGot(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::system_error&) {  // no memory for the worker thread
  }
  return false;
}

// A report file as the load read it: its text and lines, or the notice that stands in its place.
struct ReportRead {
  std::string text;
  size_t lines = 0;
  size_t bytes = 0;  // the file's bytes as read (the text may be cleaned up already)
  std::string notice;
  bool loaded = false;  // the file was there to read (ReportState::ReportLoaded)
  bool cleaned = false;  // the clean-up (ReportMarkupHooks::postText) is done
};

// A report's file read and cleaned up on a worker ahead of its turn in the load, side by
// side with the other reports' (the cross reference's clean-up alone takes as long as the
// load of the analysis report and the statistics). The worker has values only: the clean-up
// reads the options, the file list and the run's values, none of which the load changes.
struct ReportAhead {
  ReportJob job;
  FileReadAllError error = FileReadAllError::None;
  std::string text;
  size_t lines = 0;
  size_t bytes = 0;
  std::unique_ptr<UtilBackgroundJob> worker;
};
using ReportAheads = std::array<std::unique_ptr<ReportAhead>, kReportCount>;

// Reads the whole file and counts its lines: on a worker, values only.
FileReadAllError WholeFileRead(const std::string& path, std::int64_t maxsize, std::string& text, size_t& lines) {
  FileReadAllResult whole = UtilFileReadWhole({.path = path, .maxsize = maxsize});
  text = std::move(whole.bytes);
  lines = LineCount(text);
  return whole.error;
}

// Reads the report file on the worker while the event loop turns. The budget is checked from
// the file's size before anything is read (the text alone takes its size twice, in the store
// and in the toolkit), and again with its lines once read; a read that cannot get its memory
// is refused as well.
ReportRead ReportFileRead(const ReportContext& ctx, ReportId id, const std::string& path, ReportAhead* ahead) {
  ReportRead read;
  const std::int64_t size = UtilFileSizeGet(path);
  if (size > ctx.layout.MAX_FILE_READ_SIZE) {
    read.notice = ReportTooLargeText(size, ctx.layout.MAX_FILE_READ_SIZE);
  } else if (size > 0) {
    read.notice = MemoryRefusal(ctx, id, static_cast<size_t>(size), 0);
  }
  if (!read.notice.empty()) {
    read.loaded = true;
    return read;
  }
  FileReadAllError error = FileReadAllError::None;
  const std::int64_t maxsize = ctx.layout.MAX_FILE_READ_SIZE;  // the worker reads no state
  const bool got = MemoryGot([&] {
    if (!ahead) {
      AppReportWhileTurning(ctx.kit, [&](UtilBackgroundJob&) {
        error = WholeFileRead(path, maxsize, read.text, read.lines);
        read.bytes = read.text.size();
      });
      return;
    }
    ahead->worker->Wait([&ctx] { GuiEventsTurn(ctx.kit); }, kTurnMs);
    error = ahead->error;
    read.text = std::move(ahead->text);
    read.lines = ahead->lines;
    read.bytes = ahead->bytes;
    read.cleaned = true;
  });
  read.loaded = !got || error == FileReadAllError::None || error == FileReadAllError::TooLarge ||
                error == FileReadAllError::Empty;
  if (!got) read.notice = ReportMemoryFailedText();
  else if (error == FileReadAllError::TooLarge)
    read.notice = ReportTooLargeText(UtilFileSizeGet(path), ctx.layout.MAX_FILE_READ_SIZE);
  else read.notice = MemoryRefusal(ctx, id, read.bytes, read.lines);
  if (!read.notice.empty()) {
    read.text = {};
    read.lines = 0;
  }
  return read;
}

// The editor of the hyperlinks, checked once before the jobs start: an editor the catalogue
// does not know is "None" with an empty location; the setup follows the choice
// (ReportState::editorChecked). The jobs get the checked record in their copy.
void EditorSetUp(const ReportContext& ctx) {
  if (!ctx.editors.EditorPath.count(ctx.project.Project["DATA_ENTRY_EDITOR"])) {
    ProjectSettingSet(ctx.project, "DATA_ENTRY_EDITOR", "None");
    ProjectSettingSet(ctx.project, "SWITCH_LIST_EDITOR", "");
  }
  UtilHook(ctx.reports.editorChecked, ctx.project.Project["DATA_ENTRY_EDITOR"] != "None");
}

// A report's job as it starts, on the main thread: a copy of the project record, the file
// list and the run's values.
ReportJob ReportJobValuesOf(const ReportContext& ctx, ReportId id) {
  ReportState& r = ctx.reports;
  ReportJob job;
  job.key = r[id].key;
  job.project = ctx.project.Project;
  if (ctx.ports.files.named)
    for (auto& [path, display] : ctx.ports.files.named()) job.fileList.push_back({std::move(path), std::move(display)});
  job.frontEndRevision = ctx.layout.ProgRev;
  job.platform = ctx.layout.platform;
  if (r.runContext) r.runContext(job);
  return job;
}

ReportJob ReportJobOf(const ReportContext& ctx, ReportId id) {
  ReportState& r = ctx.reports;
  ReportJob job = ReportJobValuesOf(ctx, id);
  job.definitions = std::move(r.ctree);
  job.includes = std::move(r.Inclist);
  job.useLinks = std::move(r.useLinks);
  return job;
}

// What the job asks of the main thread while it runs. The selection is asked only when a
// cross-reference link needs it; a missing file is left out without a question, which the
// run asked already (or a load of saved reports need not ask).
// The markup's closing empty status is not shown: the report still goes into its view, and
// "Ready" would read as if the window were idle; the load's end sets the plain status.
ReportJobCalls ReportJobCallsOf(const ReportContext& ctx) {
  return {.status = [ctx](const std::string& text) {
            if (!text.empty()) UtilHook(ctx.ports.status.show, text);
          },
          .selectedFiles = ctx.ports.files.selectedUsable};
}

// The job's tables back to the store.
void ReportJobReturn(const ReportContext& ctx, ReportJob& job) {
  ReportState& r = ctx.reports;
  r.ctree = std::move(job.definitions);
  r.Inclist = std::move(job.includes);
  r.useLinks = std::move(job.useLinks);
}

// The dialogs the job asked for, shown once it has ended.
void ReportJobDialogsShow(const ReportContext& ctx, ReportJob& job) {
  const UiSlots& ui = ctx.diag.ui;
  for (const ReportDialog& d : std::exchange(job.dialogs, {}))
    (d.centred && ui.dialogCentred ? ui.dialogCentred : ui.dialog)(d.kind, d.title, d.text);
}

// Gives the job's tables back however the load ends.
class ReportJobLent {
 public:
  ReportJobLent(const ReportContext& ctx, ReportJob& job) : ctx_(ctx), job_(job) {}
  ReportJobLent(const ReportJobLent&) = delete;
  ReportJobLent& operator=(const ReportJobLent&) = delete;
  ~ReportJobLent() { ReportJobReturn(ctx_, job_); }

 private:
  const ReportContext& ctx_;
  ReportJob& job_;
};

}  // namespace

int BRASK_LinkCreate(ReportState& r, ReportId id, std::vector<ReportLink> links,
                     std::vector<std::string> files) {
  ReportView& view = r[id].view;
  view.firstLink = r.NumLinks + 1;
  r.NumLinks += static_cast<int>(links.size());
  view.links = std::move(links);
  view.linkFiles = std::move(files);
  return view.firstLink;
}

namespace {

// Shows the notice in the report's place: the store keeps the notice with the file it
// stands for, which saves copy instead.
void NoticeShow(const ReportContext& ctx, ReportId id, const std::string& path, const std::string& notice) {
  ReportRecord& rec = ctx.reports[id];
  ReportView& view = rec.view;
  const SharedText shared(notice);
  rec.text = shared;
  rec.notShownFrom = path;
  GuiMarkedTextSet(ctx.kit, view.text, shared, {});
  BRASK_LinkCreate(ctx.reports, id, {}, {});
  view.memoryNeed = 0;
  view.memoryGeneration = GuiMarkedTextGeneration(ctx.kit, view.text);
}

// Cleans up, marks up and shows a report's text; false when its view was cleared or destroyed
// meanwhile. A step that cannot get its memory throws std::bad_alloc.
bool ReportShow(const ReportContext& ctx, ReportId id, ReportRead read, bool generate,
                std::shared_ptr<FileExistsMemo> existsMemo) {
  ReportState& r = ctx.reports;
  ReportRecord& rec = r[id];
  ReportView& view = rec.view;
  const std::string key = rec.key;  // the markup's name of the report, a copy for the worker
  const std::string widget = view.text;
  const auto alive = [ctx, &widget] { return GuiMarkedTextGeneration(ctx.kit, widget) != 0; };
  rec.notShownFrom.clear();
  const long long need = MemoryNeedOf(id, read.bytes, read.lines);
  std::string text = std::move(read.text);
  // The job works on values: what it needs is taken now, what it gives back is applied after.
  ReportJob reportJob = ReportJobOf(ctx, id);
  reportJob.existsMemo = std::move(existsMemo);
  const ReportJobLent lent(ctx, reportJob);
  const ReportJobCalls calls = ReportJobCallsOf(ctx);
  // Updates of the status line turn the event loop too: after each, the view may be gone.
  if (!alive()) return false;
  const ReportMarkupHooks hooks = r.hooks;
  if (!read.cleaned) AppReportWhileTurning(ctx.kit, [&](UtilBackgroundJob& job) {
    ReportMarkupContext worker = ReportJobContext(reportJob, calls, job);
    hooks.postText(worker, key, text, generate);
  });
  if (id == ReportId::Incl && alive()) {
    UtilHook(ctx.ports.status.show, "Preprocessing Include Report");
    AppReportWhileTurning(ctx.kit, [&](UtilBackgroundJob& job) {
      ReportMarkupContext worker = ReportJobContext(reportJob, calls, job);
      text = hooks.includeRewrite(worker, text);
    });
  }
  // One buffer for the store and the view: a report of megabytes is not copied.
  const SharedText shared(std::move(text));
  rec.text = shared;
  // The markup is made on the worker while the text goes into the view in slices.
  const int firstLink = r.NumLinks + 1;
  ReportMarkup markup;
  MarkedPrepared prepared;
  UtilBackgroundJob job([&](UtilBackgroundJob& self) {
    MarkedMarkup marked;
    if (!shared.empty()) {
      ReportMarkupContext worker = ReportJobContext(reportJob, calls, self);
      markup = hooks.postWin(worker, key, shared);
      marked = ViewMarkup(markup);
      ViewLinksAdd(markup, firstLink, marked);
    }
    prepared = GuiMarkedTextPrepare(shared, std::move(marked));
  });
  if (!alive()) return false;  // the window went while the text was cleaned up
  GuiMarkedTextBegin(ctx.kit, widget, shared);
  const unsigned generation = GuiMarkedTextGeneration(ctx.kit, widget);
  const auto turn = [ctx] { GuiEventsTurn(ctx.kit); };
  bool more = true;
  while (more) {
    more = GuiMarkedTextInsertSlice(ctx.kit, widget, kSliceBytes, kSliceLines);
    job.Poll();
    turn();
    if (GuiMarkedTextGeneration(ctx.kit, widget) != generation) return false;
  }
  job.Wait(turn, kTurnMs);
  if (GuiMarkedTextGeneration(ctx.kit, widget) != generation) return false;
  BRASK_LinkCreate(r, id, std::move(markup.links), std::move(markup.files));
  GuiMarkedTextMarkupSet(ctx.kit, widget, std::move(prepared));
  view.memoryNeed = need;
  view.memoryGeneration = generation;
  ReportJobDialogsShow(ctx, reportJob);
  return true;
}

}  // namespace

namespace {

// Starts the reads and clean-ups of the load's reports side by side, when their files
// together fit the memory the reports may use by their sizes alone (each is checked again in
// its turn, as a load without them checks it); none otherwise.
ReportAheads ReportsAheadStart(const ReportContext& ctx, const std::string& base, bool generate) {
  ReportState& r = ctx.reports;
  const std::int64_t maxsize = ctx.layout.MAX_FILE_READ_SIZE;
  long long need = 0;
  for (ReportId id : r.OrderedReports) {
    const std::int64_t size = UtilFileSizeGet(base + "." + r[id].exten);
    if (size > maxsize) return {};
    if (size > 0) need += MemoryNeedOf(id, static_cast<size_t>(size), 0);
  }
  if (need > AppReportMemoryRoom(ctx, std::nullopt) - HeldBy(ctx, r.sourceViewText, r.sourceViewGeneration, r.sourceViewNeed))
    return {};
  ReportAheads aheads;
  for (ReportId id : r.OrderedReports) {
    auto& ahead = aheads[static_cast<std::size_t>(id)];
    ahead = std::make_unique<ReportAhead>();
    ahead->job = ReportJobValuesOf(ctx, id);
    ahead->worker = std::make_unique<UtilBackgroundJob>(
        [&a = *ahead, path = base + "." + r[id].exten, maxsize, postText = r.hooks.postText, generate](UtilBackgroundJob&) {
          a.error = WholeFileRead(path, maxsize, a.text, a.lines);
          a.bytes = a.text.size();
          ReportMarkupContext worker = ReportJobContext(a.job, ReportJobCalls{});  // the clean-up asks nothing
          postText(worker, a.job.key, a.text, generate);
        });
  }
  return aheads;
}

// Waits for the workers still under way, the event loop turning while the window is there.
void ReportsAheadEnd(const ReportContext& ctx, ReportAheads& aheads) {
  for (auto& ahead : aheads)
    if (ahead && !ctx.kit.destroyed)
      MemoryGot([&] { ahead->worker->Wait([&ctx] { GuiEventsTurn(ctx.kit); }, kTurnMs); });
}

bool ReportLoadOne(const ReportContext& ctx, const std::string& key, const std::string& base, bool generate,
                   ReportAhead* ahead, const std::shared_ptr<FileExistsMemo>& existsMemo) {
  const ReportId id = AppReportKeyCheck(ctx.reports, "AppReportLoadOne", key);
  ReportRecord& rec = ctx.reports[id];
  ReportView& view = rec.view;
  if (view.text.empty()) UtilPanic("AppReportLoadOne-1");
  const std::string widget = view.text;
  ReportBusy busy(ctx.kit);
  // The previous text and list go before the new ones are made, so their memory is reused.
  const auto alive = [ctx, &widget] { return GuiMarkedTextGeneration(ctx.kit, widget) != 0; };
  if (!AppReportViewClear(ctx.kit, widget)) return false;
  view.links = {};
  view.linkFiles = {};
  view.memoryGeneration = 0;
  rec.text.clear();
  // The status line names the report (its tab label without the tab number).
  std::string_view label = rec.label;
  const std::size_t named = label.find_first_not_of("0123456789 ");
  UtilHook(ctx.ports.status.show,
           "Loading " + std::string(label.substr(named == std::string_view::npos ? 0 : named)) + "...");
  // The file is read on the worker too: tens of megabytes take a while.
  const std::string path = base + "." + rec.exten;
  ReportRead read = ReportFileRead(ctx, id, path, ahead);
  if (!alive()) return false;
  rec.loaded = read.loaded;
  std::string notice = std::move(read.notice);
  if (notice.empty()) {
    bool shown = false;
    if (MemoryGot([&] { shown = ReportShow(ctx, id, std::move(read), generate, existsMemo); })) {
      if (!shown) return false;
    } else {
      notice = ReportMemoryFailedText();
      if (!alive()) return false;
    }
  }
  if (!notice.empty()) NoticeShow(ctx, id, path, notice);
  UtilHook(ctx.ports.status.show, std::string());
  return true;
}

}  // namespace

bool AppReportLoadOne(const ReportContext& ctx, const std::string& key, const std::string& base, bool generate) {
  return ReportLoadOne(ctx, key, base, generate, nullptr, nullptr);
}

void AppReportMemoryRefuse(const ReportContext& ctx, ReportId id) {
  ReportState& r = ctx.reports;
  const std::string& widget = r[id].view.text;
  if (widget.empty() || GuiMarkedTextGeneration(ctx.kit, widget) == 0) return;
  GuiMarkedTextClear(ctx.kit, widget);
  NoticeShow(ctx, id, r.LoadedBase + "." + r[id].exten, ReportMemoryFailedText());
}

ReportBusy::ReportBusy(KitState& kit) : kit_(kit) { GuiLongWorkBegin(kit_); }

ReportBusy::~ReportBusy() { GuiLongWorkEnd(kit_); }

void AppReportWhileTurning(KitState& kit, const std::function<void(UtilBackgroundJob&)>& work) {
  UtilBackgroundJob job(work);
  job.Wait([&kit] { GuiEventsTurn(kit); }, kTurnMs);
}

bool AppReportViewClear(KitState& kit, const std::string& widget) {
  const unsigned before = GuiMarkedTextGeneration(kit, widget);
  if (before == 0) return false;
  while (GuiMarkedTextClearSlice(kit, widget, kSliceLines)) {
    GuiEventsTurn(kit);
    if (GuiMarkedTextGeneration(kit, widget) != before) return false;
  }
  return true;
}

std::string ReportTooLargeText(long long size, long long limit) {
  // The suggested limit: the size rounded up to a whole megabyte.
  const long long suggested = ((std::max(size, limit + 1) + 999999) / 1000000) * 1000000;
  return "File is too large: " + UtilNumberGrouped(size) + " bytes, more than the limit of " + UtilNumberGrouped(limit) +
         " bytes.\nTo show it, start " + std::string(ProgName) +
         " with a larger limit in bytes as an argument, for example: " + TextLowerCopy(std::string(ProgName)) + " " +
         std::to_string(suggested) + "\n";
}

long long ReportMemoryNeed(size_t bytes, size_t lines, bool triaged) {
  const long long perLine = kLineBytes + kViewLineBytes + (triaged ? kTriageLineBytes : 0);
  const long long perByte = 2 + (triaged ? kTriageTextBytes : 0);
  return static_cast<long long>(lines) * perLine + perByte * static_cast<long long>(bytes);
}

long long ReportMemoryBudget(long long physical, long long addressLimit) {
  long long budget = 2LL << 30;
  if (physical > 0) budget = std::min(budget, physical / 4);
  if (addressLimit > 0) budget = std::min(budget, addressLimit / 2);
  return budget;
}

long long AppReportMemoryBudget(const ReportContext& ctx) {
  ReportState& r = ctx.reports;
  if (r.memoryBudget <= 0) r.memoryBudget = ReportMemoryBudget(ctx.sys.memoryTotal(), ctx.sys.addressSpaceLimit());
  return r.memoryBudget;
}

long long AppReportMemoryRoom(const ReportContext& ctx, std::optional<ReportId> id) {
  ReportState& r = ctx.reports;
  long long used = !id ? 0 : HeldBy(ctx, r.sourceViewText, r.sourceViewGeneration, r.sourceViewNeed);
  for (std::size_t i = 0; i < kReportCount; ++i) {
    const ReportView& view = r.records[i].view;
    if (static_cast<ReportId>(i) != id && !view.text.empty())
      used += HeldBy(ctx, view.text, view.memoryGeneration, view.memoryNeed);
  }
  return AppReportMemoryBudget(ctx) - used;
}

std::string ReportMemoryRoomText(long long need, long long room, long long budget) {
  return "would take about " + Megabytes(need) + " of memory in this window, more than the " +
         Megabytes(std::max(room, 0LL)) + " left of the " + Megabytes(budget) + " that the reports may use";
}

std::string ReportMemoryRefusedText(const std::string& what, long long need, long long room, long long budget) {
  return "Report not shown: its " + what + " " + ReportMemoryRoomText(need, room, budget) + ".\n" +
         kReportFileComplete;
}

std::string ReportMemoryFailedText() {
  return std::string("Report not shown: there was not enough memory to show it in this window.\n") +
         kReportFileComplete;
}

void AppReportLoadAll(const ReportContext& ctx, const std::string& base, bool generate) {
  ReportState& r = ctx.reports;
  // The event loop turns during a load: a second load asked for meanwhile is not started.
  if (r.loading) return;
  r.loading = true;
  struct Done {
    ReportState& r;
    ~Done() { r.loading = false; }
  } done{r};
  ReportBusy busy(ctx.kit);
  r.LoadedBase = base;
  r.LoadedGenerate = generate;
  EditorSetUp(ctx);
  // A start that cannot get its memory leaves the reads to each report's turn.
  ReportAheads aheads;
  if (!MemoryGot([&] { aheads = ReportsAheadStart(ctx, base, generate); })) aheads = {};
  const auto existsMemo = std::make_shared<FileExistsMemo>();
  for (ReportId id : r.OrderedReports)
    if (!ReportLoadOne(ctx, r[id].key, base, generate, aheads[static_cast<std::size_t>(id)].get(), existsMemo) ||
        ctx.kit.destroyed) {
      ReportsAheadEnd(ctx, aheads);
      return;  // cleared or destroyed meanwhile
    }
  if (!r.OrderedReports.empty()) GuiTabDataSetFocus(ctx.kit, r[r.OrderedReports.front()].key);
  UtilHook(r.reportsLoaded);
}

void AppReportSavedShow(const ReportContext& ctx) { AppReportLoadAll(ctx, AppReportBaseGet(ctx, true), false); }

void AppReportReload(const ReportContext& ctx) {
  const ReportState& r = ctx.reports;
  // A copy: the load sets LoadedBase again.
  if (!r.LoadedBase.empty()) AppReportLoadAll(ctx, std::string(r.LoadedBase), r.LoadedGenerate);
}
