// The main window as it opens, with the setup screen beside the report notebook: every
// report tab shows its whole label, at the full window size and at the size for a
// 1024 x 768 screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <string>

#include "analysis/main_window.h"
#include "gui_test_support.h"
#include "main_window_fixture.h"
#include "project/settings_file.h"
#include "bind/bind.h"
#include "profile/brask_reports.h"
#include "util/startup.h"
#include "widgets/tcl_call.h"

namespace {

int Pixels(KitState& kit, const std::vector<std::string>& words) {
  return std::atoi(TkRun(kit, words).c_str());
}

// The left and right pixel edges of tab `index` in the notebook's tab row, found by asking
// the notebook which tab lies under each point of the row.
std::pair<int, int> TabExtent(KitState& kit, const std::string& notebook, int index, int y) {
  int width = Pixels(kit, {"winfo", "width", notebook});
  int first = -1, last = -1;
  for (int x = 0; x < width; ++x) {
    if (TkRun(kit, {notebook, "identify", "tab", std::to_string(x), std::to_string(y)}) != std::to_string(index))
      continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

}  // namespace

class MainWindowLayout : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MainWindowLayout, EveryReportTabShowsItsWholeLabel) {
  auto [screenWidth, screenHeight] = GetParam();
  ScopedXvfb screen(screenWidth, screenHeight);
  FakeInstall install;
  setenv("HOME", install.home.c_str(), 1);
  App app;
  SysUnix sys;
  UtilStartup(app.diag, app.layout, sys, {install.dir});
  AppBind(app, sys);
  AnalyzerMain(AppMainWindowContext(app), sys, {install.dir, "-blank"});
  KitState& kit = app.kit;
  TkSettle(kit);
  AnalyzerWindowSize size = AnalyzerSmallScreenSize(screenWidth, screenHeight, 980, 720);
  ASSERT_EQ(Pixels(kit, {"winfo", "width", "."}), size.width);
  ASSERT_EQ(Pixels(kit, {"winfo", "height", "."}), size.height);

  const std::string& notebook = kit.reportNotebook;
  std::string style = TkGet(kit, notebook, "-style") + ".Tab";
  std::string font = TkRun(kit, {"ttk::style", "lookup", style, "-font"});
  if (font.empty()) font = "TkDefaultFont";
  // A squeezed tab row shrinks every tab below its label plus the padding at both sides.
  std::string padding = TkRun(kit, {"ttk::style", "lookup", style, "-padding"});
  int sides = 2 * std::atoi(padding.c_str());
  int tabs = 0;
  for (const auto& report : ReportCatalogueOrdered()) {
    SCOPED_TRACE(report.label);
    auto [left, right] = TabExtent(kit, notebook, tabs++, 8);
    int label = Pixels(kit, {"font", "measure", font, report.label});
    ASSERT_GE(left, 0);
    EXPECT_GE(right - left + 1, label + sides);
  }
  KitTry(kit, {"destroy", "."});
}

INSTANTIATE_TEST_SUITE_P(Screens, MainWindowLayout,
                         ::testing::Values(std::pair{1280, 1024}, std::pair{1024, 768}));
