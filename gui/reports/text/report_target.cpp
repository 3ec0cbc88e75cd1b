/*
 * Decides whether a save may overwrite a path from its file type, its resolved identity against
 * the sources, and its size or opening bytes.
 */
#include "reports/text/report_target.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "reports/text/report_markup.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHeadBytes = 4096;  // enough for the banner or the first tree lines

}  // namespace

fs::path ReportPathResolved(const fs::path& path) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : out;
}

bool ReportPathIsSource(const std::string& path, const std::vector<std::string>& sources) {
  const fs::path target = ReportPathResolved(path);
  for (const std::string& source : sources)
    if (ReportPathResolved(source) == target) return true;
  return false;
}

std::string ReportFileHead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cuts the unread zero padding: a 10-byte file gives a 10-byte head, one that cannot be opened
  // an empty head.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

bool ReportTargetReplaceable(const std::string& key, const std::string& path, const std::vector<std::string>& sources) {
  // lstat examines a symbolic link itself, so the regular-file test below refuses a link whatever
  // it points to.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode) || ReportPathIsSource(path, sources)) return false;
  return st.st_size == 0 || ReportSavedQuery(key, ReportFileHead(path));
}
