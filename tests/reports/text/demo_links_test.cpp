// The demo project through the real analyzer and include tool: after the clean-up and the
// markup of every report, every link opens an existing file at a line that file has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "markup_fixture.h"
#include "reports/text/use_hierarchy.h"
#include "run_tool.h"

namespace fs = std::filesystem;

namespace {

// Counts an unterminated last line too: "a\nb" has 2 lines, "a\n" has 1 and an empty file 0.
// Without that, a link to such a last line would seem to point past the end.
long LineCount(const std::string& path) {
  const std::string text = ReadWholeFile(path);
  long n = 0;
  for (char c : text) n += c == '\n';
  return n + (!text.empty() && text.back() != '\n');
}

TEST(DemoLinks, EveryLinkOpensAnExistingFileAtALineItHas) {
  // A directory name long enough that every source shows under its display name.
  const fs::path top = fs::temp_directory_path() / ("rmarkup_demo_" + std::to_string(::getpid()));
  // This name alone has 50 characters, so each path is longer than the 49 that a display name
  // keeps, wherever the temporary directory lies.
  const fs::path dir = top / "a_directory_name_that_makes_every_source_path_long";
  fs::create_directories(dir);
  std::vector<std::string> files;
  for (const char* f : {"main.F90", "kinds.f90", "grid_mod.f90", "solver.f90", "io_utils.f"}) {
    fs::copy_file(fs::path(KELVANE_DEMO_DIR) / f, dir / f);
    files.push_back((dir / f).string());
  }
  // Copied but not added to files: it is reached through INCLUDE lines and the include directory,
  // not analyzed as a source.
  fs::copy_file(fs::path(KELVANE_DEMO_DIR) / "params.inc", dir / "params.inc");
  // The common beginning of all report files; the loop below adds each report's extension to it.
  const std::string base = (dir / "run").string();
  std::vector<std::string> args{"-I" + dir.string(), "-Xlinenumbers", "-x", "-w", "-s", "-t", "-Ttrim",
                                "-S" + base, "-W75"};
  args.insert(args.end(), files.begin(), files.end());
  // Exit status 2: the run ended and found the demo's deliberate ERROR (a wrong argument count).
  ASSERT_EQ(RunTool(KELVANE_BRASK, args, base + ".out", base + ".err"), 2);
  // The listings of all sources go to the one file run.inc, which is later read as a single
  // report.
  for (const auto& f : files)
    RunTool(KELVANE_QZFS1, {"-H", "-I" + dir.string(), f}, "/dev/null", base + ".inc", true);

  MarkupFixture fx;
  for (const auto& f : files) {
    const std::string display = f.size() > 49 ? "..." + f.substr(f.size() - 49) : f;
    fx.ctx.fileList.push_back({f, display});
  }
  fx.selected = files;
  fx.ctx.lastFileGroup = files;
  fx.ctx.incdirs = {dir.string()};
  // Replaces the fixture's table of made-up names with the disk. Only existing files become links,
  // so with the table no demo source would get one.
  fx.ctx.fileExists = [](const std::string& p) { return fs::is_regular_file(p); };
  fx.ctx.fileRead = [](const std::string& p) -> std::optional<std::string> {
    return fs::is_regular_file(p) ? std::optional<std::string>(ReadWholeFile(p)) : std::nullopt;
  };

  UseBuildContext use;
  use.project = &fx.project;
  use.selectedFiles = files;
  use.origFiles = files;
  use.incinfo = {"-I" + dir.string()};
  use.privateDir = dir.string();
  // Any status from 0 up counts as a run, so a tool that ends with a complaint does not stop the
  // build of the use tree.
  use.runIncludeTool = [](const std::vector<std::string>& a, const std::string& out) {
    return RunTool(KELVANE_QZFS1, a, out, "/dev/null") >= 0;
  };
  const UseBuildResult built = BuildUSE(use);
  ASSERT_TRUE(built.ok) << built.error;
  // Takes the path BuildUSE returned, so it has to come second. The context points to fx.useLinks,
  // from where the markup of the use report gets its targets.
  ASSERT_TRUE(UseReportCopy(built.usePath, base + ".use", files, Platform::Unix, fx.useLinks).ok);

  // "xrf" must come before "tre": marking up the cross reference fills the definition list that
  // the call tree's links are looked up in.
  for (const char* ext : {"lnt", "stt", "xrf", "tre", "use", "inc"}) {
    SCOPED_TRACE(ext);
    const std::string key = std::map<std::string, std::string>{
        {"lnt", "REPORT_ANALYSIS"}, {"stt", "REPORT_STATISTICS"}, {"xrf", "REPORT_XREF"},
        {"tre", "REPORT_CALLTREE"}, {"use", "REPORT_USE"},        {"inc", "REPORT_INCL"}}[ext];
    std::string text = ReadWholeFile(base + "." + ext);
    // As the analyzer wrote them, its own reports are known as reports too.
    if (key != "REPORT_USE" && key != "REPORT_INCL") {
      EXPECT_TRUE(ReportSavedQuery(key, text)) << "as the analyzer wrote it: " << text.substr(0, 200);
    }
    // All changes to the text come before the markup, because links are stored as line and column
    // positions in the final text.
    BRASK_ReportPostText(fx.ctx, key, text, true);
    if (key == "REPORT_INCL") text = IncludeTreeRewrite(fx.ctx, text);
    EXPECT_TRUE(ReportSavedQuery(key, text)) << "saved as this, it is known as a report: " << text.substr(0, 200);
    if (key == "REPORT_ANALYSIS") {
      EXPECT_NE(text.find("\n..."), std::string::npos) << "display names shown";
    }
    const ReportMarkup m = BRASK_ReportPostWin(fx.ctx, key, text);
    // The statistics report is not required to have links; if it has some, they are checked below
    // like the others.
    if (key != "REPORT_STATISTICS") {
      EXPECT_FALSE(m.links.empty());
    }
    for (const ReportLink& l : m.links) {
      const std::string where = Cut(text, l.line, l.from, l.to);
      const std::string& file = m.LinkFile(l);
      // ASSERT, since counting the lines of a file that is not there would tell nothing.
      ASSERT_TRUE(fs::is_regular_file(file)) << where << " -> " << file;
      const std::int64_t line = ReportMarkup::LinkTargetLine(l);
      EXPECT_GE(line, 1) << where;
      EXPECT_LE(line, LineCount(file)) << where << " -> " << file << ":" << line;
    }
  }
  // The fixture has freeform cross reference switched on, so neither the cross reference nor the
  // call tree has a reason to ask for it.
  EXPECT_TRUE(fx.dialogs.empty());
  fs::remove_all(top);
}

}  // namespace
