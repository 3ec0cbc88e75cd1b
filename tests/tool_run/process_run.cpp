/*
 * Runs a program in a child process and returns its exit status and its two output streams. The
 * streams go to temporary files, which are read only after the child has ended, so a large output
 * cannot block the child as a full pipe would. The argument and environment arrays are built
 * before the fork, which leaves the child only to redirect its streams and start the program.
 */
#include "process_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::string TempFile() {
  // mkstemp writes the chosen name over the X's, so this must be a writable array. The file itself
  // stays and reserves the name.
  char name[] = "/tmp/kelvane-process-XXXXXX";
  int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  return name;
}

std::vector<std::string> EnvironmentBuild(
    const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text = *entry;
    // A changed variable is left out here whether it is to be set or removed; the loop below adds
    // back those with a value, so no name appears twice.
    if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The pointers lead into the given strings, which must outlive them and stay unmodified. The
// closing null ends the array for execve.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void FileWriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

ProcessResult ProcessRun(const std::vector<std::string>& argv,
                         const std::map<std::string, std::optional<std::string>>& environment) {
  std::string outFile = TempFile();
  std::string errFile = TempFile();
  std::vector<std::string> args = argv;
  std::vector<std::string> env = EnvironmentBuild(environment);
  auto argPointers = Pointers(args);
  auto envPointers = Pointers(env);
  pid_t child = fork();
  if (child == 0) {
    if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr) ||
        !freopen("/dev/null", "r", stdin)) {
      // _exit skips the exit handlers and the flushing of stream buffers that the child copied
      // from the parent.
      _exit(127);
    }
    // execve does not search PATH, so the first argument must be a usable path. It returns only on
    // failure, which then shows as status 127.
    execve(argPointers[0], argPointers.data(), envPointers.data());
    _exit(127);
  }
  ProcessResult result;
  int wstatus = 0;
  if (child > 0 && waitpid(child, &wstatus, 0) == child) {
    // A child ended by signal 9 gives 137. If fork or waitpid fails, the status keeps its default
    // of -1.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  result.out = FileText(outFile);
  result.err = FileText(errFile);
  unlink(outFile.c_str());
  unlink(errFile.c_str());
  return result;
}
