// Helpers for the analyzer tests: a private scratch directory, files in it,
// and a run of the analyzer over a command file.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "process.h"
#include "process_run.h"

namespace brask_test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes `text` to `name` in the directory and returns its path.
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

std::string ReadText(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);

// Writes a command file with `args` (one per line, after a comment line),
// runs the analyzer with "-r<dir>/run.out" and "-E<command file>", and
// returns its exit status. Reports go to <dir>/run.*.
int RunWithCommandFile(const ScratchDir& dir, const std::vector<std::string>& args,
                       brask::ProcessRunner* runner = nullptr);

// The exit status that a run which wrote analysis report `lnt` must have: 2 when the report
// holds an ERROR finding, else 0.
int StatusForReport(const std::string& lnt);

// The demo project's source directory.
std::string DemoSourceDir();

// The analysis report of one source, written as file `name` and analysed with `switches`;
// the run's exit status is checked against the report.
std::string Analysis(const std::string& source, std::vector<std::string> switches, const char* name);

// The message numbers in the analysis report of one source.
std::multiset<int> Messages(const std::string& source, std::vector<std::string> switches = {},
                            const char* name = "t.f90");

struct MessageCase {
  const char* what;
  const char* source;
  std::vector<std::string> switches;
  std::multiset<int> expected;
};

// Each case's source, as a file called `name`, gives exactly the case's message numbers.
template <std::size_t N>
void ExpectMessages(const MessageCase (&cases)[N], const char* name = "t.f90") {
  for (const MessageCase& c : cases) {
    EXPECT_EQ(Messages(c.source, c.switches, name), c.expected) << c.what;
  }
}

// The path of program `name` on PATH ("" when missing).
std::string ProgramOnPath(const std::string& name);

// The SARIF log at `path` through the schema validator that scripts/setup.sh installs in
// build-tools/sarif: status 0 valid, 1 invalid (why on err), 3, 126 or 127 when the validator
// is not installed.
ProcessResult SarifSchemaCheck(const std::string& path);

}  // namespace brask_test
