// Starting a program directly (no shell), each argument as it is: shared by the GUI's Sys and
// the analyzer's process runner.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

// The argument vector that exec and posix_spawn take: pointers to the words, then a null.
// The words must outlive it.
std::vector<char*> ProcessArgv(const std::vector<std::string>& argv);

// Starts `program` with the words of argv (argv[0] included) and this process's environment,
// after the given file actions, which it then destroys. Returns posix_spawn's result: 0, or
// the error number; *pid is the child's on success.
int ProcessSpawn(const std::string& program, const std::vector<std::string>& argv,
                 posix_spawn_file_actions_t& actions, pid_t& pid);
