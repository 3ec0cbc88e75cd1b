// The reports and the source view under a memory limit (under xvfb-run -a): each case runs in
// a child process whose address space is limited to what it uses already and a little more,
// and tells its outcome through its exit status. The budget of the views is set for the case
// (the program takes half its address-space limit), so the inputs stay tens of megabytes.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "analysis/main_window.h"
#include "app.h"
#include "bind/report_context_bind.h"
#include "report_view_support.h"
#include "profile/brask_reports.h"
#include "reports/report_context.h"
#include "reports/report_store.h"
#include "reports/source_view_open.h"
#include "util/report_tmp.h"
#include "widgets/source_view.h"
#include "widgets/text_copy.h"
#include "widgets/tcl_call.h"

namespace fs = std::filesystem;

namespace {

constexpr long long kMB = 1LL << 20;

// The address space the process has mapped now, in bytes.
long long AddressSpaceUsed() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::atoll(line.c_str() + 7) * 1024;
  return 0;
}

// Each test runs its cases in children: the test's own binary started again for that test
// alone (a process of its own, with its own connection to the display), which finds the
// case in the environment, limits its address space and ends with the case's status.
constexpr const char* kCaseVariable = "KELVANE_MEMORY_CASE";

// The case this process is the child for, or -1 in the test itself.
int ChildCase() {
  const char* value = std::getenv(kCaseVariable);
  return value == nullptr ? -1 : std::atoi(value);
}

// Runs case `index` of the current test in a child; its exit status, 100 + the signal that
// ended it, or 99 when the case let an exception out (an internal error ends the program).
int ChildRun(int index) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv(kCaseVariable, std::to_string(index).c_str(), 1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execl("/proc/self/exe", "report_store_test", filter.c_str(), static_cast<char*>(nullptr));
    ::_exit(97);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// `count` messages as the analyzer writes them, every one a warning, so that unticking
// "Warnings" hides nearly the whole report in one stretch.
std::string WarningsReport(int count) {
  std::string text = ">>> Source analysis: /home/user/project/src/heat_solver.f90\n\n";
  for (int i = 0; i < count; ++i)
    text += "/home/user/project/src/heat_solver.f90:SOLVE line " + std::to_string(i) +
            ":\n    real :: a, t, u\n>              ^\n  WARNING #31: Variable \"T" + std::to_string(i) +
            "\" is declared but never used\n\n";
  return text + ">>> Summary: 0 errors, " + std::to_string(count) + " warnings, 0 FYIs in 1 file\n";
}

struct MemorySession {
  MemorySession() {
    root = FakeTestRoot("rmemory");
    ReportTestStart(app, sys, root, [](const std::string&) { return ReportMarkup{}; });
    AnalyzerMain(AppMainWindowContext(app), sys, {(root / "install").string(), "-blank"});
    app.setup.session.ProjectName = "heat";
  }
  ~MemorySession() {
    KitTry(app.kit, {"destroy", "."});
    FilesRemove();
  }
  // The test's folder and the program's private report directory.
  void FilesRemove() {
    ReportTmpCleanup(app.layout);
    fs::remove_all(root);
  }
  std::string ReportFile(const std::string& key) {
    return app.layout.ReportTmpBase + "." + ReportRecordOf(app.reports, key).exten;
  }
  std::string Shown(const std::string& key = "REPORT_ANALYSIS") {
    return TkRun(app.kit, {ReportViewFront(app, key), "get", "1.0", "end-1c"});
  }
  // Loads the reports as a run does, with the triage.
  void Load() {
    app.ports.projectReports.loadAll(true);
    TkSettle(app.kit);
  }
  void WarningsTick(bool on) {
    TkRun(app.kit, {"set", app.reports.triage.warningsVar, on ? "1" : "0"});
    AppReportTriageBarRead(AppReportContext(app));
    TkSettle(app.kit);
  }

  fs::path root;
  App app;
  SysUnix sys;
};

// In the child: limits the address space to what it uses now and `headroom` more, with one
// malloc arena (a thread's own arena would reserve 64 MB of it at once), runs the case, removes
// the session's files and ends with the case's status.
[[noreturn]] void ChildEnd(MemorySession& s, long long headroom, const std::function<int()>& body) {
  ::mallopt(M_ARENA_MAX, 1);
  const rlim_t limit = static_cast<rlim_t>(AddressSpaceUsed() + headroom);
  const rlimit rl{limit, limit};
  if (::setrlimit(RLIMIT_AS, &rl) != 0) ::_exit(98);
  int status = 99;
  try {
    status = body();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "child: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "child: other\n");
  }
  s.FilesRemove();
  ::_exit(status);
}

// The budget counts what the triage and its filter build. A report whose text alone fitted
// the budget was shown, and unticking "Warnings" then took more memory than the process could
// have; refused in its tab now, it leaves the filter nothing to hide. One within the budget
// at the program's own share (half the address space) is shown and filtered within the limit.
TEST(ReportMemory, TheBudgetCountsTheTriageAndItsFilter) {
  const long long headroom = 160 * kMB;
  const std::string one = WarningsReport(1);
  const long long plain = ReportMemoryNeed(one.size(), 5), triaged = ReportMemoryNeed(one.size(), 5, true);
  struct Case {
    long long budget;
    int messages;
    bool shown;
  };
  const Case cases[] = {{headroom * 3 / 4, static_cast<int>(headroom * 7 / 10 / plain), false},
                        {headroom / 2, static_cast<int>(headroom * 45 / 100 / triaged), true}};
  if (const int index = ChildCase(); index >= 0) {
    const Case& c = cases[index];
    MemorySession s;
    std::ofstream(s.ReportFile("REPORT_ANALYSIS"), std::ios::binary) << WarningsReport(c.messages);
    ChildEnd(s, headroom, [&] {
      s.app.reports.memoryBudget = c.budget;
      s.Load();
      s.WarningsTick(false);
      const bool refused = s.Shown().rfind("Report not shown: its ", 0) == 0;
      if (refused == c.shown) return 1;
      const std::string view = AppReportWindowViewportGet(AppReportContext(s.app), "REPORT_ANALYSIS");
      if (GuiMarkedTextHidden(s.app.kit, view).empty() == c.shown) return 2;
      s.WarningsTick(true);
      return 0;
    });
  }
  for (int index = 0; index < 2; ++index) EXPECT_EQ(ChildRun(index), 0) << index;
}

// The budget is checked from the file's size before the file is read: a report larger than
// the memory left is never read whole. And a load that cannot get its memory (here with no
// budget to stop it) refuses the report in its tab; the program goes on, and a save copies
// the report's file.
TEST(ReportMemory, ALoadBeyondTheMemoryLeftRefusesItsReportAndTheProgramGoesOn) {
  const long long headroom = 48 * kMB;
  struct Case {
    long long budget;
    const char* notice;
  };
  const Case cases[] = {{headroom / 2, "Report not shown: its 64,000,000 bytes would take about "},
                        {1LL << 40, "Report not shown: there was not enough memory to show it in this window.\n"}};
  if (const int index = ChildCase(); index >= 0) {
    const Case& c = cases[index];
    MemorySession s;
    {
      std::ofstream out(s.ReportFile("REPORT_XREF"), std::ios::binary);
      const std::string lines(1000000, '\n');
      for (int i = 0; i < 64; ++i) out << lines;
    }
    std::ofstream(s.ReportFile("REPORT_STATISTICS"), std::ios::binary) << "statistics\n";
    ChildEnd(s, headroom, [&] {
      s.app.diag.ui.dialog = [](DialogKind, const std::string&, const std::string&) { return std::string("OK"); };
      s.app.reports.memoryBudget = c.budget;
      s.Load();
      if (s.Shown("REPORT_XREF").rfind(c.notice, 0) != 0) return 1;
      if (s.Shown("REPORT_XREF").find("open it in an editor") == std::string::npos) return 2;
      if (s.Shown("REPORT_STATISTICS") != "statistics\n") return 3;
      // The copy goes through the file, not through memory.
      const std::string copy = s.ReportFile("REPORT_XREF") + ".copy";
      AppReportSaveOne(AppReportContext(s.app), "REPORT_XREF", copy);
      if (fs::file_size(copy) != 64000000u) return 4;
      return 0;
    });
  }
  for (int index = 0; index < 2; ++index) EXPECT_EQ(ChildRun(index), 0) << index;
}

// Saves and copies under a memory limit (a report of 64 MB that the budget let in): a save
// writes the text as it is, without a copy in memory; the merged report, which has to be
// made in memory, says that it cannot and leaves its file as it was. A copy of a selection
// larger than the clipboard takes is refused with a warning and leaves the clipboard as it
// was; the toolkit's own copy of it ended the program. A small selection is copied.
TEST(ReportMemory, SavesAndCopiesThatCannotGetTheirMemorySaySoAndTheProgramGoesOn) {
  const long long headroom = 32 * kMB;
  const std::string line = std::string(999, 'x') + "\n";
  const auto bigText = [&line](int lines) {
    std::string text;
    text.reserve(line.size() * static_cast<size_t>(lines));
    for (int i = 0; i < lines; ++i) text += line;
    return text;
  };
  const int index = ChildCase();
  if (index == 0) {
    MemorySession s;
    s.app.reports[ReportId::Xref].text = SharedText(bigText(64000));
    s.app.reports[ReportId::Xref].loaded = true;
    const std::string merged = (s.root / "merged.txt").string();
    std::ofstream(merged) << "old\n";
    std::string shown;
    s.app.diag.ui.dialog = [&shown](DialogKind, const std::string& title, const std::string& text) {
      shown += title + ": " + text;
      return std::string("OK");
    };
    ChildEnd(s, headroom, [&] {
      const std::string one = (s.root / "one.xrf").string();
      AppReportSaveOne(AppReportContext(s.app), "REPORT_XREF", one);
      if (fs::file_size(one) != 64000000u) return 1;
      if (TkGet(s.app.kit, s.app.mainWindow.statusLine, "-text") != "3 Cross Reference - Saved") return 2;
      AppReportSaveAll(AppReportContext(s.app), s.root.string(), "all", false);
      if (fs::file_size(s.root / "all.xrf") != 64000000u) return 3;
      AppReportSaveOne(AppReportContext(s.app), std::string(REPORT_MERGED), merged);
      if (shown != "Error: Can't create file \"" + merged + "\":\nthere is not enough memory to write the report.")
        return 4;
      if (TkGet(s.app.kit, s.app.mainWindow.statusLine, "-text") != "Merged Report - Not saved") return 5;
      std::ifstream in(merged);
      if (std::string(std::istreambuf_iterator<char>(in), {}) != "old\n") return 6;
      return 0;
    });
  }
  if (index == 1) {
    MemorySession s;
    std::ofstream(s.ReportFile("REPORT_XREF"), std::ios::binary) << bigText(40000);
    s.app.reports.memoryBudget = 1LL << 40;
    s.Load();
    const std::string view = ReportViewFront(s.app, "REPORT_XREF");
    ChildEnd(s, headroom, [&] {
      TkRun(s.app.kit, {"clipboard", "clear"});
      TkRun(s.app.kit, {"clipboard", "append", "before"});
      TkRun(s.app.kit, {view, "tag", "add", "sel", "1.0", "end"});  // as Select All does
      DialogSeen seen;
      DialogAnswerSchedule(s.app.kit, "OK", &seen);
      TkRun(s.app.kit, {"event", "generate", view, "<<Copy>>"});
      if (seen.title != "Warning" || seen.message != TextCopyRefusedText(40000001, kTextCopyMaxChars)) return 1;
      if (TkRun(s.app.kit, {"clipboard", "get"}) != "before") return 2;
      TkRun(s.app.kit, {view, "tag", "remove", "sel", "1.0", "end"});
      TkRun(s.app.kit, {view, "tag", "add", "sel", "2.0", "3.0"});
      TkRun(s.app.kit, {"event", "generate", view, "<<Copy>>"});
      if (TkRun(s.app.kit, {"clipboard", "get"}) != line) return 3;
      return 0;
    });
  }
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ChildRun(i), 0) << i;
}

// The source view is bound by lines and by the views' memory budget, which the reports shown
// share: a file of more lines than the view shows (empty lines, some 200 bytes each in the
// toolkit, ended the program under the limit) or of more than the budget leaves is named with
// the reason in the view's place, and a file within both is shown and counts for the reports
// loaded after it.
TEST(ReportMemory, TheSourceViewIsBoundByLinesAndByTheMemoryBudget) {
  const long long headroom = 128 * kMB;
  const std::string manyLines(kSourceViewMaxLines + 1, '\n');
  std::string code;
  for (int i = 0; i < 20000; ++i) code += "      x = 1\n";
  const long long codeNeed = SourceViewMemoryNeed(code.size(), 20000, 0);
  // A keyword on every line: within the budget as text, beyond it with its colouring.
  std::string calls;
  for (int i = 0; i < 20000; ++i) calls += "      call x\n";
  const long long callsNeed = SourceViewMemoryNeed(calls.size(), 20000, 0);
  struct Case {
    const std::string* text;
    long long budget;     // 0: generous
    bool reportShown;     // a report of the code's size shown beside it
    const char* reason;   // empty: shown
  };
  const Case cases[] = {
      {&manyLines, 0, false, "it has 1,000,001 lines, more than the 1,000,000 that the view shows."},
      {&code, codeNeed / 2, false, "its 20,000 lines would take about "},
      {&code, 2 * codeNeed, true, "its 20,000 lines would take about "},
      {&code, 2 * codeNeed, false, ""},
      {&calls, callsNeed + 1, false, "its 20,000 lines would take about "},
  };
  if (const int index = ChildCase(); index >= 0) {
    const Case& c = cases[index];
    MemorySession s;
    const std::string file = (s.root / "big.f90").string();
    std::ofstream(file, std::ios::binary) << *c.text;
    s.app.reports.memoryBudget = c.budget > 0 ? c.budget : headroom;
    if (c.reportShown) {
      std::ofstream(s.ReportFile("REPORT_XREF"), std::ios::binary) << code + code;
      s.Load();
    }
    ChildEnd(s, headroom, [&] {
      AppSourceViewOpen(AppReportContext(s.app), file, "1");
      const std::string shown = TkRun(s.app.kit, {GuiSourceViewWidgetsGet(s.app.kit).text, "get", "1.0", "end-1c"});
      if (std::string(c.reason).empty()) {
        if (shown != *c.text) return 1;
        // The file shown counts for the reports loaded after it.
        std::ofstream(s.ReportFile("REPORT_XREF"), std::ios::binary) << code + code;
        s.Load();
        return s.Shown("REPORT_XREF").rfind("Report not shown: its 40,000 lines", 0) == 0 ? 0 : 3;
      }
      if (shown.rfind("Cannot show " + file + ":\n" + c.reason, 0) != 0) return 2;
      return 0;
    });
  }
  for (int index = 0; index < 5; ++index) EXPECT_EQ(ChildRun(index), 0) << index;
}

}  // namespace
