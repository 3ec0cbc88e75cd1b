/*
 * Turns the text of an analysis report into one compiler-style line per message, and makes the
 * summary line and the exit status from the same findings. The report is parsed into message
 * blocks and also split into lines; a block's first, head and last are line numbers counted from
 * 1, so each lookup subtracts one. Blocks and lines must therefore come from the same text. Where
 * names the place of a message and MessageText its wording, while the counts and changes come from
 * the triage's own routines.
 */
#include "check/check_findings.h"

#include "base/text_case.h"
#include "base/text_lines.h"

namespace {

const char* ClassWord(MessageClass c) {
  switch (c) {
    case MessageClass::Error: return "error";
    case MessageClass::Warning: return "warning";
    case MessageClass::Fyi: return "FYI";
  }
  // A value outside the three classes is named an error, so it stands out in the output.
  return "error";
}

// The line number of a location line ("FILE:UNIT line 16:"); 0 when it names none.
long LocationLine(std::string_view location) {
  const std::size_t at = location.rfind(" line ");
  if (at == std::string_view::npos) return 0;
  long line = 0;
  for (std::size_t i = at + 6; i < location.size() && location[i] >= '0' && location[i] <= '9'; ++i)
    line = line * 10 + (location[i] - '0');
  return line;
}

// The message's text: its lines from the head on, the head's "ERROR #n:" taken off, joined by
// one blank.
std::string MessageText(const std::vector<std::string_view>& lines, const MessageBlock& b) {
  std::string text;
  for (int i = b.head; i <= b.last && i <= static_cast<int>(lines.size()); ++i) {
    std::string_view line = TextTrimView(lines[static_cast<std::size_t>(i - 1)]);
    if (i == b.head) {
      // Only the first colon cuts, so later ones stay in the text: "ERROR #12: bad type: REAL"
      // becomes "bad type: REAL". A head without a colon is kept whole.
      const std::size_t colon = line.find(':');
      line = colon == std::string_view::npos ? line : TextTrimView(line.substr(colon + 1));
    }
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

std::string FilePath(const MessageBlock& b, const std::vector<ReportFileName>& fileList, const std::string& fallback) {
  // Three cases: a message without a file gets the fallback, a display name from the file list its
  // path, and another name stays as the report has it.
  if (b.file.empty()) return fallback;
  if (auto path = Clip2Name(fileList, b.file)) return *path;
  return b.file;
}

// An include location line ("FILE:UNIT line 5.3 (decl.inc):"): the source's line, the line
// in the include file and the include file's name.
struct IncludeLocation {
  long line = 0;
  long incLine = 0;
  std::string name;
};

std::optional<IncludeLocation> IncludeLocationOf(std::string_view location) {
  const std::size_t at = location.rfind(" line ");
  if (at == std::string_view::npos || !location.ends_with("):")) return std::nullopt;
  IncludeLocation inc;
  std::size_t i = at + 6;
  // Reads digits at the shared position i and moves it past them; false when there is not one
  // digit, which makes the whole line no include location.
  const auto number = [&](long& n) {
    const std::size_t start = i;
    for (; i < location.size() && location[i] >= '0' && location[i] <= '9'; ++i) n = n * 10 + (location[i] - '0');
    return i > start;
  };
  // The order of the tests matters: the bound is checked before location[i] is read, and i++ steps
  // over the point so that the second number starts behind it.
  if (!number(inc.line) || i >= location.size() || location[i++] != '.' || !number(inc.incLine)) return std::nullopt;
  if (!location.substr(i).starts_with(" (")) return std::nullopt;
  inc.name = std::string(location.substr(i + 2, location.size() - 2 - (i + 2)));
  if (inc.name.empty()) return std::nullopt;
  return inc;
}

// "FILE:LINE" of the message: the innermost include location when the include file is found,
// else the source's location line.
std::string Where(const std::vector<std::string_view>& lines, const MessageBlock& b,
                  const std::vector<ReportFileName>& fileList, const std::string& fallback,
                  const CheckIncludeFind& includeFind) {
  std::string where = FilePath(b, fileList, fallback);
  // Without a file or a first line there is no location line to read, so the name stands alone.
  if (b.file.empty() || b.first < 1) return where;
  // Searches upwards from the line above the head and stops short of b.first, the source's own
  // location line, so the include location nearest to the message is met first.
  if (includeFind)
    for (int i = b.head - 1; i > b.first; --i)
      if (auto inc = IncludeLocationOf(lines[static_cast<std::size_t>(i - 1)])) {
        const std::string path = includeFind(where, inc->line, inc->name);
        // When that include file is not found, the outer ones are not tried; the message falls
        // back to the source's location below.
        if (path.empty()) break;
        return path + ":" + std::to_string(inc->incLine);
      }
  const long line = LocationLine(lines[static_cast<std::size_t>(b.first - 1)]);
  return line > 0 ? where + ":" + std::to_string(line) : where;
}

}  // namespace

CheckFindings CheckFindingsOf(const std::string& report, const std::optional<std::string>& previous,
                              const std::vector<ReportFileName>& fileList, const std::string& fallback,
                              const MessagesOff& off, const CheckIncludeFind& includeFind) {
  CheckFindings f;
  const std::vector<MessageBlock> blocks = MessageBlocksParse(report);
  const std::vector<std::string_view> lines = TextLines(report);
  f.counts = MessageCountsOf(report, blocks);
  // Without a previous report the changes stay unset, which is different from zero changes: the
  // summary says there was nothing to compare with.
  if (previous) {
    const std::vector<MessageBlock> before = MessageBlocksParse(*previous);
    f.changes = MessageChangesFind(MessageIdentitiesOf(before), blocks,
                                   {MessageFilesAnalysed(*previous), MessageFilesAnalysed(report), off});
  }
  for (const MessageBlock& b : blocks) {
    const std::string where = Where(lines, b, fileList, fallback, includeFind);
    f.lines.push_back(where + ": " + ClassWord(b.cls) + " #" + std::to_string(b.number) + ": " + MessageText(lines, b));
  }
  return f;
}

std::string CheckSummaryLine(const std::string& project, const CheckFindings& findings) {
  return project + ": " + MessageCountsText(findings.counts) +
         (findings.changes ? MessageChangesText(*findings.changes) : " (no previous report to compare with)");
}

// With 0 errors and 7 warnings, Error gives 0 and Warning gives 2. FYIs do not count at either
// level. New looks only at the added messages, so old errors alone give 0.
int CheckExitStatus(const CheckFindings& findings, CheckFailOn failOn) {
  switch (failOn) {
    case CheckFailOn::Error: return findings.counts.errors > 0 ? 2 : 0;
    case CheckFailOn::Warning: return findings.counts.errors + findings.counts.warnings > 0 ? 2 : 0;
    case CheckFailOn::New: return findings.changes && findings.changes->added > 0 ? 2 : 0;
  }
  return 0;
}
