#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <algorithm>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/file_kind.h"
#include "base/process_spawn.h"
#include "base/user_home.h"
#include "sys.h"


bool SysUnix::isDarwin() const {
  struct utsname u {};
  return ::uname(&u) == 0 && std::string(u.sysname) == "Darwin";
}

std::optional<std::string> SysUnix::envGet(const std::string& name) const {
  const char* v = std::getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

void SysUnix::envSet(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

std::string SysUnix::cwdGet() const {
  std::error_code ec;
  const auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string() : cwd.string();
}

std::string SysUnix::homeGet() const {
  return UserHomeGet();
}

long SysUnix::pidGet() const { return static_cast<long>(::getpid()); }

long SysUnix::uidGet() const { return static_cast<long>(::geteuid()); }

long long SysUnix::timeGet() const { return static_cast<long long>(std::time(nullptr)); }

namespace {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// Reads the child's output until it closes the pipe or the deadline passes (none: no limit).
// Output already waiting is read even when the deadline has passed. False when it passed.
bool OutputRead(int fd, std::string& out, Deadline deadline) {
  char buf[4096];
  for (;;) {
    int wait = -1;
    if (deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      wait = static_cast<int>(std::max<long long>(0, left.count()));
    }
    struct pollfd p {fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return false;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) out.append(buf, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR) return true;
  }
}

Deadline DeadlineAfter(int seconds) {
  if (seconds < 0) return std::nullopt;
  return std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
}

// A started program whose joined standard output and standard error come through `fd`.
struct Started {
  pid_t pid = 0;
  int fd = -1;
};

// Starts the program without a shell, standard input from /dev/null; nullopt when it cannot start.
std::optional<Started> OutputProgramStart(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::nullopt;
  const std::string program = FileProgramFind(argv[0]);
  if (program.empty()) return std::nullopt;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = ProcessSpawn(program, argv, actions, pid);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return std::nullopt;
  }
  return Started{pid, fds[0]};
}

// Reads the started program's output until it ends or the deadline passes (the program is
// then killed) and waits for its end.
Sys::TimedOutput OutputProgramFinish(const Started& started, Deadline deadline) {
  std::string out;
  const bool finished = OutputRead(started.fd, out, deadline);
  ::close(started.fd);
  if (!finished) ::kill(started.pid, SIGKILL);
  int status = 0;
  while (::waitpid(started.pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!finished) return {std::nullopt, true};
  // A program that could not be executed ends with 127 and says nothing useful.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && out.empty()) return {};
  return {out};
}

}  // namespace

std::optional<std::string> SysUnix::commandOutput(const std::vector<std::string>& argv) {
  return commandOutputWithin(argv, -1).output;
}

Sys::TimedOutput SysUnix::commandOutputWithin(const std::vector<std::string>& argv, int seconds) {
  const std::optional<Started> started = OutputProgramStart(argv);
  if (!started) return {};
  return OutputProgramFinish(*started, DeadlineAfter(seconds));
}

std::shared_future<Sys::TimedOutput> SysUnix::commandOutputStart(const std::vector<std::string>& argv, int seconds) {
  const Deadline deadline = DeadlineAfter(seconds);
  const std::optional<Started> started = OutputProgramStart(argv);
  // No thread reads it: a process that has never had a second thread runs the C library's
  // quicker single-thread paths, which the toolkit's start-up gains from. The pipe keeps the
  // output until it is asked for.
  return std::async(std::launch::deferred, [started, deadline]() -> TimedOutput {
           if (!started) return {};
           return OutputProgramFinish(*started, deadline);
         }).share();
}

namespace {

std::string UnameField(const char* (*field)(const struct utsname&)) {
  struct utsname u {};
  if (::uname(&u) != 0) return "";
  return std::string(field(u)) + "\n";
}

}  // namespace

std::string SysUnix::systemNameGet() {
  return UnameField([](const struct utsname& u) -> const char* { return u.sysname; });
}

std::string SysUnix::machineNameGet() {
  return UnameField([](const struct utsname& u) -> const char* { return u.machine; });
}

bool SysUnix::dirUsable(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec) && ::access(path.c_str(), R_OK | W_OK) == 0;
}

bool SysUnix::isDirectory(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool SysUnix::exists(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

void SysUnix::ownFileRemove(const std::string& path) {
  struct stat info {};
  // lstat looks at the entry itself, so for a link the link's owner decides, and unlink removes
  // the link, not its target.
  if (::lstat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid()) ::unlink(path.c_str());
}

Sys& SysHost() {
  static SysUnix host;  // holds no state: every call asks the system
  return host;
}

long long SysUnix::memoryTotal() const {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long size = ::sysconf(_SC_PAGESIZE);
  // Widened before multiplying, as a 32-bit long could not hold 4194304 pages of 4096 bytes. An
  // unknown value comes back as -1 and gives 0.
  return pages > 0 && size > 0 ? static_cast<long long>(pages) * size : 0;
}

long long SysUnix::addressSpaceLimit() const {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return static_cast<long long>(limit.rlim_cur);
}
