#include "report_tmp.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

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

constexpr std::string_view kReportTmpName = "brasktmp";
constexpr int kRemoveDepth = 16;  // deeper directories of a stale tree are left in place

// The names of a directory's entries other than "." and "..". The directory is read through
// its own descriptor, which stays open.
std::vector<std::string> EntryNames(int dirFd) {
  std::vector<std::string> names;
  const int own = ::dup(dirFd);
  DIR* d = own < 0 ? nullptr : ::fdopendir(own);
  if (!d) {
    if (own >= 0) ::close(own);
    return names;
  }
  while (const dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    if (n != "." && n != "..") names.emplace_back(n);
  }
  ::closedir(d);
  return names;
}

// Removes everything inside the open directory: files and links are unlinked (a link is never
// followed), directories emptied the same way and removed.
void DirContentsRemove(int dirFd, int depth) {
  for (const std::string& name : EntryNames(dirFd)) {
    if (::unlinkat(dirFd, name.c_str(), 0) == 0 || (errno != EISDIR && errno != EPERM)) continue;
    const int sub = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) continue;
    if (depth < kRemoveDepth) DirContentsRemove(sub, depth + 1);
    ::close(sub);
    ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
  }
}

// The process of that id is gone (a process of another user still counts as alive).
bool ProcessGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Removes the report directories of this user's earlier runs whose process is gone.
void StaleDirsRemove(const Layout& l) {
  const int parent = ::open(l.SysTempPrefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return;
  for (const std::string& name : EntryNames(parent)) {
    const long pid = ReportTmpNamePid(name, l.UID);
    if (pid <= 0 || pid == l.PID || !ProcessGone(pid)) continue;
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && static_cast<long>(st.st_uid) == l.UID;
    if (ours) DirContentsRemove(fd, 0);
    ::close(fd);
    if (ours) ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
  }
  ::close(parent);
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

long ReportTmpNamePid(std::string_view name, long uid) {
  const std::string head = std::string(kReportTmpName) + std::to_string(uid) + "-";
  if (!name.starts_with(head)) return 0;
  std::string_view rest = name.substr(head.size());
  const std::size_t dot = rest.find('.');
  const std::string_view pid = rest.substr(0, dot);
  if (dot != std::string_view::npos) {
    const std::string_view suffix = rest.substr(dot + 1);
    if (suffix.size() != 6 ||
        !std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) { return std::isalnum(c); }))
      return 0;
  }
  if (!AllDigits(pid) || pid.size() > 9) return 0;
  return std::stol(std::string(pid));
}

void ReportTmpDirMake(Layout& l) {
  if (!l.ReportTmpDel) return;
  StaleDirsRemove(l);
  std::string dir = l.SysTempPrefix + std::string(kReportTmpName) + std::to_string(l.UID) + "-" +
                    std::to_string(l.PID) + ".XXXXXX";
  if (::mkdtemp(dir.data()) == nullptr)
    UtilFatalError("Can't create directory \"" + dir + "\":\n" + std::strerror(errno));
  l.ReportTmpDir = dir;
  l.ReportTmpBase = dir + "/brask";
}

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
