#include "reports/text/report_target.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "reports/text/report_markup.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHeadBytes = 4096;  // the beginning of a file that the recognition reads

fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : out;
}

bool Source(const std::string& path, const std::vector<std::string>& sources) {
  const fs::path target = Resolved(path);
  for (const std::string& source : sources)
    if (Resolved(source) == target) return true;
  return false;
}

std::string Head(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

}  // namespace

bool ReportTargetReplaceable(const std::string& key, const std::string& path, const std::vector<std::string>& sources) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode) || Source(path, sources)) return false;
  return st.st_size == 0 || ReportSavedQuery(key, Head(path));
}
