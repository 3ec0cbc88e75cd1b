#include "reports/source_view_open.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <new>
#include <optional>

#include "base/file_read.h"
#include "base/text_lines.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/text/source_line_find.h"
#include "reports/text/source_messages.h"
#include "util/background_job.h"
#include "util/checks.h"
#include "util/fortran_colour.h"
#include "util/path.h"
#include "util/text.h"
#include "widgets/marked_text.h"
#include "widgets/menu.h"
#include "widgets/source_view.h"
#include "widgets/window.h"

namespace {

// This text is both the entry's label and the name by which the entry is enabled or disabled, so
// both uses must share it.
constexpr const char* kViewSource = "View Source";

// The file's text, or the reason it cannot be shown.
struct SourceRead {
  // An empty `problem` is what marks success. An empty `text` does not mean failure, because an
  // empty file is shown as such.
  std::string text;
  std::string problem;
};

SourceRead SourceFileRead(const std::string& path) {
  FileReadResult r = FileReadRegular(path, kSourceViewMaxBytes);
  const std::string head = "Cannot show " + path + ":\n";
  switch (r.status) {
    case FileReadStatus::Ok:
      break;
    case FileReadStatus::Missing:
      return {"", head + "the file does not exist or cannot be reached."};
    case FileReadStatus::NotRegular:
      return {"", head + "it is not a regular file."};
    case FileReadStatus::Unreadable:
      return {"", head + "the file cannot be read (" + r.error + ")."};
    case FileReadStatus::TooLarge:
      // The shift by 20 turns bytes into whole megabytes, so a limit of 16777216 would read as 16
      // MB.
      return {"", head + "the file is too large to show (more than " + std::to_string(kSourceViewMaxBytes >> 20) +
                      " MB)."};
  }
  // The test needs the bytes as read, before they are moved into the line-end cleanup.
  if (SourceTextIsBinary(r.bytes)) return {"", head + "it is a binary file, not source text."};
  return {SourceTextForView(std::move(r.bytes)), ""};
}

// The colouring as the view takes it: one style per kind of stretch, its ranges by line.
MarkedPrepared ColourPrepared(const SharedText& text, FortranForm form) {
  MarkedMarkup m;
  m.styles = {{"srcComment", {{"-foreground", "#2E7D32"}}},
              {"srcString", {{"-foreground", "#A0522D"}}},
              {"srcKeyword", {{"-foreground", "#1A237E"}}},
              {"srcPreprocessor", {{"-foreground", "#8E24AA"}}}};
  {
    const auto ranges = FortranColourRanges(text.str(), form);
    m.ranges.reserve(ranges.size());
    for (const FortranColourRange& r : ranges) m.ranges.push_back({r.line, r.from, r.to, static_cast<int>(r.colour)});
  }
  return GuiMarkedTextPrepare(text.str(), std::move(m));
}

// The colouring of a text, made on a worker thread while the text goes into the view. The
// worker has values of its own: the text (shared, never changed in place) and its form.
class SourceColouring {
 public:
  SourceColouring(SharedText text, FortranForm form)
      : job_([this, text = std::move(text), form](UtilBackgroundJob&) { made_ = ColourPrepared(text, form); }) {}
  // Waits for the colouring and hands it over (an exception of the worker comes out here).
  MarkedPrepared Take() {
    job_.Wait({}, kWaitMs);
    ranges_ = made_.markup.ranges.size();
    return std::move(made_);
  }
  // The number of colour ranges handed over.
  size_t Ranges() const { return ranges_; }

 private:
  static constexpr int kWaitMs = 50;
  MarkedPrepared made_;
  size_t ranges_ = 0;
  UtilBackgroundJob job_;  // last: it ends (and is waited for) before the result goes
};

const char* MarkColour(SourceMessageClass c) {
  switch (c) {
    case SourceMessageClass::Error: return "red3";
    case SourceMessageClass::Warning: return "orange2";
    case SourceMessageClass::Fyi: return "RoyalBlue3";
    case SourceMessageClass::Other: break;
  }
  // Messages of the class Other, and any value outside the enum, get the neutral gray.
  return "gray50";
}

// Resolves links and ".." so that two spellings of one file compare equal: "/a/b/../c.f90" becomes
// "/a/c.f90" if b is a plain directory. The file itself need not exist, and on an error the path
// is used as given.
std::string Canonical(const std::string& path) {
  std::error_code ec;
  auto c = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : c.string();
}

// The analysis report's messages about the file.
std::vector<SourceMessage> FileMessages(const ReportContext& ctx, const std::string& path) {
  const ReportRecord& analysis = ctx.reports[ReportId::Analysis];
  const std::string self = Canonical(path);
  return SourceMessagesOf(analysis.text.str(), analysis.view.links, analysis.view.linkFiles,
                          [&](const std::string& f) { return f == path || Canonical(f) == self; });
}

// The margin marks: one per line with messages.
std::vector<SourceViewMark> MessageMarks(std::vector<SourceMessage> messages) {
  std::vector<SourceViewMark> marks;
  marks.reserve(messages.size());
  for (SourceMessage& m : messages)
    marks.push_back({static_cast<int>(std::min<std::int64_t>(m.line, INT_MAX)), MarkColour(m.cls), std::move(m.text)});
  return marks;
}

// False when the file is known to be no newer than the analysis report it is shown with: a
// line that then reads other than its quote does so for another reason (the preprocessor's
// expansion), not because the file changed.
bool ChangedSinceReport(const ReportContext& ctx, const std::string& file) {
  const ReportState& r = ctx.reports;
  const std::string& exten = r[ReportId::Analysis].exten;
  if (r.LoadedBase.empty() || exten.empty()) return true;
  std::error_code ec, reportEc;
  const auto source = std::filesystem::last_write_time(file, ec);
  const auto report = std::filesystem::last_write_time(r.LoadedBase + "." + exten, reportEc);
  return ec || reportEc || source > report;
}

// The line to show for the line number asked: where a message quotes that line and the file
// changed since and no longer reads so there, the nearby line that does, and a notice that
// the file changed.
void QuotedLineGo(SourceViewContent& content, const std::vector<SourceMessage>& messages, bool changed) {
  if (!changed) return;
  auto at = std::lower_bound(messages.begin(), messages.end(), content.line,
                             [](const SourceMessage& m, int line) { return m.line < line; });
  if (at == messages.end() || at->line != content.line || at->quote.empty()) return;
  if (SourceQuotedLineFind(content.text.str(), content.line, at->quote, 0) == content.line) return;
  const int found = SourceQuotedLineFind(content.text.str(), content.line, at->quote);
  const std::string head = "The file changed since the analysis: ";
  if (found > 0) {
    content.notice = head + "the report's line " + std::to_string(content.line) + " is line " +
                     std::to_string(found) + " now.";
    content.line = found;
  } else {
    content.notice = head + "line " + std::to_string(content.line) + " no longer reads as the report quotes it.";
  }
}

// In a file changed since the analysis, each message goes to the line that reads as it
// quotes (within kSourceLineReach of its number), so the margin marks stand where the text
// they are about is now; messages that meet on one line are joined there, the most severe
// class winning. A file of very many messages keeps their numbers (each look-up compares up
// to a hundred lines).
constexpr size_t kMessagesMovedMax = 100000;

void MessagesMove(std::vector<SourceMessage>& messages, const SharedText& text) {
  if (messages.empty() || messages.size() > kMessagesMovedMax) return;
  const SourceLines lines(text.str());
  for (SourceMessage& m : messages) {
    if (m.quote.empty() || m.line < 1 || m.line > lines.Count()) continue;
    const int found = SourceQuotedLineFind(lines, static_cast<int>(m.line), m.quote);
    if (found > 0) m.line = found;
  }
  std::stable_sort(messages.begin(), messages.end(),
                   [](const SourceMessage& a, const SourceMessage& b) { return a.line < b.line; });
  std::vector<SourceMessage> joined;
  for (SourceMessage& m : messages) {
    if (joined.empty() || joined.back().line != m.line) {
      joined.push_back(std::move(m));
      continue;
    }
    SourceMessage& into = joined.back();
    into.text += "\n\n" + m.text;
    into.count += m.count;
    into.cls = std::min(into.cls, m.cls);
  }
  messages = std::move(joined);
}

// The lines of the text as the view counts them: a last line without a line feed counts.
size_t SourceLineCount(const std::string& text) {
  return TextLineFeedCount(text) + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// The reason a text of `path` of `bytes` bytes in `lines` lines with `ranges` colour ranges
// is not shown, or empty: more lines than the view shows, or more memory than the views'
// budget leaves (the text and its colour ranges; the text goes into the view in one piece,
// which takes its size once more while it goes in).
std::string SourceViewBoundProblem(const ReportContext& ctx, const std::string& path, size_t bytes, size_t lines,
                                   size_t ranges) {
  const std::string head = "Cannot show " + path + ":\n";
  if (lines > kSourceViewMaxLines)
    return head + "it has " + UtilNumberGrouped(static_cast<long long>(lines)) + " lines, more than the " +
           UtilNumberGrouped(static_cast<long long>(kSourceViewMaxLines)) + " that the view shows.";
  const long long need = SourceViewMemoryNeed(bytes, lines, ranges);
  const long long room = AppReportMemoryRoom(ctx, std::nullopt);
  if (need <= room) return "";
  return head + "its " + UtilNumberGrouped(static_cast<long long>(lines)) + " lines " +
         ReportMemoryRoomText(need, room, AppReportMemoryBudget(ctx)) + ".";
}

std::string NoMemoryProblem(const std::string& file) {
  return "Cannot show " + file + ":\nthere is not enough memory to show it.";
}

// The text of the file for the view, its margin marks and the line to show (moved to where
// the quoted line is now when the file changed), or the reason it cannot be shown; a step
// that cannot get its memory makes that the reason; `lines` is set to the text's lines. The
// colouring is made apart (SourceColouring), and its ranges are bound once it is made.
SourceViewContent SourceContentMake(const ReportContext& ctx, const std::string& file, int line, size_t& lines) {
  SourceViewContent content;
  try {
    SourceRead read = SourceFileRead(file);
    lines = SourceLineCount(read.text);
    if (read.problem.empty()) read.problem = SourceViewBoundProblem(ctx, file, read.text.size(), lines, 0);
    if (!read.problem.empty()) {
      content.problem = read.problem;
      return content;
    }
    content.text = SharedText(std::move(read.text));
    content.line = line;
    std::vector<SourceMessage> messages = FileMessages(ctx, file);
    const bool changed = ChangedSinceReport(ctx, file);
    QuotedLineGo(content, messages, changed);
    if (changed) MessagesMove(messages, content.text);
    content.marks = MessageMarks(std::move(messages));
  } catch (const std::bad_alloc&) {
    content = {};
    content.problem = NoMemoryProblem(file);
  }
  return content;
}

FortranForm SourceFormOf(const ReportContext& ctx, const std::string& file) {
  const auto format = ctx.project.Project.find("DATA_ENTRY_SOURCE_FORMAT");
  return FortranFormOf(file, format == ctx.project.Project.end() ? std::string() : format->second);
}

// Shows the content with the file's name and path and the editor button.
void SourceContentShow(const ReportContext& ctx, const std::string& file, SourceViewContent content) {
  content.title = UtilFileBasenameGet(file, {.extension = true});
  content.path = file;
  const LocationPort& location = ctx.ports.location;
  if (location.editorAvailable && location.editorAvailable())
    content.openInEditor = [open = location.openInEditor, file](int at) { UtilHook(open, file, std::to_string(at)); };
  GuiSourceViewShow(ctx.kit, std::move(content));
}

// Shows the file's content of `lines` lines, coloured by a worker while its text goes into
// the view; returns the memory the view takes, or the reason it cannot be shown after all
// (its colouring did not get its memory or takes more than the budget leaves).
long long SourceContentShowColoured(const ReportContext& ctx, const std::string& file, SourceViewContent content,
                                    size_t lines, std::string& problem) {
  const size_t bytes = content.text.size();
  std::optional<SourceColouring> colouring;
  try {
    colouring.emplace(content.text, SourceFormOf(ctx, file));
    content.colouring = [&colouring] { return colouring->Take(); };
    SourceContentShow(ctx, file, std::move(content));
  } catch (const std::bad_alloc&) {
    problem = NoMemoryProblem(file);
    return 0;
  }
  problem = SourceViewBoundProblem(ctx, file, bytes, lines, colouring->Ranges());
  return SourceViewMemoryNeed(bytes, lines, colouring->Ranges());
}

// The result is always from 1 to INT_MAX. "42" gives 42 and "12abc" gives 12, "0" and "-5" are
// raised to 1, and an empty or non-numeric text gives 1. "3000000000" is cut to INT_MAX.
int LineNumber(const std::string& line) {
  long long n = 1;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), n);
  (void)end;
  if (error == std::errc::result_out_of_range) return INT_MAX;
  return error == std::errc() ? static_cast<int>(std::clamp<long long>(n, 1, INT_MAX)) : 1;
}

}  // namespace

// Looks only at the first 8000 bytes and calls them binary when more than a tenth are control
// characters other than the usual white space. With a full 8000 bytes, 800 such characters still
// pass as text and 801 do not. Bytes from 0x80 up are not counted, so accented text passes, and an
// empty file is text.
bool SourceTextIsBinary(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 8000);
  size_t control = 0;
  for (unsigned char c : head)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') ++control;
  return control * 10 > head.size();
}

std::string SourceTextForView(std::string bytes) {
  // Most files have no carriage return: they stay as they are, byte for byte.
  const size_t first = bytes.find('\r');
  if (first == std::string::npos) return bytes;
  size_t out = first;
  for (size_t i = first; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] == '\n')) continue;
    bytes[out++] = bytes[i];
  }
  bytes.resize(out);
  return bytes;
}

long long SourceViewMemoryNeed(size_t bytes, size_t lines, size_t ranges) {
  return ReportMemoryNeed(bytes, lines) + static_cast<long long>(bytes) +
         static_cast<long long>(ranges) * static_cast<long long>(sizeof(MarkedRange) + sizeof(FortranColourRange));
}

void AppSourceViewOpen(const ReportContext& ctx, const std::string& file, const std::string& line) {
  ReportState& r = ctx.reports;
  // The text shown now goes first: its memory is free for the next one.
  r.sourceViewGeneration = 0;
  const std::string shown = GuiSourceViewWidgetsGet(ctx.kit).text;
  if (!shown.empty()) GuiMarkedTextClear(ctx.kit, shown);
  size_t lines = 0;
  SourceViewContent content = SourceContentMake(ctx, file, LineNumber(line), lines);
  std::string problem = std::move(content.problem);
  long long need = 0;
  if (problem.empty()) need = SourceContentShowColoured(ctx, file, std::move(content), lines, problem);
  if (!problem.empty()) {
    need = 0;
    SourceViewContent reason;
    reason.problem = std::move(problem);
    SourceContentShow(ctx, file, std::move(reason));
  }
  r.sourceViewText = GuiSourceViewWidgetsGet(ctx.kit).text;
  r.sourceViewNeed = need;
  r.sourceViewGeneration = GuiMarkedTextGeneration(ctx.kit, r.sourceViewText);
}

void AppReportSourceMenuCreate(const ReportContext& ctx) {
  for (std::size_t i = 0; i < kReportCount; ++i) {
    const ReportId id = static_cast<ReportId>(i);
    ReportView& view = ctx.reports[id].view;
    if (view.text.empty()) continue;
    view.menu = GuiMenuCreate(ctx.kit, view.text);
    GuiMenuCommandAdd(ctx.kit, view.menu, [ctx, id] {
      ReportView& v = ctx.reports[id].view;
      if (v.menuLink < 0 || static_cast<size_t>(v.menuLink) >= v.links.size()) return;
      const ReportLink& link = v.links[static_cast<size_t>(v.menuLink)];
      if (link.file >= v.linkFiles.size() || v.linkFiles[link.file].empty()) return;
      AppSourceViewOpen(ctx, v.linkFiles[link.file], ReportMarkup::LinkTargetLineText(link));
    }, kViewSource);
    GuiBindPointerAdd(ctx.kit, view.text, {"<Button-3>"}, [ctx, id](int x, int y) {
      ReportView& v = ctx.reports[id].view;
      v.menuLink = GuiMarkedTextLinkAt(ctx.kit, v.text, x, y);
      bool target = v.menuLink >= 0 && static_cast<size_t>(v.menuLink) < v.links.size() &&
                    v.links[static_cast<size_t>(v.menuLink)].file < v.linkFiles.size() &&
                    !v.linkFiles[v.links[static_cast<size_t>(v.menuLink)].file].empty();
      GuiMenuItemControl(ctx.kit, target, v.menu, {kViewSource});
      GuiMenuPopup(ctx.kit, v.menu, v.text, x, y);
    });
  }
}
