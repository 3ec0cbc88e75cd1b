// The report store: the catalogue of reports, the current text of each report, where the
// report files live, the read-only views that show them, their links, and the commands that
// load, save and print reports.
//
// Links are kept per view in C++ (the markup's list, numbered for their "lnk" + five-digit
// identity); a view applies Tk tags only to the lines the user can see and to more as it
// scrolls, so loading and clearing large reports costs little more than inserting the text.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/shared_text.h"
#include "profile/brask_reports.h"
#include "reports/findings_view.h"
#include "reports/report_job.h"
#include "reports/report_triage.h"
#include "reports/text/report_markup.h"
#include "reports/text/triple_newlines.h"
#include "reports/text/use_hierarchy.h"
#include "reports/text/use_report_build.h"
#include "util/background_job.h"
#include "util/process.h"

struct KitState;
struct ReportContext;  // report_context.h

// One report view: the text widget, its page frame and its links as the markup made them
// (file and line of each target). Link i is number firstLink + i, its tag "lnk" + that number
// in five digits; the view tags it when its line comes into view (gui/widgets/marked_text.h).
struct ReportView {
  std::string text;
  std::string frame;
  std::vector<ReportLink> links;
  std::vector<std::string> linkFiles;  // the links' target files (ReportMarkup::files)
  int firstLink = 1;
  std::string menu;    // the right-click menu ("View Source")
  long menuLink = -1;  // the link under the last right click, -1 for none
  // The memory the shown text takes (ReportMemoryNeed), for the view's text generation
  // `memoryGeneration` (gui/widgets/marked_text.h): a view cleared since uses none.
  long long memoryNeed = 0;
  unsigned memoryGeneration = 0;
};

// The profile's load hooks (bound by the binding code to the markup library; tests bind
// small fakes). An unbound hook at set-up is an internal error.
struct ReportMarkupHooks {
  std::function<void(ReportMarkupContext&, const std::string& key, std::string& text, bool generate)> postText;
  std::function<std::string(ReportMarkupContext&, const std::string& text)> includeRewrite;
  std::function<ReportMarkup(ReportMarkupContext&, const std::string& key, const std::string& text)> postWin;
  // Whether a file's text (its beginning) is the report of that key as the store saves it.
  // Optional: unbound, only the files written in this program run count as reports.
  std::function<bool(const std::string& key, std::string_view text)> savedQuery;
};

// A report file the store wrote in this program run, as the file system saw it right after
// the write: a file at that path with another identity or size was put there by someone else.
struct ReportWrittenFile {
  std::string key;
  unsigned long long device = 0, inode = 0;
  long long size = 0, modified = 0;  // modification time in nanoseconds
};

// The reports of the profile's table, by their place in it (BRASK_ReportMaster). The key
// strings ("REPORT_XREF") name a report only where the profile, the menus, the tabs and the
// files need them.
enum class ReportId : std::size_t { Analysis, Statistics, Xref, Calltree, Use, Incl, Merged };
inline constexpr std::size_t kReportCount = BRASK_ReportMaster.size();

constexpr std::string_view ReportKeyOf(ReportId id) { return BRASK_ReportMaster[static_cast<std::size_t>(id)].first; }
static_assert(kReportCount == static_cast<std::size_t>(ReportId::Merged) + 1 &&
                  ReportKeyOf(ReportId::Analysis) == "REPORT_ANALYSIS" &&
                  ReportKeyOf(ReportId::Statistics) == "REPORT_STATISTICS" &&
                  ReportKeyOf(ReportId::Xref) == "REPORT_XREF" && ReportKeyOf(ReportId::Calltree) == "REPORT_CALLTREE" &&
                  ReportKeyOf(ReportId::Use) == "REPORT_USE" && ReportKeyOf(ReportId::Incl) == "REPORT_INCL" &&
                  ReportKeyOf(ReportId::Merged) == REPORT_MERGED,
              "ReportId follows the rows of BRASK_ReportMaster");

// The report of a key of the table; none for any other text.
std::optional<ReportId> ReportIdOf(std::string_view key);

// One report: its row of the catalogue, its text and what the store knows of it, its view and
// where Save writes it.
struct ReportRecord {
  // The catalogue's row (AppReportInit): its key, the table's value, the extension of its file
  // ("none": no file), the label of its tab and menu entries and the key of the check box that
  // switches it on ("none": always on).
  std::string key, master, exten, label, box;
  SharedText text;  // the same buffer as the view's text
  // The text is what the last load read from its file (an empty file included); a purge
  // clears it, so a text emptied by a purge or a failed read is never saved over a file.
  bool loaded = false;
  // The file the report came from when its view shows a notice in its place (too large, or
  // past the memory budget): saves copy that file, never the notice. Empty: none.
  std::string notShownFrom;
  // The tab label as it was before a stopped run marked the tab as the previous run's; none
  // once a load or a clear gives the tab its own again.
  std::optional<std::string> previousRunLabel;
  std::string savePath;  // the Save As path, kept across projects
  ReportView view;       // its view; the merged report has none
};

struct ReportState {
  // Every report of the table, by its ReportId; filled by AppReportInit.
  std::array<ReportRecord, kReportCount> records;
  // The reports but the merged one, in the order of their tabs.
  std::vector<ReportId> OrderedReports;
  ReportRecord& operator[](ReportId id) { return records[static_cast<std::size_t>(id)]; }
  const ReportRecord& operator[](ReportId id) const { return records[static_cast<std::size_t>(id)]; }

  // Where the last load read the texts, and its generate flag; empty after a purge.
  std::string LoadedBase;
  bool LoadedGenerate = true;
  // The report files the store wrote in this program run, by path.
  std::map<std::string, ReportWrittenFile> ReportWritten;

  std::string RptBase;
  std::string ReportSaveAllBase;
  int NumLinks = 0;
  CtreeList ctree;
  std::map<std::string, std::string> Inclist;
  std::vector<UseLinkEntry> useLinks;

  // The memory all report views and the source view may take together; a report or a file
  // that would go beyond it is not shown. AppReportInit sets the machine's
  // (ReportMemoryBudget) when it is 0.
  long long memoryBudget = 0;
  // What the source view's text takes (ReportMemoryNeed and its colouring), for the view's
  // text generation `sourceViewGeneration` of its widget `sourceViewText`.
  long long sourceViewNeed = 0;
  unsigned sourceViewGeneration = 0;
  std::string sourceViewText;
  bool loading = false;  // AppReportLoadAll is running (it lets the event loop turn)

  ReportMarkupHooks hooks;
  ReportTriage triage;  // the analysis report's counts, filter and changes
  FindingsView findings;  // the analysis report's findings table
  // Slots filled by the binding code (links open through the location port, the status line
  // and the file list's names come through theirs, util/ports.h); an empty slot does nothing.
  // Prints a text; true when it printed (a failure has said why).
  std::function<bool(const std::string& text)> printFile;
  // Shows the file at the line in the built-in source view (links with no editor to open).
  std::function<void(const std::string& file, const std::string& line)> sourceViewOpen;
  // Adds the run's values (incdirs, the last file group, component test) to a report's job.
  std::function<void(ReportJob&)> runContext;
  // Called when reports have been loaded (the Reports menu follows it).
  std::function<void()> reportsLoaded;
  // The links' editor has been checked before a load: the setup screen's Locate... button
  // follows whether one is chosen, and a chosen editor without a location takes the
  // catalogue's (the setup's rule).
  std::function<void(bool chosen)> editorChecked;
  // The save chooser gave the path: the choosers start in its directory from now on.
  std::function<void(const std::string& path)> browseDirSet;
};

// Catalogue and base.
void AppReportInit(const ReportContext& ctx);
// The report of the key; an internal error (`tag` and a number) for a key that is no report of
// the table, and for the merged report unless `allowmeta`.
ReportId AppReportKeyCheck(const ReportState& r, const std::string& tag, const std::string& key, bool allowmeta = false);
// The record of the report of a key (AppReportKeyCheck with the merged report allowed).
ReportRecord& ReportRecordOf(ReportState& r, const std::string& key);
std::vector<std::string> AppReportKeyListGet(const ReportState& r);
std::string AppReportBoxKeyGet(ReportState& r, const std::string& key);
// The report base (the directory and the name that the report files' extensions follow):
// the open project's when `useProject` and the project has a file, else the temporary one
// (its private directory made if need be).
std::string AppReportBaseGet(const ReportContext& ctx, bool useProject);
// Sets RptBase, where a run writes its reports and the next load reads them.
void AppReportPathSet(const ReportContext& ctx, bool useProject);
void AppReportPurgeAll(const ReportContext& ctx);
// The reports' texts as a run found them, kept aside while the run may still be stopped: each
// text with what the store knows of it (read from its file, or a notice in place of the file).
struct ReportTextKept {
  SharedText text;
  bool loaded = false;
  std::string notShownFrom;
};
// By ReportId; empty when nothing was kept.
using ReportTextsKept = std::vector<ReportTextKept>;
ReportTextsKept AppReportTextsKeep(const ReportState& r);
// Puts kept texts back as they were, a notice together with the file it stands for.
void AppReportTextsRestore(ReportState& r, ReportTextsKept kept);
const std::string& AppReportTextRefGet(ReportState& r, const std::string& key);

// Long work in the main window for the object's lifetime (GuiLongWorkBegin): the window is
// busy and a close request waits until the end.
class ReportBusy {
 public:
  explicit ReportBusy(KitState& kit);
  ~ReportBusy();
  ReportBusy(const ReportBusy&) = delete;
  ReportBusy& operator=(const ReportBusy&) = delete;

 private:
  KitState& kit_;
};
// Deletes a view's text in slices of lines with a turn of the event loop between them (a
// report of millions of lines takes seconds to delete); false when the view was cleared by
// something else or destroyed meanwhile.
bool AppReportViewClear(KitState& kit, const std::string& widget);

// Loading. A large report is cleaned up and marked up on a worker thread and inserted in
// slices while the event loop turns, the main window busy; a load whose view was cleared or
// destroyed meanwhile stops (AppReportLoadOne then returns false) and leaves the view empty.
// The report is read from its file under `base`.
bool AppReportLoadOne(const ReportContext& ctx, const std::string& key, const std::string& base, bool generate);
// Runs `work` on a worker thread while the event loop turns, and returns when it is done.
void AppReportWhileTurning(KitState& kit, const std::function<void(UtilBackgroundJob&)>& work);
// Loads every report from its file under `base`.
void AppReportLoadAll(const ReportContext& ctx, const std::string& base, bool generate = true);
// The project's saved reports, loaded from the project's report base without a markup of
// their own (RptBase stays where it is).
void AppReportSavedShow(const ReportContext& ctx);
// The tab text of a report file larger than the read limit: its size, the limit, and how to
// raise it.
std::string ReportTooLargeText(long long size, long long limit);
// The memory a report of `bytes` bytes in `lines` lines takes once shown: the toolkit's
// record of every line and its text, the store's copy and the view's per-line tables; for
// the report that the triage filters (`triaged`), also its message blocks and what the
// toolkit builds when the filter hides lines.
long long ReportMemoryNeed(size_t bytes, size_t lines, bool triaged = false);
// The budget of the report views: 2 GB, but at most a quarter of the machine's memory and
// half the process's address-space limit (0: unknown or none).
long long ReportMemoryBudget(long long physical, long long addressLimit);
// The tab text of a report that is not shown because it would take `need` bytes while
// `room` of the budget `budget` is left; `what` is its size ("2,000 lines", or before it is
// read "5,000,000 bytes").
std::string ReportMemoryRefusedText(const std::string& what, long long need, long long room, long long budget);
// The memory the budget leaves for a view beside the other views shown now: the report
// views but the one of `id`, and the source view unless `id` is none (the source view's
// next text replaces its own).
long long AppReportMemoryRoom(const ReportContext& ctx, std::optional<ReportId> id);
// The budget of the views (ReportState::memoryBudget).
long long AppReportMemoryBudget(const ReportContext& ctx);
// "would take about 22 MB of memory in this window, more than the 4 MB left of the 4 MB that
// the reports may use".
std::string ReportMemoryRoomText(long long need, long long room, long long budget);
// The tab text of a report whose load could not get the memory it needed.
std::string ReportMemoryFailedText();
// Shows ReportMemoryFailedText in place of the report (a step after its load ran out of
// memory); saves copy the report's file.
void AppReportMemoryRefuse(const ReportContext& ctx, ReportId id);
// Loads the reports again from where the last load read them, with its generate flag (the
// editor drop-down's reload, so the links follow the new editor); nothing when the texts
// were purged since.
void AppReportReload(const ReportContext& ctx);
// Empties ctree and sets NumLinks to 0 (start of an analysis run).
void AppReportLinksReset(ReportState& r);

// Links: the markup's link list kept per view, tagged in the view when a line is shown.
// The tag of link `number`: "lnk" + the number in five digits.
std::string ReportLinkTagName(int number);
// Numbers the links NumLinks + 1, NumLinks + 2, ... (NumLinks grows by their count) and keeps
// them, with their target files, as the view's links; returns the first number.
int BRASK_LinkCreate(ReportState& r, ReportId id, std::vector<ReportLink> links,
                     std::vector<std::string> files);

// Saving and printing.
void AppReportSaveOne(const ReportContext& ctx, const std::string& key, const std::string& path);
// `checkBase`: the base name is one the user typed (Save All As) and must hold no period or
// blank; a project's name or a base accepted before is taken as it is. Returns the labels of
// the enabled reports it did not write (a file there that is no report of this program, a
// failed write and the reports after it, a refused directory or name); empty when all were.
std::vector<std::string> AppReportSaveAll(const ReportContext& ctx, const std::string& dir, const std::string& base,
                                          bool checkBase = true);
// The status line after a Save All that left reports unsaved: "Reports - Not saved: " and
// their labels.
std::string ReportsNotSavedStatus(const std::vector<std::string>& labels);
void AppReportHighLevelPrint(const ReportContext& ctx, const std::string& key);
void AppReportHighLevelSave(const ReportContext& ctx, const std::string& key);
void AppReportHighLevelSaveAs(const ReportContext& ctx, const std::string& key);
void AppReportHighLevelSaveAll(const ReportContext& ctx);
void AppReportHighLevelSaveAllAs(const ReportContext& ctx);

// The rules of the save commands, on values.
// The proposed name: a new project's name ("proj" + letters + digits) in lower case.
std::string ReportProposedName(const std::string& projectName);
// The Save All directory collapsed and trimmed, without one trailing separator after a
// letter, digit or underscore; valid when it then ends in one of those.
struct ReportSaveDirResult {
  std::string dir;
  bool valid = false;
};
ReportSaveDirResult ReportSaveDirAdjust(const std::string& dir);
// Collapses and trims the base name and drops its trailing periods; returns the error text
// for an empty name or one with a blank or a period, empty when the name is good.
std::string ReportSaveBaseCheck(std::string& base);

// The report base of a project's saved reports: `base` when a report file exists under it or
// none exists under `legacyBase` either (the base that names cut at their first period gave).
std::string ReportProjectBaseChoose(const std::vector<std::string>& extensions, const std::string& base,
                                    const std::string& legacyBase);

// Cleans a text file in place: carriage returns out, runs of blank lines cut to one.
void RemoveTripleNewlines(const ReportContext& ctx, const std::string& path);

// The include tool's runs of a run's use hierarchy (UseToolArgs with the install's include
// tool), each writing its output to a file of its own in the private report directory, for
// the run to start beside the analyzer.
std::vector<ProcessRun> AppReportUseToolRuns(const ReportContext& ctx, const std::vector<std::string>& runFiles,
                                             const std::vector<std::string>& origFiles,
                                             const std::vector<std::string>& incinfo);
// A run's use hierarchy: its input taken from the store and the run's values on the main
// thread, made by UseReportMake (reports/text/use_report_build.h) on a worker thread while
// the window waits, then taken by the store.
UseReportInput AppReportUseInput(const ReportContext& ctx, const std::vector<std::string>& runFiles,
                                 const std::vector<std::string>& origFiles, const std::vector<std::string>& incinfo);
// The made use report becomes the store's: its link list goes to the store; a tree or a
// report that could not be written is a fatal error.
void AppReportUseTake(const ReportContext& ctx, UseReportMade made);
