/*
 * Decides whether a folder or a SARIF path can take the check's output, before anything is written
 * there. Each problem function only looks, and returns the reason for a refusal or an empty
 * string.
 */
#include "check/check_targets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "reports/text/report_target.h"

namespace fs = std::filesystem;

namespace {

bool SamePath(const std::string& a, const std::string& b) { return ReportPathResolved(a) == ReportPathResolved(b); }

}  // namespace

std::string CheckFolderProblem(const std::string& what, const std::string& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return what + " " + dir + " does not exist";
  if (!S_ISDIR(st.st_mode)) return what + " " + dir + " is not a folder";
  // Creating a file in a folder takes both write and search permission.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return what + " " + dir + " is not writable";
  return "";
}

std::string CheckSarifPlaceProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "the SARIF file " + path + " is a folder";
  // Needs a path with a folder part: a bare "x.sarif" has an empty parent, which would be reported
  // as not existing.
  return CheckFolderProblem("the folder of the SARIF file", fs::path(path).parent_path().string());
}

bool CheckSarifLogQuery(const std::string& head) {
  // The start must match byte for byte, line break and indent included, so a log that was
  // reformatted is not recognised.
  return head.starts_with("{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",") &&
         head.find("\"name\": \"brask\"") != std::string::npos;
}

std::string CheckSarifTargetProblem(const std::string& path, const std::string& project,
                                    const std::vector<std::string>& sources, const std::vector<std::string>& reports) {
  const std::string refused = "the SARIF file " + path;
  if (SamePath(path, project)) return refused + " is the project file, so it was not replaced";
  if (ReportPathIsSource(path, sources)) return refused + " is a source of the project, so it was not replaced";
  // Compared before the look at the disk, so a report that is not written yet is protected too.
  for (const std::string& report : reports)
    if (SamePath(path, report)) return refused + " is where a report of the check goes";
  struct stat st {};
  // lstat sees a symbolic link itself, so a link is refused below even when it leads to a log.
  if (::lstat(path.c_str(), &st) != 0) return "";
  if (!S_ISREG(st.st_mode)) return refused + " is not a regular file, so it was not replaced";
  // An empty file has nothing to lose, and would fail the test of its head.
  if (st.st_size == 0 || CheckSarifLogQuery(ReportFileHead(path))) return "";
  return refused + " is not a SARIF log that Kelvane wrote, so it was not replaced";
}
