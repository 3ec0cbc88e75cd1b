// The corpora (tests/brask/corpus, library-style sources, and its folder modern): the analyzer's
// findings there, their agreement with gfortran's warnings of the same classes, and the SARIF log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "brask_run.h"
#include "brask_test_util.h"
#include "process_run.h"

namespace {

using brask_test::ProgramOnPath;
using brask_test::ReadText;
using brask_test::SarifSchemaCheck;
using brask_test::ScratchDir;

const std::string kCorpus = std::string(KELVANE_BRASK_TEST_DATA) + "/../corpus";

// The analysed sources, in an order in which gfortran finds every module it needs.
const std::vector<std::string> kSources{"zbandsv.f",     "auxlib.f",   "oldstyle.f", "mesh_types.f90",
                                        "mesh_ops.f90", "halo.f90",   "driver.f90"};

// The modern corpus (tests/brask/corpus/modern): modules with generic names and type-bound
// procedures, keyword calls to intrinsics and module procedures, a namelist, internal writes,
// two programs that each define print_clock, and a preprocessed .F90 with INCLUDE and #include
// lines (the include folder holds both files).
const std::string kModern = kCorpus + "/modern";
const std::vector<std::string> kModernSources{"precision.f90", "fields.f90", "config.F90", "solver.f90",
                                              "tester.f90"};

// One finding: file name, class of the finding and the name it is about (upper case).
using Finding = std::tuple<std::string, std::string, std::string>;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Base(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Every finding of the analysis report as (file, message number, name).
std::vector<std::tuple<std::string, int, std::string>> ReportFindings(const std::string& lnt) {
  std::vector<std::tuple<std::string, int, std::string>> out;
  const std::regex head(R"(^(\S.*?):\S+ line \d+(\.\d+ \(.*\))?:$)");
  const std::regex message(R"re(^  (ERROR|WARNING|FYI) #(\d+): [^"]*"([^"]*)")re");
  std::string file;
  std::size_t start = 0;
  while (start < lnt.size()) {
    std::size_t end = lnt.find('\n', start);
    if (end == std::string::npos) end = lnt.size();
    const std::string line = lnt.substr(start, end - start);
    std::smatch m;
    if (std::regex_match(line, m, head)) file = Base(m[1].str());
    if (std::regex_search(line, m, message)) out.emplace_back(file, std::stoi(m[2].str()), m[3].str());
    start = end + 1;
  }
  return out;
}

// A run over the whole corpus with FYIs, wide lines and a SARIF log, made once, in the
// corpus folder (the project folder of the SARIF log's relative URIs).
class Corpus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    std::string command = "cd '" + kCorpus + "' && exec '" + std::string(BRASK_PATH) + "' -r" + dir_->File("run.out") +
                          " -f -W250 -S" + dir_->File("run") + " -sarif" + dir_->File("run.sarif");
    for (const auto& s : kSources) command += " " + s;
    status_ = ProcessRun({"/bin/sh", "-c", command}).status;
    // The modern corpus through the install's preprocessor, as a project of .F90 files is run.
    command = "cd '" + kModern + "' && exec '" + std::string(BRASK_PATH) + "' -r" + dir_->File("modern.out") +
              " -p '-#" + std::string(QZFS1_PATH) + "' -Iinclude -f -W250 -S" + dir_->File("modern");
    for (const auto& s : kModernSources) command += " " + s;
    modernStatus_ = ProcessRun({"/bin/sh", "-c", command}).status;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static ScratchDir* dir_;
  static int status_;
  static int modernStatus_;
};

ScratchDir* Corpus::dir_ = nullptr;
int Corpus::status_ = -1;
int Corpus::modernStatus_ = -1;

// The corpus holds intrinsics of every kind, statement functions, implied DO loops in array
// constructors, DATA and I/O lists, and fixed form written with blanks everywhere: the run
// reports only the few real defects that the corpus carries.
TEST_F(Corpus, ReportsOnlyItsRealDefects) {
  ASSERT_EQ(status_, 0);
  const std::string lnt = ReadText(dir_->File("run.lnt"));
  const auto found = ReportFindings(lnt);
  const std::multiset<std::tuple<std::string, int, std::string>> expected{
      {"auxlib.f", 31, "SPARE"},         {"auxlib.f", 300, "IWORK"},       {"driver.f90", 33, "UNUSED_LIMIT"},
      {"zbandsv.f", 51, "XERBLA"},       {"driver.f90", 51, "REPORT_DONE"}, {"zbandsv.f", 52, "ZBANDSV"},
      {"auxlib.f", 52, "STATS"},         {"auxlib.f", 52, "PAIRS"},         {"mesh_types.f90", 52, "HANDLE_VALID"},
      {"mesh_types.f90", 52, "VISIT_ALL"}, {"halo.f90", 52, "EXCHANGE"},    {"oldstyle.f", 52, "TABEVL"},
  };
  EXPECT_EQ(std::multiset(found.begin(), found.end()), expected) << lnt;
  // Statement functions are local definitions, not calls; intrinsics are library calls.
  const std::string tre = ReadText(dir_->File("run.tre"));
  const std::regex external(R"(\s(\w+)(?: \(\d+\))? <external>)");
  std::set<std::string> externals;
  for (std::sregex_iterator it(tre.begin(), tre.end(), external), end; it != end; ++it) externals.insert((*it)[1].str());
  EXPECT_EQ(externals, (std::set<std::string>{"XERBLA", "REPORT_DONE"})) << tre;
  // DISTANCE is a generic name of another file's module: the call reaches both of its specific
  // procedures, which are no roots of their own.
  EXPECT_TRUE(std::regex_search(tre, std::regex(R"(\n +\d+ {4}DISTANCE <generic>\n +\d+ {6}DISTANCE_PP\n)"
                                                R"(.*\n +\d+ {6}DISTANCE_PXY\n)")))
      << tre;
  EXPECT_FALSE(std::regex_search(tre, std::regex(R"(\n +\d+  DISTANCE_P)"))) << tre;
  for (const char* name : {"CABS1", "ABSSQ"}) EXPECT_EQ(tre.find(name), std::string::npos) << name << "\n" << tre;
  for (const char* name : {"DCONJG <library>", "DCMPLX <library>", "DIMAG (2) <library>", "TRANSFER <library>"}) {
    EXPECT_NE(tre.find(name), std::string::npos) << name << "\n" << tre;
  }
}

// How a corpus is compared: its folder and sources (in an order in which gfortran finds every
// module it needs), gfortran's options, and which warnings of gfortran and which messages of
// brask make up each class that both answer.
struct Comparison {
  std::string dir;
  std::vector<std::string> sources;
  std::vector<std::string> gfortranOptions;
  std::map<std::string, std::string> warningClass;  // gfortran's -W option -> class
  std::map<int, std::string> messageClass;          // brask's message number -> class
};

// The library corpus by syntax checks alone; the modern one compiled with -O, as gfortran's
// uninitialized-use warnings need, and -Wall -Wextra as the large codes build.
std::vector<Comparison> Comparisons() {
  return {
      {kCorpus,
       kSources,
       {"-fsyntax-only", "-fcoarray=single", "-I" + kCorpus, "-Wunused-variable", "-Wunused-value", "-Wunused-dummy-argument",
        "-Wunused-parameter", "-Wimplicit-interface", "-Wimplicit-procedure"},
       {{"unused-variable", "unused variable"},
        {"unused-value", "unused variable"},
        {"unused-dummy-argument", "unused dummy"},
        {"unused-parameter", "unused parameter"},
        {"implicit-interface", "not defined"},
        {"implicit-procedure", "not defined"}},
       {{31, "unused variable"}, {300, "unused dummy"}, {33, "unused parameter"}, {51, "not defined"}, {55, "not defined"}}},
      {kModern,
       kModernSources,
       {"-c", "-O", "-Wall", "-Wextra", "-I" + kModern + "/include"},
       {{"unused-variable", "unused variable"},
        {"unused-value", "unused variable"},
        {"unused-dummy-argument", "unused dummy"},
        {"unused-parameter", "unused parameter"},
        {"unused-but-set-variable", "set but unused"},
        {"uninitialized", "never set"},
        {"maybe-uninitialized", "never set"}},
       {{31, "unused variable"}, {300, "unused dummy"}, {33, "unused parameter"}, {32, "set but unused"}, {30, "never set"}}},
  };
}

// gfortran, one file at a time, with the warnings of the classes that brask has too.
std::set<Finding> GfortranFindings(const Comparison& c, const ScratchDir& dir) {
  const std::regex warning(R"(^(.+?):\d+:\d+: Warning: [^']*'([^']+)'.*\[-W([a-z-]+)\]$)");
  std::set<Finding> out;
  for (const auto& s : c.sources) {
    std::vector<std::string> argv{ProgramOnPath("gfortran"), "-fdiagnostics-plain-output", "-J", dir.Path(), "-o", dir.File("unit.o")};
    argv.insert(argv.end(), c.gfortranOptions.begin(), c.gfortranOptions.end());
    argv.push_back(c.dir + "/" + s);
    const ProcessResult r = ProcessRun(argv, {{"LC_ALL", "C"}});
    EXPECT_EQ(r.status, 0) << s << ": " << r.err;
    std::size_t start = 0;
    while (start < r.err.size()) {
      std::size_t end = r.err.find('\n', start);
      if (end == std::string::npos) end = r.err.size();
      const std::string line = r.err.substr(start, end - start);
      std::smatch m;
      if (std::regex_match(line, m, warning) && c.warningClass.count(m[3].str()) != 0) {
        out.emplace(Base(m[1].str()), c.warningClass.at(m[3].str()), Upper(m[2].str()));
      }
      start = end + 1;
    }
  }
  return out;
}

struct KnownDifference {
  Finding finding;
  const char* onlyBy;
  const char* why;
};

// Every finding of the shared classes from one tool is matched by the other, or this table
// says why not; an entry that no longer applies fails the test too. Both corpora are compared
// (their file names differ). Rows that begin "false:" are the analyzer's false findings on
// constructs of modern code; each names the construct, and goes once the analyzer reads it.
TEST_F(Corpus, AgreesWithGfortran) {
  ASSERT_EQ(status_, 0);
  ASSERT_NE(modernStatus_, 1) << ReadText(dir_->File("modern.out"));
  const std::vector<Comparison> comparisons = Comparisons();
  const std::string reports[] = {dir_->File("run.lnt"), dir_->File("modern.lnt")};
  std::set<Finding> brask;
  std::set<Finding> gfortran;
  for (std::size_t i = 0; i < comparisons.size(); ++i) {
    const Comparison& c = comparisons[i];
    for (const auto& [file, number, name] : ReportFindings(ReadText(reports[i]))) {
      if (c.messageClass.count(number) != 0) brask.emplace(file, c.messageClass.at(number), name);
    }
    ScratchDir modules;
    const std::set<Finding> found = GfortranFindings(c, modules);
    EXPECT_GE(found.size(), 5u) << c.dir << ": the corpus should give both tools something to agree on";
    gfortran.insert(found.begin(), found.end());
  }
  const char* const kWholeProgram = "defined in auxlib.f: gfortran checks one file at a time, brask the whole program";
  const char* const kNoSetButUnused = "gfortran 12 reports no variable of Fortran as set but unused";
  const KnownDifference known[] = {
      {{"zbandsv.f", "not defined", "LSAMEC"}, "gfortran", kWholeProgram},
      {{"zbandsv.f", "not defined", "DZNRM9"}, "gfortran", kWholeProgram},
      {{"fields.f90", "set but unused", "SPREAD"}, "brask", kNoSetButUnused},
      {{"tester.f90", "set but unused", "TMP"}, "brask", kNoSetButUnused},
      {{"solver.f90", "never set", "TOTAL"}, "brask",
       "a main program's variables are static: gfortran's flow analysis does not follow them"},
  };
  std::set<Finding> explained;
  for (const auto& k : known) {
    const bool inBrask = brask.count(k.finding) != 0;
    const bool inGfortran = gfortran.count(k.finding) != 0;
    EXPECT_TRUE(inBrask != inGfortran && (inGfortran == (std::string(k.onlyBy) == "gfortran")))
        << "stale entry: " << std::get<0>(k.finding) << " " << std::get<2>(k.finding) << " (" << k.why << ")";
    explained.insert(k.finding);
  }
  for (const auto& f : gfortran) {
    EXPECT_TRUE(brask.count(f) != 0 || explained.count(f) != 0)
        << "gfortran only: " << std::get<0>(f) << " " << std::get<1>(f) << " " << std::get<2>(f);
  }
  for (const auto& f : brask) {
    EXPECT_TRUE(gfortran.count(f) != 0 || explained.count(f) != 0)
        << "brask only: " << std::get<0>(f) << " " << std::get<1>(f) << " " << std::get<2>(f);
  }
}

// The SARIF log: rule ids are message numbers with their texts, results carry a level and a
// location relative to the project folder (the run's working directory), and the official
// schema accepts the whole log.
TEST_F(Corpus, SarifLogValidates) {
  ASSERT_EQ(status_, 0);
  const std::string sarif = ReadText(dir_->File("run.sarif"));
  EXPECT_NE(sarif.find("\"version\": \"2.1.0\""), std::string::npos);
  EXPECT_NE(sarif.find("\"name\": \"brask\""), std::string::npos);
  EXPECT_NE(sarif.find("{\"id\": \"55\", \"shortDescription\": {\"text\": \"Function \\\"{0}\\\" is referenced but "
                       "not defined in any analysed file\"}"),
            std::string::npos);
  EXPECT_NE(sarif.find("\"ruleId\": \"51\""), std::string::npos);
  EXPECT_NE(sarif.find("\"level\": \"note\""), std::string::npos);
  EXPECT_NE(sarif.find("\"message\": {\"text\": \"Subroutine \\\"XERBLA\\\" is called but not defined"),
            std::string::npos);
  EXPECT_NE(sarif.find("{\"uri\": \"zbandsv.f\", \"uriBaseId\": \"PROJECTROOT\"}, \"region\": {\"startLine\": 56, "
                       "\"startColumn\": 15}"),
            std::string::npos)
      << sarif;

  const ProcessResult r = SarifSchemaCheck(dir_->File("run.sarif"));
  if (r.status == 3 || r.status == 127 || r.status == 126) {
    GTEST_SKIP() << "SARIF validator not installed (scripts/setup.sh installs it with npm): " << r.err;
  }
  EXPECT_EQ(r.status, 0) << r.err;
}

// A SARIF log that is not valid is refused: the validator is real.
TEST_F(Corpus, SarifValidatorRefusesABrokenLog) {
  ScratchDir dir;
  const std::string broken = dir.Write("broken.sarif", "{\"version\": \"2.1.0\", \"runs\": [{\"tool\": {\"driver\": {}}}]}");
  const ProcessResult r = SarifSchemaCheck(broken);
  if (r.status == 3 || r.status == 127 || r.status == 126) GTEST_SKIP() << "SARIF validator not installed";
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("name"), std::string::npos) << r.err;
}

}  // namespace
