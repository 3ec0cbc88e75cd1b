/*
 * Builds a null-terminated argument vector and starts a program from it with posix_spawn.
 */
#include "process_spawn.h"

extern char** environ;

std::vector<char*> ProcessArgv(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

int ProcessSpawn(const std::string& program, const std::vector<std::string>& argv,
                 posix_spawn_file_actions_t& actions, pid_t& pid) {
  std::vector<char*> args = ProcessArgv(argv);
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
  // Runs whether or not the start succeeded, so the caller must not destroy the actions again.
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}
