#include "report_tmp.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "base/text_case.h"
#include "diag.h"
#include "text.h"

namespace fs = std::filesystem;

namespace {

// The directory is a real directory (not a link) that belongs to the user.
bool PrivateDirQuery(const std::string& dir, long uid) {
  struct stat st {};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && static_cast<long>(st.st_uid) == uid;
}

}  // namespace

void ReportTmpDirCreate(const Layout& l) {
  const std::string& dir = l.ReportTmpDir;
  if (!l.ReportTmpDel) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) UtilFatalError("Can't create directory \"" + dir + "\":\n" + ec.message());
    return;
  }
  if (::mkdir(dir.c_str(), 0700) == 0) return;
  if (errno != EEXIST) UtilFatalError("Can't create directory \"" + dir + "\":\n" + std::strerror(errno));
  if (!PrivateDirQuery(dir, l.UID)) {
    UtilFatalError("Can't use directory \"" + dir + "\":\nit exists and is not a directory of this user");
  }
  if (::chmod(dir.c_str(), 0700) != 0) {
    UtilFatalError("Can't use directory \"" + dir + "\":\n" + std::strerror(errno));
  }
}

void ReportTmpCleanup(const Layout& l) {
  if (!l.ReportTmpDel || l.ReportTmpDir.empty() || !PrivateDirQuery(l.ReportTmpDir, l.UID)) return;
  std::error_code ec;
  for (fs::directory_iterator it(l.ReportTmpDir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    if (it->symlink_status(sec).type() == fs::file_type::regular &&
        TextStartsNoCase(it->path().string(), l.ReportTmpBase)) {
      fs::remove(it->path(), sec);
    }
  }
  ::rmdir(l.ReportTmpDir.c_str());
}
