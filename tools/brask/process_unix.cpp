/*
 * Starts a child program with its standard input on /dev/null and its two output streams on pipes,
 * gathers both streams, then reaps the child. The order in Run matters: the parent closes its own
 * write ends before draining, or end of file would not arrive, and it waits only after draining,
 * as a child blocked on a full pipe could not end. A failure before the start leaves `started`
 * false and the reason in `error`.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "process.h"

#include "base/file_kind.h"
#include "base/process_spawn.h"


namespace brask {

namespace {

struct Pipe {
  int fd[2] = {-1, -1};
  // Close-on-exec on both ends: the child keeps just the copies that dup2 puts on 1 and 2.
  bool Open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
  void Close() {
    for (int& f : fd) {
      if (f >= 0) ::close(f);
      f = -1;
    }
  }
};

// Reads both pipes until both are closed.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = 2;
  char buf[65536];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips an entry with a negative descriptor. The pipe itself stays open here, as Run
        // closes it.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

ProcessResult UnixProcessRunner::Run(const std::vector<std::string>& argv) {
  ProcessResult r;
  if (argv.empty()) {
    r.error = "no program";
    return r;
  }
  // A bare name (a preprocessor named by -#) is found on the absolute entries of PATH only,
  // never in the current folder.
  const std::string program = FileProgramFind(argv[0]);
  if (program.empty()) {
    r.error = "program not found: " + argv[0];
    return r;
  }
  Pipe out;
  Pipe err;
  if (!out.Open() || !err.Open()) {
    r.error = std::strerror(errno);
    out.Close();
    err.Close();
    return r;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
  pid_t pid = 0;
  const int rc = ProcessSpawn(program, argv, actions, pid);
  ::close(out.fd[1]);
  ::close(err.fd[1]);
  // Marks the write ends as closed, so that the later Close does not close the same numbers twice.
  out.fd[1] = err.fd[1] = -1;
  if (rc != 0) {
    r.error = std::strerror(rc);
    out.Close();
    err.Close();
    return r;
  }
  r.started = true;
  Drain(out.fd[0], err.fd[0], r.out, r.err);
  out.Close();
  err.Close();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // An exit with code 3 gives 3, an end by a signal gives -1.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string SelfExecutablePath() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace brask
