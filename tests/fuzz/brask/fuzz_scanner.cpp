// Fuzz target: any bytes as a Fortran source, free form or fixed form by the
// first byte, through the scanner, parser, checks and every report writer
// (the SARIF log too).
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis.h"
#include "command_file.h"
#include "loader.h"
#include "parser.h"
#include "report_sarif.h"
#include "reports.h"
#include "scanner.h"
#include "text_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool fixed = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  brask::Program prog;
  prog.src.files.push_back({"/fuzz/input.f", "/fuzz/input.f", fixed});
  prog.tops.push_back(0);
  prog.stats.emplace_back();
  std::uint32_t number = 0;
  for (std::string& line : brask::SplitLines(text)) {
    std::uint32_t markerLine = 0;
    std::string markerFile;
    brask::LineMarkerParse(line, markerLine, markerFile);
    brask::IncludeLineParse(line, fixed, markerFile);
    ++number;
    prog.src.LineAdd(line, 0, number, 0, number);
  }
  brask::CommandFileParse(text);

  brask::Options opt;
  opt.implicitTyping = true;
  opt.fyis = true;
  opt.treeTrim = (data[0] & 2) != 0;
  opt.treeSquish = (data[0] & 4) != 0;
  opt.xrefTabular = (data[0] & 8) != 0;
  brask::ScanOptions scanOpt;
  scanOpt.debugLines = (data[0] & 16) != 0;
  const brask::ScanResult scan = brask::Scan(prog.src, 0, static_cast<std::uint32_t>(prog.src.lines.size()), scanOpt);
  brask::ParseSource(prog, 0, scan);
  const brask::Analysis an = brask::Analyze(prog, opt);
  const brask::Reported rep = brask::FindingsSelect(prog, opt);
  brask::ReportAnalysis(prog, rep, opt, "date");
  brask::ReportStatistics(prog, an, rep, opt, "date");
  brask::ReportXref(prog, an, opt, "date");
  brask::ReportCallTree(prog, an, opt, "date");
  brask::ReportSarif(prog, rep, "/fuzz");
  return 0;
}
