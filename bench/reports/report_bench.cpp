// Speed of the report views against Tk's own plain insert of the same texts, on one display:
//   load:  auto-load of a project's saved reports (read, clean, show, mark up) / plain insert
//   close: clearing the views ("Clearing n links") / the same plain insert
//   xref:  loading the cross reference alone / plain insert of its text
// Usage (under an X display): report_bench <brask report base> <work directory> [rounds]
// The brask reports are first loaded as after a run and saved as a project's reports.
// With --first plain|load, a fresh process only inserts or only auto-loads the reports that an
// earlier full run saved, and prints the time: opening a project right after start-up works on
// memory never touched before, which the rounds of a full run no longer see. With --idle
// plain|load instead, the same, each timed until Tk is idle (every idle handler run, every
// shown text's lines measured), and after the load the close, also until idle.
// With --xref BASE_N BASE_2N WORK, the time to scroll a page down and five pages right across
// the longest line of each cross reference (see run_xref_scroll_bench.sh).
// With --open plain|load REPORT WORK, a fresh process only inserts the analysis report REPORT
// into a plain text widget, or opens it as a project's saved analysis report, and prints the
// time, the longest gap between two turns of the event loop (the longest time the window could
// not redraw) and the resident size against the size of the text.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tk_idle.h"
#include "app.h"
#include "project/project_model.h"
#include "bind/bind.h"
#include "bind/report_context_bind.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/source_view_open.h"
#include "widgets/kit_command.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"
#include "widgets/window.h"

namespace fs = std::filesystem;

namespace {

// The wall time of the work, and its processor time added to *cpu when given: on a shared
// machine the processor time is the steadier figure.
double Seconds(const std::function<void()>& work, double* cpu = nullptr) {
  auto start = std::chrono::steady_clock::now();
  std::clock_t cpuStart = std::clock();
  work();
  if (cpu) *cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The median of the rounds' own ratios a[i] / b[i], with their range: each round measures
// both on the same display within a second, so a busy spell of the machine touches both.
std::string RoundRatios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(a[i] / b[i]);
  char text[96];
  std::snprintf(text, sizeof text, "%.2f (rounds %.2f to %.2f)", Median(r), *std::min_element(r.begin(), r.end()),
                *std::max_element(r.begin(), r.end()));
  return text;
}

void WindowBuild(App& app) {
  KitState& kit = app.kit;
  GuiInit(kit, {.title = "report bench", .width = 1000, .height = 700, .tearoff = "false"});
  GuiTabDataCreate(kit, ".");
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"REPORT_ANALYSIS", "1 Analysis Report"}, {"REPORT_STATISTICS", "2 Statistics"},
           {"REPORT_XREF", "3 Cross Reference"}, {"REPORT_CALLTREE", "4 Call Tree"},
           {"REPORT_USE", "5 Use Hierarchy"}, {"REPORT_INCL", "6 Include Tree"}}) {
    std::string frame = GuiTabDataFrameCreate(kit, key, value);
    app.mainWindow.reportViewports[key] = GuiTabDataViewportCreate(kit, frame);
  }
  GuiTabDataPack(kit);
  KitUpdate(kit);
}

void ProjectSet(App& app) {
  AppProjectInit(app.project);
  auto& p = app.project.Project;
  for (const char* box : {"STATISTICS", "XREF", "XREF_FREEFORM", "CTREE"}) p[std::string("OPT_BOX_") + box] = std::string("1");
  for (const char* box : {"USE", "INCL", "XREF_TABULAR"}) p[std::string("OPT_BOX_") + box] = std::string("0");
  p["DATA_ENTRY_EDITOR"] = "vi";
  p["SWITCH_LIST_EDITOR"] = "/usr/bin/vi";
  app.settings.editors.EditorPath["vi"] = "/usr/bin";
}

// `count` plain text widgets on screen in a window of their own (".plain").
std::vector<std::string> PlainWidgets(KitState& kit, size_t count) {
  KitCall(kit, {"toplevel", ".plain"});
  std::vector<std::string> widgets;
  for (size_t i = 0; i < count; ++i) {
    widgets.push_back(".plain.t" + std::to_string(i));
    KitCall(kit, {"text", widgets.back(), "-height", "8", "-width", "100", "-wrap", "none"});
    KitCall(kit, {"pack", widgets.back(), "-fill", "both", "-expand", "1"});
  }
  KitUpdate(kit);
  return widgets;
}

// Tk's plain insert of the texts into visible text widgets, and its deletion afterwards.
double PlainInsert(App& app, const std::vector<std::string>& texts, double* cpu = nullptr) {
  KitState& kit = app.kit;
  const std::vector<std::string> widgets = PlainWidgets(kit, texts.size());
  double t = Seconds([&] {
    for (size_t i = 0; i < texts.size(); ++i) KitCall(kit, {widgets[i], "insert", "end", texts[i]});
    KitUpdateIdle(kit);
  }, cpu);
  KitCall(kit, {"destroy", ".plain"});
  KitUpdate(kit);
  return t;
}

// Tk's plain insert of the texts into visible text widgets, until Tk is idle (every line
// measured); the widgets stay.
bench::IdleTimes PlainInsertUntilIdle(App& app, const std::vector<std::string>& texts) {
  KitState& kit = app.kit;
  const std::vector<std::string> widgets = PlainWidgets(kit, texts.size());
  return bench::TimedUntilIdle(kit, [&] {
    for (size_t i = 0; i < texts.size(); ++i) KitCall(kit, {widgets[i], "insert", "end", texts[i]});
  });
}

// Auto-load of the project's saved reports until the views are drawn.
double AutoLoad(App& app, double* cpu = nullptr) {
  return Seconds([&] {
    AppReportLoadAll(AppReportContext(app), app.reports.RptBase, false);
    KitUpdateIdle(app.kit);
  }, cpu);
}

// The longest time between two turns of the event loop while `work` runs: a timer asks to
// run every millisecond and notes how late each turn came.
double LongestGap(App& app, const std::function<void()>& work) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  double longest = 0;
  bool running = true;
  std::string tick;
  const auto turn = [&] {
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double>(now - last).count());
    last = now;
  };
  std::string pending;
  tick = KitCommandRegister(app.kit, [&] {
    turn();
    if (running) pending = KitCall(app.kit, {"after", "1", tick});
  });
  pending = KitCall(app.kit, {"after", "1", tick});
  last = Clock::now();
  work();
  turn();  // the end of the work is the last turn that counts
  running = false;
  KitCall(app.kit, {"after", "cancel", pending});  // the timer refers to this frame
  return longest;
}

double ResidentMegabytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One fresh process: the report inserted plainly, or opened as the project's saved analysis
// report (the other reports absent).
int OpenOne(App& app, const std::string& what, const std::string& report, const fs::path& work) {
  if (what == "plain") {
    const std::string text = FileText(report);
    std::printf("open plain %.3f\n", PlainInsert(app, {text}));
    return 0;
  }
  app.reports.RptBase = (work / "open").string();
  fs::copy_file(report, app.reports.RptBase + ".lnt", fs::copy_options::overwrite_existing);
  for (const char* ext : {"stt", "xrf", "tre"}) fs::remove(app.reports.RptBase + "." + ext);
  const double before = ResidentMegabytes();
  double seconds = 0;
  const double gap = LongestGap(app, [&] { seconds = AutoLoad(app); });
  const double text = app.reports[ReportId::Analysis].text.size() / 1048576.0;
  const double rss = ResidentMegabytes();
  // Then the triage: blocks and counts, and hiding the warnings a second later, as a user
  // would, with the longest time the window could not redraw meanwhile.
  double triage = 0;
  const double triageGap = LongestGap(app, [&] {
    triage = Seconds([&] {
      AppReportTriageLoaded(AppReportContext(app));
      KitUpdateIdle(app.kit);
    });
  });
  KitCall(app.kit, {"after", "1000", "set ::benchWaited 1"});
  KitCall(app.kit, {"vwait", "::benchWaited"});
  double hide = 0;
  const double hideGap = LongestGap(app, [&] {
    hide = Seconds([&] {
      KitVariableSet(app.kit, app.reports.triage.warningsVar, "0");
      AppReportTriageBarRead(AppReportContext(app));
      KitUpdateIdle(app.kit);
    });
  });
  std::printf("open load %.3f gap %.3f rss %.1f before %.1f text %.1f lines %d triage %.3f hide %.3f hidegap %.3f triagegap %.3f\n",
              seconds, gap, rss, before, text,
              std::atoi(KitCall(app.kit, {AppReportWindowViewportGet(AppReportContext(app), "REPORT_ANALYSIS"), "index", "end"}).c_str()) - 1,
              triage, hide, hideGap, triageGap);
  return 0;
}

// The window with its report views in a process that does one measurement, the private
// report directory under `work`.
void FreshAppStart(App& app, const fs::path& work) {
  fs::create_directories(work / "tmp");
  app.layout.ReportTmpDir = (work / "tmp").string();
  app.layout.ReportTmpBase = (work / "tmp" / "brasktmp").string();
  WindowBuild(app);
  ProjectSet(app);
  AppReportWindowBind(app);
  app.reports.reportsLoaded = nullptr;
  AppReportInit(AppReportContext(app));
  AppReportWindowViewportCreate(AppReportContext(app), app.mainWindow.reportViewports);
  AppReportSourceMenuCreate(AppReportContext(app));
}

// The cross reference of the analyzer's reports at `base` loaded as after a run, then the
// time to scroll down a page in five steps, and right by a page at each, from its longest line
// (a unit's references of one name, joined into one line).
double XrefScroll(App& app, const std::string& base) {
  for (const char* ext : {"lnt", "stt", "xrf", "tre"})
    fs::copy_file(base + "." + ext, app.layout.ReportTmpBase + "." + ext, fs::copy_options::overwrite_existing);
  AppReportLoadAll(AppReportContext(app), app.reports.RptBase, true);
  GuiTabDataSetFocus(app.kit, "REPORT_XREF");
  const std::string view = AppReportWindowViewportGet(AppReportContext(app), "REPORT_XREF");
  KitUpdate(app.kit);
  const std::string& text = app.reports[ReportId::Xref].text.str();
  size_t longest = 0, longestLine = 1, line = 1;
  for (size_t at = 0; at < text.size(); ++line) {
    const size_t end = std::min(text.find('\n', at), text.size());
    if (end - at > longest) longest = end - at, longestLine = line;
    at = end + 1;
  }
  KitCall(app.kit, {view, "yview", std::to_string(longestLine > 2 ? longestLine - 2 : 1) + ".0"});
  KitUpdate(app.kit);
  return Seconds([&] {
    for (int step = 0; step < 5; ++step) {
      KitCall(app.kit, {view, "yview", "scroll", "3", "units"});
      KitUpdate(app.kit);
      KitCall(app.kit, {view, "xview", "scroll", "1", "pages"});
      KitUpdate(app.kit);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--xref") {
    // --xref BASE_N BASE_2N WORK: the analyzer's reports of a unit that references a name N
    // and 2N times.
    App app;
    FreshAppStart(app, argv[4]);
    const double n = XrefScroll(app, argv[2]);
    const double n2 = XrefScroll(app, argv[3]);
    std::printf("bench: xref scroll across a line of N references: N %.3f s, 2N %.3f s, ratio %.2f\n", n, n2, n2 / n);
    return 0;
  }
  if (argc == 5 && std::string(argv[1]) == "--open") {
    App app;
    const fs::path work = argv[4];
    FreshAppStart(app, work);
    return OpenOne(app, argv[2], argv[3], work);
  }
  std::string first;  // "plain" or "load": one measurement in a fresh process
  bool idle = false;  // --idle: as --first, timed until Tk is idle, and the close after the load
  if (argc > 2 && (std::string(argv[1]) == "--first" || std::string(argv[1]) == "--idle")) {
    idle = std::string(argv[1]) == "--idle";
    first = argv[2];
    argc -= 2;
    argv += 2;
  }
  if (argc < 3 || (!first.empty() && first != "plain" && first != "load")) {
    std::fprintf(stderr, "usage: %s [--first|--idle plain|load] report-base work-dir [rounds]\n", argv[0]);
    return 2;
  }
  const std::string brask = argv[1];
  const fs::path work = argv[2];
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  App app;
  app.layout.ReportTmpDir = (work / "tmp").string();
  app.layout.ReportTmpBase = (work / "tmp" / "brasktmp").string();
  fs::create_directories(work / "saved");
  WindowBuild(app);
  ProjectSet(app);
  AppReportWindowBind(app);
  app.reports.reportsLoaded = nullptr;  // no menus in this window
  // The markup library's share of the load time.
  double markupSeconds = 0;
  ReportMarkupHooks hooks = app.reports.hooks;
  app.reports.hooks.postText = [&](ReportMarkupContext& c, const std::string& k, std::string& t, bool g) {
    markupSeconds += Seconds([&] { hooks.postText(c, k, t, g); });
  };
  app.reports.hooks.postWin = [&](ReportMarkupContext& c, const std::string& k, const std::string& t) {
    ReportMarkup m;
    markupSeconds += Seconds([&] { m = hooks.postWin(c, k, t); });
    return m;
  };
  AppReportInit(AppReportContext(app));
  AppReportWindowViewportCreate(AppReportContext(app), app.mainWindow.reportViewports);
  AppReportSourceMenuCreate(AppReportContext(app));
  for (const char* ext : {"lnt", "stt", "xrf", "tre"})
    fs::copy_file(brask + "." + ext, app.layout.ReportTmpBase + "." + ext, fs::copy_options::overwrite_existing);

  if (!first.empty()) {
    // The first work of a fresh process: the reports the full run saved, either inserted
    // plainly or auto-loaded, into memory that nothing has used yet.
    app.reports.RptBase = (work / "saved" / "proj").string();
    std::vector<std::string> saved;
    for (const char* ext : {"lnt", "stt", "xrf", "tre"}) {
      std::ifstream in(app.reports.RptBase + "." + ext, std::ios::binary);
      saved.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (idle) {
      // Until Tk is idle: the plain insert, or the auto-load and then the close.
      if (first == "plain") {
        const bench::IdleTimes t = PlainInsertUntilIdle(app, saved);
        std::printf("idle plain %.3f cpu %.3f drawn %.3f\n", t.wall, t.cpu, t.drawn);
        return 0;
      }
      const bench::IdleTimes open = bench::TimedUntilIdle(app.kit, [&] { AppReportLoadAll(AppReportContext(app), app.reports.RptBase, false); });
      const bench::IdleTimes close =
          bench::TimedUntilIdle(app.kit, [&] { AppReportWindowClearAll(AppReportContext(app)); });
      std::printf("idle load %.3f cpu %.3f drawn %.3f close %.3f closecpu %.3f\n", open.wall, open.cpu, open.drawn,
                  close.wall, close.cpu);
      return 0;
    }
    const double t = first == "plain" ? PlainInsert(app, saved) : AutoLoad(app);
    std::printf("first %s %.3f\n", first.c_str(), t);
    return 0;
  }
  // As after a run: load, mark up, and save as the project's reports.
  AppReportLoadAll(AppReportContext(app), app.reports.RptBase, true);
  AppReportSaveAll(AppReportContext(app), (work / "saved").string(), "proj");
  std::vector<std::string> texts;
  size_t bytes = 0;
  for (ReportId id : app.reports.OrderedReports) {
    if (app.reports[id].text.empty()) continue;
    texts.push_back(app.reports[id].text);
    bytes += texts.back().size();
  }
  const std::string xref = app.reports[ReportId::Xref].text;

  std::vector<double> plain, load, close, xrefPlain, xrefLoad, markup;
  std::vector<double> plainCpu, loadCpu, closeCpu;
  int links = 0, xrefLinks = 0;
  for (int round = 0; round < rounds; ++round) {
    AppReportWindowClearAll(AppReportContext(app));
    app.reports.NumLinks = 0;
    app.reports.ctree.clear();
    plainCpu.push_back(0);
    plain.push_back(PlainInsert(app, texts, &plainCpu.back()));
    app.reports.RptBase = (work / "saved" / "proj").string();
    markupSeconds = 0;
    loadCpu.push_back(0);
    load.push_back(AutoLoad(app, &loadCpu.back()));
    markup.push_back(markupSeconds);
    links = app.reports.NumLinks;
    closeCpu.push_back(0);
    close.push_back(Seconds([&] {
      AppReportWindowClearAll(AppReportContext(app));
      KitUpdateIdle(app.kit);
    }, &closeCpu.back()));
    xrefPlain.push_back(PlainInsert(app, {xref}));
    int before = app.reports.NumLinks;
    GuiTabDataSetFocus(app.kit, "REPORT_XREF");
    xrefLoad.push_back(Seconds([&] {
      AppReportLoadOne(AppReportContext(app), "REPORT_XREF", app.reports.RptBase, false);
      KitUpdateIdle(app.kit);
    }));
    xrefLinks = app.reports.NumLinks - before;
  }
  // Triage of the analysis report: its message blocks and counts after the load, then hiding
  // the warnings and showing them again, each against Tk's plain insert of the analysis text.
  app.reports.RptBase = (work / "saved" / "proj").string();
  AppReportLoadAll(AppReportContext(app), app.reports.RptBase, false);
  const std::string analysis = app.reports[ReportId::Analysis].text;
  std::vector<double> triagePlain, triageParse, hide, show, hideApply;
  // The same until Tk is idle, wall and processor time, against the plain insert until idle.
  std::vector<double> plainIdle, plainIdleCpu, hideIdle, hideIdleCpu, showIdle, showIdleCpu;
  bool allIdle = true;
  constexpr double kIdleLimit = 120;
  ReportTriage& triage = app.reports.triage;
  for (int round = 0; round < rounds; ++round) {
    const bench::IdleTimes plainTimes = PlainInsertUntilIdle(app, {analysis});
    KitCall(app.kit, {"destroy", ".plain"});
    KitUpdate(app.kit);
    triagePlain.push_back(plainTimes.drawn);
    plainIdle.push_back(plainTimes.wall);
    plainIdleCpu.push_back(plainTimes.cpu);
    triageParse.push_back(Seconds([&] { AppReportTriageLoaded(AppReportContext(app)); }));
    bench::TkUntilIdle(app.kit, kIdleLimit);
    for (auto* times : {&hide, &show}) {
      double apply = 0;
      const bench::IdleTimes t = bench::TimedUntilIdle(app.kit, [&] {
        KitVariableSet(app.kit, triage.warningsVar, times == &hide ? "0" : "1");
        apply = Seconds([&] { AppReportTriageBarRead(AppReportContext(app)); });
      }, kIdleLimit);
      allIdle = allIdle && t.idle;
      times->push_back(t.drawn);
      (times == &hide ? hideIdle : showIdle).push_back(t.wall);
      (times == &hide ? hideIdleCpu : showIdleCpu).push_back(t.cpu);
      if (times == &hide) hideApply.push_back(apply);
    }
  }
  const double tp = Median(triagePlain);
  std::printf("bench: triage of %zu messages (%.1f MB): plain insert %.3f s; blocks and counts %.3f s (ratio %.2f); "
              "hide warnings %.3f s (ratio %.2f, goal <= 0.5); show them %.3f s (ratio %.2f)\n",
              triage.blocks.size(), analysis.size() / 1e6, tp, Median(triageParse), Median(triageParse) / tp,
              Median(hide), Median(hide) / tp, Median(show), Median(show) / tp);
  std::printf("bench: triage: hide warnings per round %s (filter applied in %.3f s, the rest is Tk's redraw; the first "
              "round follows the load at once, before Tk has measured the lines)\n",
              RoundRatios(hide, triagePlain).c_str(), Median(hideApply));
  std::printf("bench: triage until Tk is idle%s: plain insert %.3f s (processor %.3f s); hide warnings %.3f s, ratio "
              "per round %s; show them %.3f s, ratio %s\n",
              allIdle ? "" : " (some rounds stopped at the limit)", Median(plainIdle), Median(plainIdleCpu),
              Median(hideIdle), RoundRatios(hideIdle, plainIdle).c_str(), Median(showIdle),
              RoundRatios(showIdle, plainIdle).c_str());
  std::printf("bench: triage processor time until idle: hide warnings per round %s (goal <= 1.0); show them %s\n",
              RoundRatios(hideIdleCpu, plainIdleCpu).c_str(), RoundRatios(showIdleCpu, plainIdleCpu).c_str());

  double p = Median(plain), l = Median(load), c = Median(close), xp = Median(xrefPlain), xl = Median(xrefLoad);
  std::printf("bench: %zu reports, %.1f MB (analysis %.1f MB, cross reference %.1f MB), %d links, %d in the cross reference\n",
              texts.size(), bytes / 1e6, app.reports[ReportId::Analysis].text.size() / 1e6, xref.size() / 1e6,
              links, xrefLinks);
  std::printf("bench: plain insert %.3f s; auto-load %.3f s (clean-up and markup %.3f s); close %.3f s\n", p, l,
              Median(markup), c);
  std::printf("bench: ratio load/insert  %.2f (goal <= 2.0); without the markup library's time %.2f\n", l / p,
              (l - Median(markup)) / p);
  std::printf("bench: ratio load/insert per round %s\n", RoundRatios(load, plain).c_str());
  std::printf("bench: ratio close/insert %.2f (goal <= 0.75); per round %s\n", c / p, RoundRatios(close, plain).c_str());
  std::printf("bench: processor time: plain insert %.3f s, auto-load %.3f s (ratio %.2f), close %.3f s (ratio %.2f)\n",
              Median(plainCpu), Median(loadCpu), Median(loadCpu) / Median(plainCpu), Median(closeCpu),
              Median(closeCpu) / Median(plainCpu));
  std::printf("bench: ratio xref load/insert %.2f (goal <= 2.0; xref insert %.3f s, load %.3f s); per round %s\n",
              xl / xp, xp, xl, RoundRatios(xrefLoad, xrefPlain).c_str());
  return 0;
}
