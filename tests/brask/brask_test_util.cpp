/*
 * Carries source text through an analyzer run and hands back the report text, the exit status or
 * the message numbers. Messages builds on Analysis, which writes the source to a scratch folder
 * and calls RunWithCommandFile; that puts the switches into a command file and calls BraskRun
 * inside the test process. Analysis returns the report by value, since its folder is gone once it
 * returns. Callers of RunWithCommandFile keep the folder themselves and choose the -S prefix.
 */
#include "brask_test_util.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "brask_run.h"
#include "text_util.h"

namespace brask_test {

ScratchDir::ScratchDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "brasktest.XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing; an exception leaving a
  // destructor would end the test program.
  std::filesystem::remove_all(path_, ec);
}

std::string ScratchDir::Write(const std::string& name, const std::string& text) const {
  const std::string path = File(name);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  return path;
}

// A file that cannot be opened gives an empty string, not a failure, so a test that needs the file
// has to check for text.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> ReadLines(const std::string& path) { return brask::SplitLines(ReadText(path)); }

int RunWithCommandFile(const ScratchDir& dir, const std::vector<std::string>& args, brask::ProcessRunner* runner) {
  std::string text = "! ABCDE FGHIJ KLMNO PQRST UVWXY Z0123\n";
  for (const auto& a : args) text += (a.find(' ') != std::string::npos ? "\"" + a + "\"" : a) + "\n";
  const std::string cmd = dir.Write("run.cmd", text);
  brask::UnixProcessRunner unix;
  return brask::BraskRun({"-r" + dir.File("run.out"), "-E" + cmd}, runner != nullptr ? *runner : unix,
                         "/nonexistent/braskgui.dir/main/brask");
}

int StatusForReport(const std::string& lnt) {
  return lnt.find("  ERROR #") != std::string::npos ? 2 : 0;
}

std::string DemoSourceDir() { return KELVANE_DEMO_DIR; }

std::string Analysis(const std::string& source, std::vector<std::string> switches, const char* name) {
  ScratchDir dir;
  const std::string src = dir.Write(name, source);
  switches.push_back("-S" + dir.File("run"));
  switches.push_back(src);
  const int status = RunWithCommandFile(dir, switches);
  std::string lnt = ReadText(dir.File("run.lnt"));
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
  EXPECT_EQ(status, StatusForReport(lnt)) << lnt;
  return lnt;
}

// Repeats count: two lines with WARNING #55: put 55 in twice. The severity is dropped.
std::multiset<int> Messages(const std::string& source, std::vector<std::string> switches, const char* name) {
  std::multiset<int> found;
  const std::string lnt = Analysis(source, std::move(switches), name);
  const std::regex number(R"((ERROR|WARNING|FYI) #(\d+):)");
  for (std::sregex_iterator it(lnt.begin(), lnt.end(), number), end; it != end; ++it) {
    found.insert(std::stoi((*it)[2].str()));
  }
  return found;
}

std::string ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The <= also tries an empty last entry: for "/a:" start becomes 3, the size, and the candidate
  // is "/" + name.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

ProcessResult SarifSchemaCheck(const std::string& path) {
  const std::string modules = std::string(KELVANE_SOURCE_ROOT) + "/build-tools/sarif/node_modules";
  const std::string validator = std::string(KELVANE_BRASK_TEST_DATA) + "/../sarif_validate.js";
  return ProcessRun({ProgramOnPath("node"), validator, modules, path});
}

}  // namespace brask_test
