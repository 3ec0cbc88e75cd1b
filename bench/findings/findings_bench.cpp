// The findings table of an analysis report of N findings against Tk's plain insert of the
// report's text, in one process:
//   text:   Tk's insert of the report into a plain text widget, until drawn;
//   load:   the report's own load into its view (read, markup, insert, triage), until drawn;
//   table:  the Table switch after the report's load: "ready" until the table is drawn with its
//           first screenful of rows and the event loop turns (flat; with --group the groups
//           by file, whose rows go in when a group opens), "all rows" until the last of the
//           rest, which follow from the event loop, is in the tree;
//   expand: with --group, Expand all, every group's rows put into the tree, until drawn;
//   sort:   a click on the Line heading, until drawn (ready and all rows, as for the table);
//   gap:    the longest time the window could not redraw while the table was made;
//   memory: what the process's resident size grew by for the table, against what it grew by
//           for the report's view (its load: text, links and triage).
// Usage (under an X display): findings_bench N [--group] [work directory]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app.h"
#include "bind/bind.h"
#include "bind/report_context_bind.h"
#include "project/project_model.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "widgets/kit_command.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"
#include "widgets/window.h"

namespace fs = std::filesystem;

namespace {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ResidentMb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// An analysis report as the analyzer writes it: `n` findings in files of 200 findings each,
// the files (of 400 lines) written under `dir` so that the links find them.
std::string ReportMake(const fs::path& dir, long n) {
  static const char* kMessages[] = {"WARNING #32: Variable \"X%ld\" is set but never referenced",
                                    "WARNING #31: Variable \"Y%ld\" is declared but never used",
                                    "ERROR #50: Wrong number of arguments in reference to \"S%ld\": 2 given, 3\n      expected",
                                    "FYI #7: Name \"Z%ld\" hides a name of the host"};
  std::string source;
  for (int l = 1; l <= 400; ++l) source += "      x" + std::to_string(l) + " = y + 1\n";
  std::string report = "KELVANE  Analysis Report\n\n";
  char text[160];
  for (long i = 0; i < n; ++i) {
    if (i % 200 == 0) {
      const fs::path file = dir / ("f" + std::to_string(i / 200) + ".f90");
      std::ofstream(file) << source;
      report += ">>> Source analysis: " + file.string() + "\n\n";
    }
    const long line = 1 + (i * 7919) % 400;
    std::snprintf(text, sizeof text, kMessages[i % 4], i);
    report += (dir / ("f" + std::to_string(i / 200) + ".f90")).string() + ":UNIT" + std::to_string(i % 37) +
              " line " + std::to_string(line) + ":\n      x" + std::to_string(line) + " = y + 1\n>     ^\n  " + text +
              "\n\n";
  }
  return report + ">>> Summary: 0 errors, 0 warnings, 0 FYIs in 1 file\n";
}

// The longest time between two turns of the event loop while `work` runs.
double LongestGap(App& app, const std::function<void()>& work) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  double longest = 0;
  bool running = true;
  std::string tick, pending;
  tick = KitCommandRegister(app.kit, [&] {
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double>(now - last).count());
    last = now;
    if (running) pending = KitCall(app.kit, {"after", "1", tick});
  });
  pending = KitCall(app.kit, {"after", "1", tick});
  last = Clock::now();
  work();
  longest = std::max(longest, std::chrono::duration<double>(Clock::now() - last).count());
  running = false;
  KitCall(app.kit, {"after", "cancel", pending});
  return longest;
}

// Turns the event loop until the table's rows are all in the tree.
void FillWait(App& app) {
  while (FindingsViewFilling(app.reports.findings)) GuiEventsTurn(app.kit);
  KitUpdateIdle(app.kit);
}

double PlainInsert(App& app, const std::string& text) {
  KitCall(app.kit, {"toplevel", ".plain"});
  KitCall(app.kit, {"text", ".plain.t", "-height", "30", "-width", "100", "-wrap", "none"});
  KitCall(app.kit, {"pack", ".plain.t", "-fill", "both", "-expand", "1"});
  KitUpdate(app.kit);
  const double t = Seconds([&] {
    KitCall(app.kit, {".plain.t", "insert", "end", text});
    KitUpdateIdle(app.kit);
  });
  KitCall(app.kit, {"destroy", ".plain"});
  KitUpdate(app.kit);
  return t;
}

// The window with the analysis report's page, its triage and its findings table bound.
void WindowMake(App& app, const fs::path& work) {
  fs::create_directories(work / "tmp");
  app.layout.ReportTmpDir = (work / "tmp").string();
  app.layout.ReportTmpBase = (work / "tmp" / "brasktmp").string();
  GuiInit(app.kit, {.title = "findings bench", .width = 1000, .height = 700, .tearoff = "false"});
  GuiTabDataCreate(app.kit, ".");
  for (const auto& [key, label] : {std::pair{"REPORT_ANALYSIS", "1 Analysis Report"}, {"REPORT_STATISTICS", "2"},
                                   {"REPORT_XREF", "3"}, {"REPORT_CALLTREE", "4"}, {"REPORT_USE", "5"},
                                   {"REPORT_INCL", "6"}})
    app.mainWindow.reportViewports[key] = GuiTabDataViewportCreate(app.kit, GuiTabDataFrameCreate(app.kit, key, label));
  GuiTabDataPack(app.kit);
  KitUpdate(app.kit);
  AppProjectInit(app.project);
  for (const char* box : {"STATISTICS", "XREF", "CTREE", "USE", "INCL"}) app.project.Project[std::string("OPT_BOX_") + box] = "0";
  AppReportWindowBind(app);
  AppFindingsBind(app);
  app.reports.reportsLoaded = nullptr;
  AppReportInit(AppReportContext(app));
  AppReportWindowViewportCreate(AppReportContext(app), app.mainWindow.reportViewports);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s N [--group] [work directory]\n", argv[0]);
    return 2;
  }
  const long n = std::atol(argv[1]);
  const bool group = argc > 2 && std::string(argv[2]) == "--group";
  const fs::path work = argc > (group ? 3 : 2) ? fs::path(argv[group ? 3 : 2])
                                                : fs::temp_directory_path() / ("findings_bench_" + std::to_string(::getpid()));
  fs::create_directories(work / "src");
  const std::string report = ReportMake(work / "src", n);
  App app;
  WindowMake(app, work);
  const double text = PlainInsert(app, report);

  app.reports.RptBase = (work / "bench").string();
  std::ofstream(app.reports.RptBase + ".lnt") << report;
  const double before = ResidentMb();
  const double load = Seconds([&] {
    AppReportLoadAll(AppReportContext(app), app.reports.RptBase, false);
    AppReportTriageLoaded(AppReportContext(app));
    KitUpdateIdle(app.kit);
  });
  const double loaded = ResidentMb();
  const ReportContext ctx = AppReportContext(app);
  if (group) FindingsViewGroupingSet(ctx, FindingGrouping::File);
  double table = 0, tableAll = 0;
  const double gap = LongestGap(app, [&] {
    tableAll = Seconds([&] {
      table = Seconds([&] {
        FindingsViewModeSet(ctx, true);
        KitUpdateIdle(app.kit);
      });
      FillWait(app);
    });
  });
  const double made = ResidentMb();
  double sort = 0;
  const double sortAll = Seconds([&] {
    sort = Seconds([&] {
      FindingsViewSortClick(ctx, FindingColumn::Line);
      KitUpdateIdle(app.kit);
    });
    FillWait(app);
  });
  double expand = 0;
  const double expandGap = !group ? 0 : LongestGap(app, [&] {
    expand = Seconds([&] {
      FindingsViewExpandAll(ctx, true);
      KitUpdateIdle(app.kit);
    });
  });
  const std::size_t rows = app.reports.findings.findings.rows.size();
  std::printf("findings %ld%s (%zu rows, %.1f MB report): text insert %.3f s\n", n, group ? " grouped by file" : "", rows,
              report.size() / 1048576.0, text);
  std::printf("  the report's own load (read, markup, insert, triage) %.3f s = %.2fx the text insert\n", load,
              load / text);
  std::printf("  table ready (first rows shown, event loop turning) %.3f s = %.2fx the text insert, %.2fx the report's load\n",
              table, table / text, table / load);
  std::printf("  table with all rows in the tree %.3f s = %.2fx the text insert, %.2fx the report's load; longest time without redraw %.0f ms\n",
              tableAll, tableAll / text, tableAll / load, gap * 1000);
  if (group)
    std::printf("  expand all (every group's rows put in) %.3f s = %.2fx the text insert; longest time without redraw %.0f ms\n",
                expand, expand / text, expandGap * 1000);
  std::printf("  sort by line ready %.3f s = %.2fx the text insert; all rows in place %.3f s = %.2fx\n", sort, sort / text,
              sortAll, sortAll / text);
  std::printf("  memory: report view %.1f MB, table %.1f MB more = %.2fx the view\n", loaded - before, made - loaded,
              (made - loaded) / std::max(loaded - before, 0.1));
  fs::remove_all(work);
  return 0;
}
