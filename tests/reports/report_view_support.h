// What the report tests in the running window share: the program started on the fake
// install with a fake markup, and pointer events over a text view.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/main_window.h"
#include "app.h"
#include "bind/bind.h"
#include "bind/report_context_bind.h"
#include "fake_install.h"
#include "reports/report_store.h"
#include "util/startup.h"
#include "util/sys.h"
#include "widgets/marked_text.h"
#include "widgets/tab_data.h"

#include "gui_test_support.h"
#include "widgets/tcl_call.h"

// Moves the pointer over a text index of a view, then sends `event` there, settling after each.
inline void ViewPointAt(KitState& kit, const std::string& view, const std::string& index, const std::string& event) {
  TkRun(kit, {view, "see", index});
  TkSettle(kit);
  std::vector<std::string> box = KitListSplit(kit, TkRun(kit, {view, "bbox", index}));
  ASSERT_EQ(box.size(), 4u);
  std::string x = std::to_string(std::stoi(box[0]) + 2), y = std::to_string(std::stoi(box[1]) + 2);
  // The pointer moves there first: Tk finds the tags under it on motion.
  for (const std::string& e : {std::string("<Motion>"), event}) {
    TkRun(kit, {"event", "generate", view, e, "-x", x, "-y", y});
    TkSettle(kit);
  }
}

// Brings a report's page to the front, as a user does to read it, and returns its view: a
// report goes into its view only once its page is shown.
inline std::string ReportViewFront(App& app, const std::string& key) {
  GuiTabDataSetFocus(app.kit, key);
  const std::string view = ReportRecordOf(app.reports, key).view.text;
  TkSettleUntil(app.kit, [&] { return GuiMarkedTextFilled(app.kit, view); });
  return view;
}

// Starts the program on a fake install under root (home in root/home, no project) with the
// clean-up hooks doing nothing and `markup` as the markup of every report.
inline void ReportTestStart(App& app, SysUnix& sys, const std::filesystem::path& root,
                            std::function<ReportMarkup(const std::string&)> markup) {
  FakeInstallWrite(root / "install", kFakeAnalyzerBanner, false);
  std::filesystem::create_directories(root / "home");
  setenv("HOME", (root / "home").c_str(), 1);
  UtilStartup(app.diag, app.layout, sys, {(root / "install").string(), "-blank"});
  AppBind(app, sys);
  app.reports.hooks.postText = [](ReportMarkupContext&, const std::string&, std::string&, bool) {};
  app.reports.hooks.includeRewrite = [](ReportMarkupContext&, const std::string& t) { return t; };
  app.reports.hooks.postWin = [markup](ReportMarkupContext&, const std::string&, const std::string& t) {
    return markup(t);
  };
}
