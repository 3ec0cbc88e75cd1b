// Speed of the built-in source view against Tk's own plain insert of the same text, on one
// display: opening a generated Fortran file of 100,000 lines (read, colour, margin, show the
// target line) / inserting its text into a plain text widget, each until the window is drawn.
// Usage (under an X display): source_view_bench [work directory] [lines] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tk_idle.h"
#include "app.h"
#include "bind/report_context_bind.h"
#include "reports/source_view_open.h"
#include "widgets/tcl_call.h"
#include "widgets/window.h"

namespace fs = std::filesystem;

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Ratios(const char* what, const std::vector<double>& view, const std::vector<double>& plain) {
  std::vector<double> ratio;
  for (size_t r = 0; r < view.size(); ++r) ratio.push_back(view[r] / plain[r]);
  std::printf("  %-10s Tk plain insert %.3f s, source view open %.3f s (medians); ratio per pair: median %.2f, min %.2f, "
              "max %.2f\n",
              what, Median(plain), Median(view), Median(ratio), *std::min_element(ratio.begin(), ratio.end()),
              *std::max_element(ratio.begin(), ratio.end()));
}

// A free-form program of about `lines` lines: declarations, loops, literals and comments.
std::string Program(int lines) {
  std::string text = "! generated for the source view benchmark\nmodule bench_mod\n  implicit none\ncontains\n";
  for (int n = 0, made = 4; made < lines - 1; ++n, made += 9) {
    const std::string s = std::to_string(n);
    text += "  subroutine step" + s + "(a, b)\n"
            "    real, intent(inout) :: a(:)\n"
            "    integer, intent(in) :: b\n"
            "    integer :: i\n"
            "    do i = 1, b  ! walk the grid\n"
            "      a(i) = a(i) * 0.5 + " + s + ".0\n"
            "    end do\n"
            "    if (b > 3) print *, 'step " + s + " done, it''s fine'\n"
            "  end subroutine step" + s + "\n";
  }
  return text + "end module bench_mod\n";
}

bench::IdleTimes PlainInsert(KitState& kit, const std::string& text, int line) {
  KitCall(kit, {"toplevel", ".plain"});
  KitCall(kit, {"text", ".plain.t", "-height", "30", "-width", "90", "-wrap", "none"});
  KitCall(kit, {"pack", ".plain.t", "-fill", "both", "-expand", "1"});
  KitUpdate(kit);
  const bench::IdleTimes t = bench::TimedUntilIdle(kit, [&] {
    KitCall(kit, {".plain.t", "insert", "end", text});
    KitCall(kit, {".plain.t", "see", std::to_string(line) + ".0"});
  });
  KitCall(kit, {"destroy", ".plain"});
  KitUpdate(kit);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "source_view_bench";
  const int lines = argc > 2 ? std::atoi(argv[2]) : 100000;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
  fs::create_directories(work);
  const fs::path file = work / "bench.f90";
  const std::string text = Program(lines);
  std::ofstream(file, std::ios::binary) << text;
  // Each round opens the file into a view that shows a one-line file, as the first open of a
  // file does; emptying the view of the previous round's 100,000 lines is not timed.
  const fs::path small = work / "small.f90";
  std::ofstream(small, std::ios::binary) << "end\n";
  App app;
  GuiInit(app.kit, {.title = "source view bench", .width = 400, .height = 200, .tearoff = "false"});
  KitUpdate(app.kit);
  // Each figure until drawn (update idletasks) and until Tk is idle (bench/tk_idle.h).
  std::vector<double> plain, view, plainIdle, viewIdle, plainCpu, viewCpu;
  for (int r = 0; r < rounds; ++r) {
    const bench::IdleTimes p = PlainInsert(app.kit, text, lines / 2);
    AppSourceViewOpen(AppReportContext(app), small.string(), "1");
    bench::TkUntilIdle(app.kit);
    const bench::IdleTimes v = bench::TimedUntilIdle(app.kit, [&] {
      AppSourceViewOpen(AppReportContext(app), file.string(), std::to_string(lines / 2));
    });
    plain.push_back(p.drawn), view.push_back(v.drawn);
    plainIdle.push_back(p.wall), viewIdle.push_back(v.wall);
    plainCpu.push_back(p.cpu), viewCpu.push_back(v.cpu);
  }
  std::printf("source view of %d lines (%.1f MB), %d pairs; the goal is a ratio of at most 1.3\n", lines,
              static_cast<double>(text.size()) / 1e6, rounds);
  Ratios("drawn", view, plain);
  Ratios("idle", viewIdle, plainIdle);
  Ratios("idle cpu", viewCpu, plainCpu);
  fs::remove_all(work);
  return 0;
}
