// Which file a report save may replace, on values: nothing there, an empty file and a saved
// report of that key may go; a source of the project (by any name of it), a user's file of the
// report's name, a saved report of another key, a link and a folder stay.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "reports/text/report_target.h"

namespace fs = std::filesystem;

TEST(ReportTarget, OnlyAbsentEmptyOrSavedReportFilesAreReplaceable) {
  const fs::path dir = fs::temp_directory_path() / ("kelvane-report-target-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder.lnt");
  const auto write = [&dir](const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  // A source that begins as a saved include tree would: only its being a source keeps it.
  const std::string source = write("defs.inc", "BEGIN INCLUDE TREE\n");
  write("empty.lnt", "");
  write("notes.lnt", "my own notes\n");
  write("saved.use", "BEGIN USE TREE\n");
  fs::create_symlink(dir / "notes.lnt", dir / "link.lnt");
  struct Case {
    const char* key;
    std::string path;
    bool replaceable;
  };
  const std::vector<Case> cases = {
      {"REPORT_ANALYSIS", (dir / "absent.lnt").string(), true},
      {"REPORT_ANALYSIS", (dir / "empty.lnt").string(), true},
      {"REPORT_USE", (dir / "saved.use").string(), true},
      {"REPORT_ANALYSIS", (dir / "saved.use").string(), false},
      {"REPORT_ANALYSIS", (dir / "notes.lnt").string(), false},
      {"REPORT_ANALYSIS", (dir / "link.lnt").string(), false},
      {"REPORT_ANALYSIS", (dir / "folder.lnt").string(), false},
      {"REPORT_INCL", source, false},
      {"REPORT_INCL", (dir / "." / "defs.inc").string(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReportTargetReplaceable(c.key, c.path, {source}), c.replaceable) << c.key << " " << c.path;
  fs::remove_all(dir);
}
