// The demo project's reports, read line by line with the regular
// expressions of the front end's report markup.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "brask_run.h"
#include "brask_test_util.h"
#include "text_util.h"

namespace {

using brask_test::ReadLines;
using brask_test::ScratchDir;

const auto kIcase = std::regex::ECMAScript | std::regex::icase;

// Analysis report.
const std::regex kPointer(R"(^\>\s+\^\s*)", kIcase);
const std::regex kLocation(R"(^(.+?:\w+)\s+line\s+(\d+)[:.])", kIcase);
const std::regex kError(R"(\s+ERROR\s+\#\s*)", kIcase);
const std::regex kWarning(R"(\s+WARNING\s+)", kIcase);
const std::regex kTitle(R"((\>\>\>\s+Source\s+analysis\:|Global\s+checking\:))", kIcase);
const std::regex kIncludeLocation(R"(^(.+?:\w+)\s+line\s+(\d+)\.(\d+)\s+\((.+)\):)", kIcase);
// Statistics and cross-reference headings.
const std::regex kStatHeading(
    R"((\>\>\>\s+Statistics\:|Individual\s+message\s+summary|Errors\s+Warnings\s+FYIs|Expanded\s+options\:|Default\s+options\:|Local\s+options\:))",
    kIcase);
const std::regex kXrefHeading(
    R"((\*\*\*\*\*\*\*\*\s+SYMBOL\s+TABLE\s+\*\*\*\*\*\*\*\*)|(\*\*\*\s+(Program|Subroutines|Functions|Modules|Types|Parameters|Structure\s+components|Common\s+blocks|Structures|Records|Vars\/Arrays)\:))",
    kIcase);
// Banner at the start of a report, as the front end rewrites it.
const std::regex kBanner(R"(^kelvane\s+rev\w*\W*([\d.]+)\s+)", kIcase);

// The search accepts a match at any place in the line, so only the patterns that begin with "^"
// are tied to its start.
bool Has(const std::string& line, const std::regex& re) { return std::regex_search(line, re); }

// Removes the page headers as the front end does: a line holding "KELVANE"
// and later "Page" goes, form feeds become line feeds.
std::vector<std::string> Cleaned(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (std::string line : lines) {
    const auto k = line.find("KELVANE");
    // "Page" is looked for from the position of "KELVANE" onward, so the order of the two words
    // matters. This test comes before the form feed one, so a header that begins with a form feed
    // disappears whole and leaves no empty line.
    if (k != std::string::npos && line.find("Page", k) != std::string::npos) continue;
    // A form feed at the start of any other line becomes an empty line, and the rest of the text
    // follows as its own line.
    if (!line.empty() && line[0] == '\f') {
      out.emplace_back();
      line.erase(0, 1);
    }
    out.push_back(line);
  }
  return out;
}

// The analyzer runs once for the whole suite, and the tests only read the reports it left. The
// folder and exit status are static because a new fixture object is made for each test.
class DemoReports : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    const std::string src = brask_test::DemoSourceDir();
    // "-S" gives the common stem of the reports, so they appear as run.lnt, run.stt, run.xrf and
    // run.tre in the scratch folder. The sources are appended after the switches.
    std::vector<std::string> args{"-I" + src, "-Xno.unreferenced.parameters", "-Xno.unused.common.variables",
                                  "-Xlinenumbers", "-x", "-w", "-s", "-m", "-g", "-u", "-Ttrim", "-t",
                                  "-S" + dir_->File("run"), "-Mdepend", "-W75", "-O76", "-O207", "-O261",
                                  "-O176"};
    for (const char* f : {"main.F90", "kinds.f90", "grid_mod.f90", "solver.f90", "io_utils.f"}) {
      args.push_back(src + "/" + f);
    }
    // The status is only stored here; the first test below checks it.
    status_ = brask_test::RunWithCommandFile(*dir_, args);
  }
  static void TearDownTestSuite() { delete dir_; }

  static std::vector<std::string> Report(const char* ext) { return ReadLines(dir_->File(std::string("run.") + ext)); }

  static ScratchDir* dir_;
  static int status_;
};

ScratchDir* DemoReports::dir_ = nullptr;
// Stays at -1 if the setup ends before the run returns.
int DemoReports::status_ = -1;

TEST_F(DemoReports, EveryReportHasHeaderBannerAndOptionsSection) {
  ASSERT_EQ(status_, brask::kExitErrorsFound) << "the demo has a deliberate ERROR";
  for (const char* ext : {"lnt", "stt", "xrf", "tre"}) {
    SCOPED_TRACE(ext);
    const auto raw = Report(ext);
    ASSERT_GT(raw.size(), 5u);
    EXPECT_NE(raw[0].find("KELVANE"), std::string::npos);
    // If "KELVANE" is missing, its position is npos and this search also gives npos, so the check
    // fails without throwing.
    EXPECT_NE(raw[0].find("Page 1", raw[0].find("KELVANE")), std::string::npos);
    const auto lines = Cleaned(raw);
    std::smatch m;
    // The page header checked in raw[0] has been removed by Cleaned, which makes the banner the
    // first line here.
    ASSERT_TRUE(std::regex_search(lines[0], m, kBanner)) << lines[0];
    // Offset 16 and length 11 are columns 17 to 27, the place where the revision must stand
    // whatever the pattern accepts.
    EXPECT_EQ(lines[0].substr(16, 11), "7.01.261214");
    EXPECT_EQ(lines[1].rfind("Default options:", 0), 0u);
    // Two scans find the end of the options section: first the line that begins with "Command
    // options:", then the next empty line after it. At least one more line must follow that empty
    // line.
    std::size_t command = 0;
    while (command < lines.size() && lines[command].rfind("Command options:", 0) != 0) ++command;
    ASSERT_LT(command, lines.size());
    std::size_t empty = command;
    while (empty < lines.size() && !lines[empty].empty()) ++empty;
    ASSERT_LT(empty + 1, lines.size()) << "the options section is followed by the report";
  }
}

// One finding that must be in the analysis report. File and unit are joined with ":" to compare
// with the location as reported, and name may stand anywhere in the message text.
struct Expected {
  const char* file;
  const char* unit;
  int line;
  const char* message;  // "ERROR #50" or "WARNING #30"
  const char* name;
};

TEST_F(DemoReports, AnalysisFindingsFollowTheMarkupPatterns) {
  const auto lines = Cleaned(Report("lnt"));
  struct Found {
    std::string location;
    int line;
    std::string message;
  };
  std::vector<Found> found;
  int titles = 0;
  // The index is moved inside the body: a location line consumes its whole block, so the later
  // tests see only lines outside such blocks.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // Pointers that belong to a location block are skipped with it, so this branch meets only
    // those that stand outside one.
    if (Has(l, kPointer)) {
      ASSERT_GT(i, 1u);
      EXPECT_FALSE(TextTrimView(lines[i - 1], brask::kBlanksAndLineEnds).empty()) << "a source line stands above each pointer";
      continue;
    }
    std::smatch m;
    if (std::regex_search(l, m, kLocation)) {
      // location, [include location], source line, pointer, message
      std::size_t k = i + 1;
      // After this step k is the source line, k + 1 the pointer and k + 2 the message. With a
      // location at 10 and no include line, they are 11, 12 and 13; an include location shifts
      // each by one.
      if (Has(lines[k], kIncludeLocation)) ++k;
      ASSERT_LT(k + 2, lines.size());
      EXPECT_TRUE(Has(lines[k + 1], kPointer)) << lines[k + 1];
      const std::string& msg = lines[k + 2];
      EXPECT_TRUE(Has(msg, kError) || Has(msg, kWarning) || msg.find("FYI #") != std::string::npos) << msg;
      found.push_back({m[1].str(), std::stoi(m[2].str()), msg});
      // The loop's own increment then moves to the line after the message.
      i = k + 2;
      continue;
    }
    if (Has(l, kTitle)) ++titles;
  }
  EXPECT_EQ(titles, 6) << "five sources and the global section";

  const std::string src = brask_test::DemoSourceDir() + "/";
  const Expected expected[] = {
      {"main.F90", "HEAT", 20, "WARNING #32", "IERR"},
      {"main.F90", "HEAT", 30, "WARNING #30", "T_END"},
      {"solver.f90", "SOLVE_HEAT", 16, "WARNING #31", "ITER_MAX"},
      {"io_utils.f", "WRTTAB", 14, "WARNING #32", "WIDTH"},
      {"io_utils.f", "WRTTAB", 13, "WARNING #40", "TOTAL"},  // first appearance: set
      {"io_utils.f", "WRTTAB", 16, "WARNING #20", "column 72"},
      {"main.F90", "HEAT", 32, "ERROR #50", "WRTTAB"},
      {"main.F90", "HEAT", 33, "WARNING #51", "WRITE_CHECKPOINT"},
      {"io_utils.f", "OLDPRT", 25, "WARNING #52", "OLDPRT"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.message) + " " + e.name);
    // File with unit, line number, message number and name must all agree in a single finding. The
    // order of findings is free, and findings beyond the table do not fail the test.
    const bool hit = std::any_of(found.begin(), found.end(), [&](const Found& f) {
      return f.location == src + e.file + ":" + e.unit && f.line == e.line &&
             f.message.find(e.message) != std::string::npos && f.message.find(e.name) != std::string::npos;
    });
    EXPECT_TRUE(hit);
  }
}

TEST_F(DemoReports, StatisticsHeadings) {
  const auto lines = Cleaned(Report("stt"));
  for (const char* heading : {">>> Statistics:", "Individual message summary", "Errors  Warnings      FYIs"}) {
    SCOPED_TRACE(heading);
    // The same line must hold the literal heading and match the markup pattern, so a change to
    // either the report's wording or the expression shows up here.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(heading) != std::string::npos && Has(l, kStatHeading);
    }));
  }
}

// Follows the front end's reading of free-form references: after ") is ",
// every "-" ends a reference whose digits are a line of the file named in
// "in (" (or, after ")", of the include file named in parentheses).
TEST_F(DemoReports, CrossReferenceLinesPointAtTheirSymbols) {
  const auto lines = Cleaned(Report("xrf"));
  int headings = 0;
  int checked = 0;
  // Carried from a definition line to the reference lines below it. It is kept in lower case and
  // compared with lowered source text, since the report and the source may differ in case.
  std::string symbol;
  const std::regex definition(R"(^(\S+) : defined at line (\d+) of (.+)$)");
  for (const std::string& l : lines) {
    if (Has(l, kXrefHeading)) ++headings;
    std::smatch m;
    if (std::regex_search(l, m, definition)) {
      symbol = TextLowerCopy(m[1].str());
      const auto text = ReadLines(m[3].str());
      const auto n = static_cast<std::size_t>(std::stoi(m[2].str()));
      ASSERT_LE(n, text.size()) << l;
      // A name that begins with "/" is not looked for on its defining line, but its references
      // further down are still checked, slashes included.
      if (symbol[0] != '/') {
        EXPECT_NE(TextLowerCopy(text[n - 1]).find(symbol), std::string::npos) << l;
      }
      continue;
    }
    const auto in = l.find("in (");
    if (in == std::string::npos) continue;
    // The file name runs from behind "in (" to the next colon. With "in (" at 2 and the colon at
    // 12, it is the 6 characters from position 6.
    const std::string file = l.substr(in + 4, l.find(':', in) - in - 4);
    const auto is = l.find(") is ");
    ASSERT_NE(is, std::string::npos) << l;
    std::size_t start = is + 5;
    for (auto dash = l.find('-', start); dash != std::string::npos; dash = l.find('-', start)) {
      // Walks back from the dash over the digits, not past start. In "SET 12-" the dash is at 6
      // and d stops at 4, which gives 12. Each dash needs a digit before it, as stoi throws on
      // empty text.
      std::size_t d = dash;
      while (d > start && std::isdigit(static_cast<unsigned char>(l[d - 1])) != 0) --d;
      const int number = std::stoi(l.substr(d, dash - d));
      std::string target = file;
      // A ")" right before the digits means that the line belongs to an include file. For
      // "(defs.h)3-" with "(" at 20 and ")" at 27, d is 28, so the name starts at 21 and has 28 -
      // 2 - 20 = 6 characters.
      if (d > 0 && l[d - 1] == ')') target = brask_test::DemoSourceDir() + "/" + l.substr(l.rfind('(', d) + 1, d - 2 - l.rfind('(', d));
      const auto text = ReadLines(target);
      ASSERT_LE(static_cast<std::size_t>(number), text.size()) << l;
      EXPECT_NE(TextLowerCopy(text[static_cast<std::size_t>(number) - 1]).find(symbol), std::string::npos) << l;
      ++checked;
      // Continues behind this dash, so one report line can yield several references.
      start = dash + 1;
    }
  }
  // These minimums keep the test from passing on a report in which the loop found nothing to
  // check.
  EXPECT_GE(headings, 6);
  EXPECT_GT(checked, 50);
}

TEST_F(DemoReports, CallTreeNamesTheProgramsRoutines) {
  const auto lines = Cleaned(Report("tre"));
  // The lines are joined so that a routine is found at any depth of the tree; the nesting itself
  // is not compared.
  const std::string tree = [&] {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }();
  for (const char* name : {"HEAT", "GRID_INIT", "SOLVE_HEAT", "EXPLICIT_STEP", "APPLY_BOUNDARY",
                           "WRITE_CHECKPOINT <external>", "OLDPRT"}) {
    EXPECT_NE(tree.find(name), std::string::npos) << name;
  }
}

}  // namespace
