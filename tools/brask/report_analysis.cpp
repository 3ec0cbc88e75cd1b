/*
 * Selects the findings to report and prints them as the text analysis report. FindingsSelect
 * filters, sorts and counts them; ReportAnalysis relies on that order, because it walks the
 * findings once with a single index while it goes through the sources. Message prints each one,
 * with the quoted source line and a caret above the text when the finding has a location.
 */
#include <algorithm>
#include <tuple>

#include "parser.h"
#include "report_writer.h"
#include "reports.h"
#include "text_util.h"
#include "user_line.h"

namespace brask {

namespace {

const char* ClassWord(MsgClass c) {
  switch (c) {
    case MsgClass::Error: return "ERROR #";
    case MsgClass::Warning: return "WARNING #";
    case MsgClass::Fyi: return "FYI #";
  }
  return "ERROR #";
}

// Column of `col` once the line's tabs are expanded.
std::size_t ShownColumn(const std::string& text, std::size_t col) {
  // Expanding only the text before the column gives the caret's offset; a column past the end
  // counts as the end.
  return ExpandTabs(text.substr(0, std::min(col, text.size()))).size();
}

// Longest part of a source line that a message quotes: a longer line is quoted around the
// column, between "...", so that many messages on one huge line cost linear space.
constexpr std::size_t kQuoteMax = 400;

struct Quote {
  std::string text;   // the line or its part, tabs expanded
  std::size_t caret;  // the column of the caret under it
};

// With 1000 bytes and column 700, `start` is 500 and bytes 500 to 899 are quoted with "..." on
// both sides; without tabs the caret is at 3 + 200 = 203. With column 950, `start` is held at 600,
// so the part still has 400 bytes and no "..." follows it.
Quote QuoteOf(const std::string& text, std::size_t col) {
  if (text.size() <= kQuoteMax) return {ExpandTabs(text), ShownColumn(text, col)};
  col = std::min(col, text.size());
  const std::size_t start = col > kQuoteMax / 2 ? std::min(col - kQuoteMax / 2, text.size() - kQuoteMax) : 0;
  const std::string part = text.substr(start, kQuoteMax);
  const std::string before = start > 0 ? "..." : "";
  const std::string after = start + kQuoteMax < text.size() ? "..." : "";
  // The caret is measured on the same cut part that is shown, so tabs expand alike in both and the
  // leading "..." shifts both equally.
  return {before + ExpandTabs(part) + after, before.size() + ShownColumn(part, col - start)};
}

void Location(ReportWriter& w, const Program& prog, const Finding& f) {
  const SourceLine& line = prog.src.lines[f.loc.line];
  const std::string head = prog.src.files[line.top].path + ":" + UnitLabel(prog, f.unit) + " line " +
                           std::to_string(line.topLine);
  w.Line(head + ":");
  // The line came from a file other than the analysed source, so a second heading adds its number
  // in that file and the file's name.
  if (line.file != line.top) {
    w.Line(head + "." + std::to_string(line.line) + " (" + prog.src.files[line.file].shown + "):");
  }
  const Quote q = QuoteOf(std::string(UserText(prog.src, f.loc.line)), UserColumn(prog.src, f.loc));
  w.Line("  " + (TextTrimView(q.text, kBlanksAndLineEnds).empty() ? std::string("(blank line)") : q.text));
  // "> " is as wide as the two blanks before the quote, which puts the caret under its column.
  w.Line("> " + std::string(q.caret, ' ') + "^");
}

void Message(ReportWriter& w, const Program& prog, const Finding& f) {
  if (f.hasLoc) Location(w, prog, f);
  const MessageInfo& info = MessageLookup(f.message);
  w.Wrapped("  " + std::string(ClassWord(info.cls)) + std::to_string(f.message) + ": " +
                MessageText(f.message, f.detail),
            6);
  // The blank line ends the paragraph, which lets ReportWriter start a new page between two
  // messages.
  w.Blank();
}

}  // namespace

std::string UnitLabel(const Program& prog, int unit) {
  return unit >= 0 ? prog.units[static_cast<std::size_t>(unit)].name : "FILE";
}

// The result holds pointers into prog.findings, so `prog` must outlive it and its findings must
// not be added to or moved meanwhile.
Reported FindingsSelect(const Program& prog, const Options& opt) {
  Reported rep;
  const MessageFilter filter(opt);
  for (const Finding& f : prog.findings) {
    if (f.message == kMsgTwoByteOverflow && !opt.twoByteInts) continue;
    if (!filter.Enabled(f.message)) continue;
    rep.findings.push_back(&f);
  }
  // Global findings sort last, and those without a location come first within their source.
  // `order` separates lines that share one `topLine`. As `top` is compared by value,
  // ReportAnalysis needs prog.tops in ascending order to meet each source's findings in turn.
  auto key = [&](const Finding* f) {
    const std::uint32_t line = f->hasLoc ? prog.src.lines[f->loc.line].topLine : 0;
    const std::uint32_t order = f->hasLoc ? f->loc.line : 0;
    return std::make_tuple(f->global, f->top, line, order, f->loc.col, f->message);
  };
  std::stable_sort(rep.findings.begin(), rep.findings.end(),
                   [&](const Finding* a, const Finding* b) { return key(a) < key(b); });
  // Counting comes after the filter, so the summary covers just the findings that are reported.
  for (const Finding* f : rep.findings) {
    ++rep.perMessage[f->message];
    switch (MessageLookup(f->message).cls) {
      case MsgClass::Error: ++rep.errors; break;
      case MsgClass::Warning: ++rep.warnings; break;
      case MsgClass::Fyi: ++rep.fyis; break;
    }
  }
  return rep;
}

std::string ReportAnalysis(const Program& prog, const Reported& rep, const Options& opt, const std::string& date) {
  ReportWriter w("Analysis Report", opt, date);
  std::size_t next = 0;
  for (std::size_t t = 0; t < prog.tops.size(); ++t) {
    const std::uint32_t top = prog.tops[t];
    w.Line(">>> Source analysis: " + prog.src.files[top].path);
    w.Blank();
    if (opt.listSource) {
      for (const SourceLine& line : prog.src.lines) {
        // Lists the source's own lines and leaves out those that come from other files.
        if (line.top != top || line.file != top) continue;
        std::string number = std::to_string(line.line);
        w.Line(std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number + "  " + ExpandTabs(line.text));
      }
      w.Blank();
    }
    // Stops at the first finding that is global or belongs to another source; `next` stays there
    // for the following source or for the closing loop.
    while (next < rep.findings.size() && !rep.findings[next]->global && rep.findings[next]->top == top) {
      Message(w, prog, *rep.findings[next++]);
    }
  }
  if (opt.globalMode) {
    w.Line("Global checking:");
    w.Blank();
  }
  for (; next < rep.findings.size(); ++next) Message(w, prog, *rep.findings[next]);
  w.Line(">>> Summary: " + Counted(rep.errors, "error") + ", " + Counted(rep.warnings, "warning") + ", " +
         Counted(rep.fyis, "FYI") + " in " + Counted(prog.tops.size(), "file"));
  return w.Text();
}

}  // namespace brask
