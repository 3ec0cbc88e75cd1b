/*
 * Starts a program through two forks, so the caller waits only for the short-lived middle process
 * and not for the program.
 */
#include "help/help_start.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/diag.h"

void AppHelpProgramStart(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return;
  std::vector<char*> words;
  for (const auto& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  pid_t child = fork();
  if (child < 0) UtilFatalError(std::string("Cannot fork: ") + std::strerror(errno));
  if (child == 0) {
    if (fork() == 0) {
      setsid();
      execvp(words[0], words.data());
    }
    // Reached by the middle process, and by the inner one when execvp returns.
    _exit(0);
  }
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}
