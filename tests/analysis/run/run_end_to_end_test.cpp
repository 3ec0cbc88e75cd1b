// The whole program on the installed demo project with the install's own analyzer, include
// tool and component tool: Go through the Run menu, the reports written and shown, the
// window's states before, during and after the run (under xvfb-run -a).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "analysis/file_list/file_list_view.h"
#include "gui_test_support.h"
#include "run_session.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RunEndToEnd, GoOnTheDemoProjectWritesAndShowsTheReports) {
  const std::string prefix = KELVANE_TEST_PREFIX;
  ASSERT_TRUE(fs::exists(prefix + "/demo/demo.lst")) << "install the build into " << prefix;
  const fs::path home = fs::temp_directory_path() / ("kelvane-e2e-" + std::to_string(::getpid()));
  fs::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  unsetenv("ZPKRTE");
  {
    RunSession s(prefix, {prefix + "/demo/demo.lst"});
    ASSERT_TRUE(s.app.setup.session.ProjIsOpen);
    AppFileListHighLevelSelectAll(s.app);
    s.app.project.Project["OPT_BOX_INCL"] = "1";
    const auto before = s.States();
    EXPECT_TRUE(before.at("Run:Go"));
    EXPECT_TRUE(before.at("image:Analyze"));

    std::map<std::string, bool> during;
    std::string statusDuring, busyDuring;
    s.DuringRun([&] {
      during = s.States();
      statusDuring = s.Status();
      busyDuring = TkRun(s.app.kit, {"tk", "busy", "status", "."});
    });
    s.Go();
    EXPECT_EQ(statusDuring, "Analysis in progress...");
    EXPECT_EQ(busyDuring, "1");
    ASSERT_FALSE(during.empty());
    EXPECT_TRUE(during.at("Project:Exit"));
    EXPECT_FALSE(during.at("Run:Go"));
    EXPECT_FALSE(during.at("image:Analyze"));

    EXPECT_EQ(s.States(), before);
    // Loading the reports resets the status line after " - Analyzed".
    EXPECT_EQ(s.Status(), "Ready");
    const std::string base = s.app.layout.ReportTmpBase;
    for (const char* ext : {".lnt", ".stt", ".xrf", ".tre", ".inc"})
      EXPECT_GT(fs::file_size(base + ext), 0u) << ext;
    EXPECT_FALSE(fs::exists(base + ".out"));
    for (const auto& [key, ext] : std::map<std::string, std::string>{{"REPORT_ANALYSIS", ".lnt"},
                                                                      {"REPORT_CALLTREE", ".tre"},
                                                                      {"REPORT_INCL", ".inc"}}) {
      const std::string shown = s.ReportText(key);
      EXPECT_FALSE(shown.empty()) << key;
      EXPECT_FALSE(Read(base + ext).empty()) << key;
    }
    EXPECT_NE(Read(base + ".inc").find("main.F90"), std::string::npos);
  }
  fs::remove_all(home);
}

// Sources whose names hold a double quote or a run of blanks are analysed, and not the files
// whose names they would have without them.
TEST(RunEndToEnd, OddFileNamesReachTheAnalyzerExactly) {
  const std::string prefix = KELVANE_TEST_PREFIX;
  ASSERT_TRUE(fs::exists(prefix + "/bin/qzfs1")) << "install the build into " << prefix;
  const fs::path home = fs::temp_directory_path() / ("kelvane-e2e-names-" + std::to_string(::getpid()));
  fs::create_directories(home / "src");
  setenv("HOME", home.c_str(), 1);
  unsetenv("ZPKRTE");
  auto source = [&](const std::string& name, const std::string& unit) {
    const std::string path = (home / "src" / name).string();
    std::ofstream(path) << "program " << unit << "\n  print *, 1\nend program " << unit << "\n";
    return path;
  };
  const std::vector<std::string> odd{source("q\"uote.f90", "quoted_right"), source("two  blanks.f90", "blanks_right")};
  source("quote.f90", "decoy_quote");
  source("two blanks.f90", "decoy_blanks");
  {
    RunSession s(prefix, {"-blank"});
    s.FilesAdd(odd);
    s.Go();
    std::string reports = Read(s.app.layout.ReportTmpBase + ".xrf") + Read(s.app.layout.ReportTmpBase + ".tre");
    for (char& c : reports) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(reports.find("quoted_right"), std::string::npos) << reports;
    EXPECT_NE(reports.find("blanks_right"), std::string::npos) << reports;
    EXPECT_EQ(reports.find("decoy"), std::string::npos) << reports;
  }
  fs::remove_all(home);
}

}  // namespace
