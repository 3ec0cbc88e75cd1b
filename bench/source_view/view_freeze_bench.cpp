// Growth of the views' work on crafted input, each at N and at 2N so that linear growth shows
// (a ratio near 2; the square would give 4):
//   colour: the source view opening a file whose one line holds N string constants;
//   marks:  View Source of a file about which the analysis report has N messages on 12 lines;
//   xref:   scrolling a page down and five pages right (in steps) across one line of N links
//           in a report view, as the cross reference joins the references of a unit that
//           names a variable N times in N/2 lines.
// Usage (under an X display): view_freeze_bench [work directory] [strings] [marks] [references]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app.h"
#include "bind/report_context_bind.h"
#include "reports/source_view_open.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"
#include "widgets/tcl_call.h"
#include "widgets/window.h"

namespace fs = std::filesystem;

namespace {

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Print(const char* what, long n, double atN, double at2N) {
  std::printf("  %-7s N = %9ld: %8.3f s   2N: %8.3f s   ratio %.2f\n", what, n, atN, at2N, atN > 0 ? at2N / atN : 0.0);
  std::fflush(stdout);
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Opening a file whose second line holds `n` string constants, until the window is drawn.
double ColourOpen(App& app, const fs::path& work, long n) {
  std::string line = "  print *,";
  line.reserve(static_cast<size_t>(n) * 4 + 16);
  for (long i = 0; i < n; ++i) line += " 'a'";
  const fs::path file = work / "strings.f90";
  Write(file, "program p\n" + line + "\nend program p\n");
  return Seconds([&] {
    AppSourceViewOpen(AppReportContext(app), file.string(), "2");
    KitUpdate(app.kit);
  });
}

// View Source of a file with `n` messages spread over 12 of its lines, until drawn.
double MarksOpen(App& app, const fs::path& work, long n) {
  const fs::path file = work / "marks.f90";
  std::string source;
  for (int l = 1; l <= 40; ++l) source += "  x" + std::to_string(l) + " = 1\n";
  Write(file, source);
  std::string report;
  ReportView& view = app.reports[ReportId::Analysis].view;
  view.links.clear();
  view.linkFiles = {file.string()};
  int reportLine = 1;
  for (long i = 0; i < n; ++i) {
    const int target = 2 + static_cast<int>(i % 12) * 3;
    report += file.string() + ":P line " + std::to_string(target) + ":\n  x = 1\n> ^\n  WARNING #" +
              std::to_string(i) + ": message\n\n";
    view.links.push_back({.line = reportLine, .from = 0, .to = 5, .file = 0, .colour = 0, .targetLine = target});
    reportLine += 5;
  }
  app.reports[ReportId::Analysis].text = SharedText(std::move(report));
  const double t = Seconds([&] {
    AppSourceViewOpen(AppReportContext(app), file.string(), "20");
    KitUpdate(app.kit);
  });
  app.reports[ReportId::Analysis].text.clear();
  app.reports[ReportId::Analysis].view = {};
  return t;
}

// Scrolling down a page in five steps, and right by a page at each, while the line of `n`
// references is on screen.
double XrefScroll(App& app, long n) {
  KitCall(app.kit, {"toplevel", ".xref"});
  const std::string frame = ".xref.f";
  KitCall(app.kit, {"frame", frame});
  KitCall(app.kit, {"pack", frame, "-fill", "both", "-expand", "1"});
  const std::string text = GuiTabDataViewportCreate(app.kit, frame, "");
  KitCall(app.kit, {text, "configure", "-height", "40"});
  GuiMarkedTextAttach(app.kit, text, [](size_t) {});
  std::string content;
  MarkedMarkup markup;
  const int lines = static_cast<int>(n / 2);
  for (int l = 1; l <= lines; ++l) content += "  line " + std::to_string(l) + " of the unit\n";
  std::string refs = "    in (a.f90:P) is";
  for (long i = 0; i < n; ++i) {
    const std::string word = std::to_string(i / 2 + 3) + (i % 2 ? "-USED" : "-SET");
    const int from = static_cast<int>(refs.size()) + 1;
    refs += " " + word;
    markup.links.push_back({.line = 20, .from = from, .to = from + static_cast<int>(word.size()),
                            .id = static_cast<int>(i), .clickable = true});
  }
  const size_t at = content.find("  line 20 ");
  content.replace(at, content.find('\n', at) - at, refs);
  GuiMarkedTextSet(app.kit, text, SharedText(std::move(content)), std::move(markup));
  KitUpdate(app.kit);
  const double t = Seconds([&] {
    for (int step = 0; step < 5; ++step) {
      KitCall(app.kit, {text, "yview", "scroll", "3", "units"});
      KitUpdate(app.kit);
      KitCall(app.kit, {text, "xview", "scroll", "1", "pages"});
      KitUpdate(app.kit);
    }
  });
  GuiMarkedTextClear(app.kit, text);
  KitCall(app.kit, {"destroy", ".xref"});
  KitUpdate(app.kit);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "view_freeze_bench";
  const long strings = argc > 2 ? std::atol(argv[2]) : 250000;
  const long marks = argc > 3 ? std::atol(argv[3]) : 1100000;
  const long refs = argc > 4 ? std::atol(argv[4]) : 10000;
  fs::create_directories(work);
  App app;
  GuiInit(app.kit, {.title = "view freeze bench", .width = 400, .height = 200, .tearoff = "false"});
  KitUpdate(app.kit);
  // The view's window is made and drawn once before anything is timed.
  Write(work / "small.f90", "end\n");
  AppSourceViewOpen(AppReportContext(app), (work / "small.f90").string(), "1");
  KitUpdate(app.kit);
  std::printf("views on crafted input, time at N and at 2N (linear growth: a ratio near 2)\n");
  if (strings > 0) Print("colour", strings, ColourOpen(app, work, strings), ColourOpen(app, work, 2 * strings));
  if (marks > 0) Print("marks", marks, MarksOpen(app, work, marks), MarksOpen(app, work, 2 * marks));
  if (refs > 0) Print("xref", refs, XrefScroll(app, refs), XrefScroll(app, 2 * refs));
  fs::remove_all(work);
  return 0;
}
