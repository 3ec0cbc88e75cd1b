// Clean-up and markup of the report texts, without any widget: a text goes in, the cleaned
// text or the markup (tag styles, tagged spans and link records) comes out. The report store
// turns the records into Tk tags and editor links; this library never talks to Tk.
//
// Positions are 1-based line numbers and 0-based BYTE columns [from, to) within that line of
// the text exactly as it is inserted into the view (lines split at "\n").
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/platform.h"
#include "util/ui_slots.h"

// A named text tag over part of one line. A tag that covers several lines (an error
// paragraph) comes as one span per line. A large analysis report has hundreds of thousands
// of spans, so a span holds no string: its tag is the style at index `style` of the markup's
// `styles` ("Error", "Warning", "Title", "Pointer", "Source", "Fluff", "Repeat", ...).
struct ReportSpan {
  int line = 0;
  int from = 0;
  int to = 0;
  std::uint32_t style = 0;  // index into ReportMarkup::styles
};

// The look of a named tag. Empty strings leave the view's default.
struct ReportTagStyle {
  std::string tag;
  std::string foreground;
  std::string background;
  std::string font;
  bool underline = false;
};

// One hyperlink. The store names it "lnk" + NumLinks in five digits, in the order of the
// list. A large cross reference has hundreds of thousands of links, so a link holds no
// string: its target file is an index into the markup's `files` (each distinct path stored
// once), its target line a number and its colour an index into kReportLinkColours. An empty
// target file means the link is only coloured and takes no click.
struct ReportLink {
  int line = 0;
  int from = 0;
  int to = 0;
  std::uint32_t file = 0;      // index into ReportMarkup::files
  std::uint8_t colour = 0;     // index into kReportLinkColours
  std::int64_t targetLine = kNoTargetLine;

  // The target line of a link whose target text holds no leading number.
  static constexpr std::int64_t kNoTargetLine = -1;
};

// The link colours; the first is the default.
inline constexpr std::array<std::string_view, 1> kReportLinkColours = {"red"};

// The target line of a link from its text: the number its leading digits make (a number too
// large for 64 bits counts as the largest one), or ReportLink::kNoTargetLine when it does not
// start with a digit.
std::int64_t ReportTargetLineParse(std::string_view text);

// Distinct paths kept once each in a list, and the index of a path in it. Links and
// definitions to one file mostly come together: the last path is checked before the table.
class PathTable {
 public:
  std::uint32_t Index(std::vector<std::string>& paths, std::string_view path);

 private:
  std::map<std::string, std::uint32_t, std::less<>> index_;
  std::uint32_t last_ = UINT32_MAX;
};

// Everything the markup of one report adds. `styles` is in tag priority order (lowest
// first, as the view first receives them); link tags rank above every style. `links` is
// in the order the links were made, which is ascending line order for every report.
struct ReportMarkup {
  std::vector<ReportTagStyle> styles;
  std::vector<ReportSpan> spans;
  std::vector<ReportLink> links;
  std::vector<std::string> files;  // the links' distinct target files

  // Appends a span of the style named `tag` (a style with no look of its own when the markup
  // has none of that name).
  void SpanAdd(int line, int from, int to, std::string_view tag);
  const std::string& SpanTag(const ReportSpan& span) const { return styles[span.style].tag; }
  // Appends a link to `file` at the line `targetLine` (its text, see ReportTargetLineParse).
  void LinkAdd(int line, int from, int to, std::string_view file, std::string_view targetLine);
  const std::string& LinkFile(const ReportLink& link) const { return files[link.file]; }
  static std::int64_t LinkTargetLine(const ReportLink& link) { return link.targetLine; }
  // The target line as the editor takes it: the number, or "" for none.
  static std::string LinkTargetLineText(const ReportLink& link);
  static std::string_view LinkColour(const ReportLink& link) { return kReportLinkColours[link.colour]; }

 private:
  PathTable fileIndex_;  // while links are added: the index of each path in `files`
};

// One entry of the definition list `ctree`: a symbol's definition from the cross reference,
// its file an index into the list's files.
struct CtreeEntry {
  std::string symbol;
  std::uint32_t file = 0;
  std::string line;
};

// The definition list `ctree`, in the order the definitions were met. A large cross reference
// defines tens of thousands of symbols in a few hundred files, so each path is stored once.
class CtreeList {
 public:
  void Add(std::string_view symbol, std::string_view file, std::string_view line);
  const std::vector<CtreeEntry>& Entries() const { return entries_; }
  const std::string& File(const CtreeEntry& entry) const { return files_[entry.file]; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void reserve(std::size_t n) { entries_.reserve(n); }
  void clear() { *this = {}; }

 private:
  std::vector<CtreeEntry> entries_;
  std::vector<std::string> files_;
  PathTable fileIndex_;
};

// One entry of the use report's link list (`useinfo`): a heading over a whole line, or a link
// over columns [from, to) of a line to a file and line.
struct UseLinkEntry {
  bool heading = false;
  int line = 0;
  int from = 0;
  int to = 0;  // a heading: the line's length
  std::string file;
  std::string targetLine;
};

// A file of the source file list: its stored path and the name shown for it.
struct ReportFileName {
  std::string path;
  std::string display;
};

// A dialog the markup asks for.
struct ReportDialog {
  DialogKind kind = DialogKind::Ok;
  std::string title;
  std::string text;    // already double-spaced where it has several lines
  bool centred = false;  // the text is shown centred
};

// Everything the clean-up and the markup read besides the text; the report store fills it
// from the application state. Pointers left null count as empty tables.
struct ReportMarkupContext {
  // The project record (options "OPT_BOX_..."), read only. The editor entries are checked
  // against the editor catalogue before a load, on the main thread (report_load.cpp).
  const std::map<std::string, std::string>* project = nullptr;
  // The source file list in list order (stored path and display name): Clip2Name and the
  // display names of the clean-up.
  std::vector<ReportFileName> fileList;
  // The selected files of the file list that pass the file check (AppFileListSelectedUsable),
  // the cross reference's candidate files. Called only when a cross-reference link needs
  // them, at most once per markup; unset finds none.
  std::function<std::vector<std::string>()> selectedFiles;
  // Run state: the files of the last run, the run's directories, component test active.
  std::vector<std::string> lastFileGroup;
  std::vector<std::string> incdirs;
  bool ranCT = false;
  // The front end's revision text, put into the rewritten banner (ProgRev).
  std::string frontEndRevision;
  // Tables the markup fills. ctree is emptied and refilled each time the cross reference is
  // marked up (so the call tree never links to another run's files), inclist rebuilt by
  // IncludeTreeRewrite, useLinks emptied by the use markup.
  CtreeList* ctree = nullptr;
  std::map<std::string, std::string>* inclist = nullptr;
  std::vector<UseLinkEntry>* useLinks = nullptr;
  // Effects: the status line text ("" resets it), a dialog, whether a regular file exists
  // (include look-ups and every link target), and a source file's text (to follow its
  // INCLUDE lines as the analyzer did; nothing when it cannot be read). Unset slots do
  // nothing / find nothing.
  std::function<void(const std::string&)> status;
  std::function<void(const ReportDialog&)> dialog;
  std::function<bool(const std::string&)> fileExists;
  std::function<std::optional<std::string>(const std::string&)> fileRead;
  Platform platform = kHostPlatform;
};

// The report keys this library knows.
inline constexpr const char* kReportAnalysis = "REPORT_ANALYSIS";
inline constexpr const char* kReportStatistics = "REPORT_STATISTICS";
inline constexpr const char* kReportXref = "REPORT_XREF";
inline constexpr const char* kReportCalltree = "REPORT_CALLTREE";
inline constexpr const char* kReportUse = "REPORT_USE";
inline constexpr const char* kReportIncl = "REPORT_INCL";

// The load-text hook: cleans and reshapes one report's text in place. With generate false
// (saved reports loaded with a project) only the line-end clean-up and the page-header
// removal run.
void BRASK_ReportPostText(ReportMarkupContext& ctx, const std::string& key, std::string& text,
                          bool generate);

// The include tree as the include tool wrote it, rewritten for display ("Source File",
// shown names); rebuilds *ctx.inclist. The store calls it at load, after the clean-up, with
// the status "Preprocessing Include Report". A text that is already rewritten (a saved
// report, which holds the "BEGIN INCLUDE TREE" line) comes back unchanged, with the table
// empty: its full paths are no longer in it.
std::string IncludeTreeRewrite(ReportMarkupContext& ctx, const std::string& text);

// Whether a file's text (its beginning is enough) is the report of that key as the front end
// saves it: the analyzer's reports begin with its banner (or, as the analyzer itself writes
// them, with exactly its first page header and the banner below it), the include tree with
// the include tool's lines or "BEGIN INCLUDE TREE", the use hierarchy with "BEGIN USE TREE";
// any report may be the "File is too large" notice. A Fortran include file named like a
// report is none.
bool ReportSavedQuery(const std::string& key, std::string_view text);

// The load-window hook: nothing for an empty text (an empty cross reference still empties
// ctree), otherwise BRASK_ReportMetaInfoAdd.
ReportMarkup BRASK_ReportPostWin(ReportMarkupContext& ctx, const std::string& key,
                                 const std::string& text);

// The markup of one report (its text as shown): freeform dialog, then the
// report's own tags and links; the status line is reset at the end.
ReportMarkup BRASK_ReportMetaInfoAdd(ReportMarkupContext& ctx, const std::string& key,
                                     const std::string& text);

// True when a link may take the editor to `path`: an absolute path (so never a word that
// begins with "-" or "+", which an editor reads as an option or a command) of a file that
// exists. The markup keeps no link to any other target.
bool ReportLinkTargetUsable(const ReportMarkupContext& ctx, const std::string& path);

// The stored path of the first file of the list whose display name is `display`.
std::optional<std::string> Clip2Name(const std::vector<ReportFileName>& fileList,
                                     const std::string& display);

// True when every span and link of the markup lies within the lines of the text, and every
// link names one of the markup's files and colours.
bool ReportMarkupFits(const std::string& text, const ReportMarkup& markup);
