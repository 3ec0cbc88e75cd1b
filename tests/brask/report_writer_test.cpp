// A report handed on a block at a time as it is made is the same text as the report made
// whole; a sink that fails is told once and makes the report fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis.h"
#include "parser.h"
#include "report_writer.h"
#include "reports.h"
#include "scanner.h"

namespace {

// A cross reference of some megabytes: many routines, each with variables referenced often.
brask::Program ManyRoutines(int routines) {
  brask::Program prog;
  prog.src.files.push_back({"/t/many.f90", "/t/many.f90", false});
  prog.tops.push_back(0);
  prog.stats.emplace_back();
  std::uint32_t n = 0;
  auto line = [&](const std::string& text) {
    ++n;
    prog.src.LineAdd(text, 0, n, 0, n);
  };
  for (int r = 0; r < routines; ++r) {
    line("subroutine r" + std::to_string(r) + "(a, b)");
    line("  real :: a, b, t");
    for (int k = 0; k < 20; ++k) line("  t = a * b + t");
    line("  call r" + std::to_string(r + 1) + "(t, a)");
    line("end subroutine");
  }
  const brask::ScanResult scan = brask::Scan(prog.src, 0, n, {});
  brask::ParseSource(prog, 0, scan);
  return prog;
}

TEST(ReportSend, BlocksMakeTheWholeReport) {
  brask::Program prog = ManyRoutines(3000);
  brask::Options opt;
  opt.xrefLineNumbers = true;
  const brask::Analysis an = brask::Analyze(prog, opt);
  const std::string whole = brask::ReportXref(prog, an, opt, "date");
  ASSERT_GT(whole.size(), 3u << 20);  // several blocks
  std::vector<std::string> blocks;
  std::size_t names = 0, calls = 0;
  ASSERT_TRUE(brask::ReportXrefSend(
      prog, an, opt, "date",
      [&](std::string_view block) {
        blocks.emplace_back(block);
        return true;
      },
      [&](std::size_t done, std::size_t total) {
        ++calls;
        names = total;
        EXPECT_EQ(done, calls);
      }));
  EXPECT_GT(blocks.size(), 2u);
  std::string sent;
  for (const std::string& b : blocks) sent += b;
  EXPECT_EQ(sent, whole);
  EXPECT_EQ(calls, names);  // the progress hears of every name once

  int offered = 0;
  EXPECT_FALSE(brask::ReportXrefSend(prog, an, opt, "date", [&](std::string_view) {
    ++offered;
    return false;
  }));
  EXPECT_EQ(offered, 1);  // nothing more is offered to a sink that failed
}

}  // namespace
