/*
 * Writes the statistics report: a headline with totals, then tables of files, program units and
 * messages, all through one ReportWriter. Columns are made by padding with Right, Left and Num, so
 * the widths passed to them must agree with the spacing typed into the heading strings. The
 * message counts come from Reported and so cover only the selected findings, while the other
 * figures come from the whole program.
 */
#include <algorithm>
#include <cstdio>

#include "report_writer.h"
#include "reports.h"
#include "text_util.h"

namespace brask {

namespace {

// Text wider than the column is kept whole: the row shifts, but no digit is lost.
std::string Right(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// Text that fills the column still gets one space after it, so it cannot run into the next one: a
// name of 24 characters in a column of 24 takes 25.
std::string Left(const std::string& s, std::size_t width) {
  return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

std::string Num(std::uint32_t n, std::size_t width) { return Right(std::to_string(n), width); }

const char* KindWord(UnitKind k) {
  switch (k) {
    case UnitKind::Program: return "program";
    case UnitKind::Module: return "module";
    case UnitKind::Subroutine: return "subroutine";
    case UnitKind::Function: return "function";
    case UnitKind::BlockData: return "block data";
  }
  return "";
}

const char* ClassName(MsgClass c) {
  switch (c) {
    case MsgClass::Error: return "Error";
    case MsgClass::Warning: return "Warning";
    case MsgClass::Fyi: return "FYI";
  }
  return "";
}

void FileTable(ReportWriter& w, const Program& prog) {
  w.Line(Left("File", 28) + "   Lines    Code Comment   Blank   Stmts Include");
  FileStats total;
  for (std::size_t t = 0; t < prog.tops.size(); ++t) {
    // stats is indexed by the position in prog.tops, while files needs the file number stored
    // there. A file that was not read still has a row and is added to the total.
    const FileStats& s = prog.stats[t];
    w.Line(Left(BaseName(prog.src.files[prog.tops[t]].path), 28) + Num(s.lines, 8) + Num(s.code, 8) +
           Num(s.comment, 8) + Num(s.blank, 8) + Num(s.statements, 8) + Num(s.includes, 8) +
           (s.read ? "" : "  (not read)"));
    total.lines += s.lines;
    total.code += s.code;
    total.comment += s.comment;
    total.blank += s.blank;
    total.statements += s.statements;
    total.includes += s.includes;
  }
  w.Line(Left("Total", 28) + Num(total.lines, 8) + Num(total.code, 8) + Num(total.comment, 8) +
         Num(total.blank, 8) + Num(total.statements, 8) + Num(total.includes, 8));
}

void UnitTable(ReportWriter& w, const Program& prog, const Analysis& an) {
  w.Line("Program units");
  w.Blank();
  w.Line("  " + Left("Name", 24) + Left("Kind", 12) + "   Stmts   Calls  Vars  Defined at");
  std::vector<int> calls(prog.units.size(), 0);
  // Counts each edge, so repeated calls of one routine add up, and calls that the call tree
  // options hide are included. The caller must be a valid unit index.
  for (const CallEdge& c : an.calls) ++calls[static_cast<std::size_t>(c.caller)];
  for (std::size_t i = 0; i < prog.units.size(); ++i) {
    const Unit& u = prog.units[i];
    // The place is given as the top file and the line there, also for a unit whose text comes from
    // an included file.
    const SourceLine& at = prog.src.lines[u.loc.line];
    w.Line("  " + Left(u.name, 24) + Left(KindWord(u.kind), 12) + Num(u.statements, 8) +
           Num(static_cast<std::uint32_t>(calls[i]), 8) + Num(static_cast<std::uint32_t>(u.decls.size()), 6) + "  " +
           BaseName(prog.src.files[at.top].path) + ":" + std::to_string(at.topLine));
  }
}

void MessageSummary(ReportWriter& w, const Reported& rep) {
  w.Line("Individual message summary");
  w.Blank();
  w.Line("  Number  Class     Count  Message");
  for (auto [number, count] : rep.perMessage) {
    const MessageInfo& info = MessageLookup(number);
    std::string text = info.text;
    // The search goes on from the replaced spot; "..." holds no "{}", so the loop ends. "a {} b
    // {}" becomes "a ... b ...".
    for (std::size_t p = text.find("{}"); p != std::string::npos; p = text.find("{}", p)) text.replace(p, 2, "...");
    w.Line(Right(std::to_string(number), 8) + "  " + Left(ClassName(info.cls), 8) +
           Right(std::to_string(count), 6) + "  " + text);
  }
  if (rep.perMessage.empty()) w.Line("  (no messages)");
  w.Blank();
  w.Line("  Errors  Warnings      FYIs");
  // Widths 8, 10 and 10 put the numbers flush right under the three headings.
  w.Line(Right(std::to_string(rep.errors), 8) + Right(std::to_string(rep.warnings), 10) +
         Right(std::to_string(rep.fyis), 10));
}

}  // namespace

std::string ReportStatistics(const Program& prog, const Analysis& an, const Reported& rep, const Options& opt,
                             const std::string& date) {
  ReportWriter w("Statistics", opt, date);
  std::uint32_t lines = 0;
  std::uint32_t statements = 0;
  for (const FileStats& s : prog.stats) {
    lines += s.lines;
    statements += s.statements;
  }
  w.Line(">>> Statistics: " + std::to_string(prog.tops.size()) + " files, " + std::to_string(lines) + " lines, " +
         std::to_string(statements) + " statements, " + std::to_string(prog.units.size()) + " program units");
  w.Blank();
  FileTable(w, prog);
  w.Blank();
  UnitTable(w, prog, an);
  w.Blank();
  MessageSummary(w, rep);
  return w.Text();
}

}  // namespace brask
