// Time of the clean-up and markup of real analyzer reports: each report file named on the
// command line is cleaned and marked up as a load after a run does it (with --saved: as the
// auto-load of a project's saved reports does it), and the time, size, spans and links are
// printed. Usage: reports_markup_bench [--saved] <report file>...
// The report key comes from the extension (.lnt, .stt, .xrf, .tre, .inc).
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "reports/text/report_markup.h"
#include "run_tool.h"

namespace {

// Wall and CPU clocks: on a shared machine the CPU time is the steadier figure.
struct Clock {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t cpu = std::clock();
};

std::string Ms(const Clock& a, const Clock& b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f/%.1f", std::chrono::duration<double, std::milli>(b.wall - a.wall).count(),
                1000.0 * static_cast<double>(b.cpu - a.cpu) / CLOCKS_PER_SEC);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, std::string> keys{{"lnt", "REPORT_ANALYSIS"}, {"stt", "REPORT_STATISTICS"},
                                                {"xrf", "REPORT_XREF"},     {"tre", "REPORT_CALLTREE"},
                                                {"inc", "REPORT_INCL"}};
  std::map<std::string, std::string> project{{"DATA_ENTRY_EDITOR", "vi"}, {"OPT_BOX_XREF", "1"},
                                             {"OPT_BOX_XREF_FREEFORM", "1"}, {"OPT_BOX_CTREE", "1"},
                                             {"OPT_BOX_INCL", "1"}};
  CtreeList ctree;
  std::map<std::string, std::string> inclist;
  ReportMarkupContext ctx;
  ctx.project = &project;
  ctx.ctree = &ctree;
  ctx.inclist = &inclist;
  ctx.frontEndRevision = "7.1 64-bit";
  // Every target counts as an existing file, so that each link is made as in the program.
  ctx.fileExists = [](const std::string&) { return true; };
  std::printf("bench: %-6s %10s %9s %9s %9s %18s %18s\n", "report", "bytes", "lines", "spans", "links",
              "clean ms wall/cpu", "markup ms wall/cpu");
  const bool saved = argc > 1 && std::string(argv[1]) == "--saved";
  for (int i = saved ? 2 : 1; i < argc; ++i) {
    const std::string path = argv[i];
    const std::string ext = path.substr(path.rfind('.') + 1);
    if (!keys.count(ext)) continue;
    const std::string key = keys.at(ext);
    std::string text = ReadWholeFile(path);
    const Clock t0;
    BRASK_ReportPostText(ctx, key, text, !saved);
    if (key == "REPORT_INCL") text = IncludeTreeRewrite(ctx, text);
    const Clock t1;
    const ReportMarkup m = BRASK_ReportPostWin(ctx, key, text);
    const Clock t2;
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    std::printf("bench: %-6s %10zu %9zu %9zu %9zu %18s %18s\n", ext.c_str(), text.size(), lines,
                m.spans.size(), m.links.size(), Ms(t0, t1).c_str(), Ms(t1, t2).c_str());
  }
  return 0;
}
